// The folder the game writes "log.txt" and "screenshot.png" into, and the lock on its log that keeps
// a second copy of the game in the same folder from emptying or mixing into the first one's log.
#pragma once

#include <string>

enum class LogFolderResult {
    kHere,     // the current folder: its log.txt is held and emptied
    kMoved,    // the current folder cannot be written: the player's folder is now the current folder
    kBusy,     // a running game holds that folder's log.txt; nothing was written
    kNowhere,  // no folder can be written: the game runs without a log
};

struct LogFolder {
    LogFolderResult result;
    std::string started;  // the current folder the game started in
    std::string folder;   // the folder the log is in (kHere, kMoved) or the busy one (kBusy)
    std::string reason;   // why the current folder's log.txt cannot be written (kMoved, kNowhere)
};

// Opens "log.txt" in the current folder, or when that cannot be written in the player's folder
// (%LOCALAPPDATA%\Vantrosk on Windows; on Linux $XDG_STATE_HOME/vantrosk, ~/.local/state/vantrosk,
// then a private ${TMPDIR:-/tmp}/vantrosk-<uid>, made when missing, which then becomes the current
// folder). The log is locked with a lock of the system's that ends with the process (flock on
// Linux, which LogFile's own opens and closes of the file do not release; a byte-range lock past
// any text on Windows), and only then emptied.
// A log.txt that is a symbolic link, a pipe or anything but a regular file counts like a folder
// that cannot take the log. Unless the log is kHere or kMoved, LogFile writes nothing.
LogFolder ClaimLogFolder();
// Gives the lock up (the process's end does the same); LogFile writes to the current folder again.
void ReleaseLogFolder();

// Tells the player that the game already runs in `folder`: on standard error, and on Windows in a
// message box too.
void ReportAlreadyRunning(const std::string& folder);
