// LogFile: the plain-text diagnostic log "log.txt" in the current folder.
// Every message is one open, append and close, so the file is complete after each one.
#pragma once

namespace LogFile {
void Reset();                        // empties "log.txt"
void Write(const char* format, ...)  // appends one printf-style message
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Off: Reset and Write leave every "log.txt" alone (no folder could take the log). On by default.
void SetEnabled(bool enabled);
}  // namespace LogFile
