// LogFile: open, write and close per message; a log that cannot be opened is silently skipped.
#include "app/log_file.h"

#include <cstdarg>
#include <cstdio>

namespace {
FILE* handle = nullptr;  // null whenever the file is closed
const char* const kLogName = "log.txt";
}  // namespace

void LogFile::Reset() {
    if (handle == nullptr) handle = fopen(kLogName, "w");
    if (handle != nullptr) {
        fclose(handle);
        handle = nullptr;
    }
}

void LogFile::Write(const char* format, ...) {
    if (handle == nullptr) handle = fopen(kLogName, "a");
    if (handle == nullptr) return;  // read-only folder: drop the message, keep running
    va_list args;
    va_start(args, format);
    vfprintf(handle, format, args);
    va_end(args);
    fclose(handle);
    handle = nullptr;
}
