// LogFile: open, write and close per message; a log that cannot be opened is silently skipped.
// On Linux the log is opened without following a symbolic link or waiting on a pipe or device,
// and only a regular file is written.
#include "app/log_file.h"

#include <cstdarg>
#include <cstdio>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
FILE* handle = nullptr;  // null whenever the file is closed
const char* const kLogName = "log.txt";
bool enabled = true;

#ifdef _WIN32
FILE* OpenLog(bool empty) {
    return fopen(kLogName, empty ? "w" : "a");
}
#else
// O_NONBLOCK keeps a named pipe from holding the open; it is cleared again for the writes.
FILE* OpenLog(bool empty) {
    int file =
        open(kLogName, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (file < 0) return nullptr;
    struct stat info = {};
    int flags = fcntl(file, F_GETFL);
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0 || (empty && ftruncate(file, 0) != 0)) {
        close(file);
        return nullptr;
    }
    FILE* stream = fdopen(file, "a");
    if (stream == nullptr) close(file);
    return stream;
}
#endif
}  // namespace

void LogFile::SetEnabled(bool on) {
    enabled = on;
}

void LogFile::Reset() {
    if (!enabled) return;
    if (handle == nullptr) handle = OpenLog(true);
    if (handle != nullptr) {
        fclose(handle);
        handle = nullptr;
    }
}

void LogFile::Write(const char* format, ...) {
    if (!enabled) return;
    if (handle == nullptr) handle = OpenLog(false);
    if (handle == nullptr) return;  // read-only folder: drop the message, keep running
    va_list args;
    va_start(args, format);
    vfprintf(handle, format, args);
    va_end(args);
    fclose(handle);
    handle = nullptr;
}
