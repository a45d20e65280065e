// The screenshot's file. On Linux the picture goes into a new file of the game's own in the same
// folder, which then takes the name "screenshot.png" only when that name is free or an older
// regular file: a link of that name is replaced, never written through, and a pipe is never opened.
#include "app/screenshot_file.h"

#include "app/log_file.h"
#include "app/sfml_compat.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

namespace {
const char kName[] = "./screenshot.png";

#ifndef _WIN32
// What is in the way when the name is taken by something else; null when the name is free or a
// regular file.
const char* InTheWay() {
    struct stat info = {};
    if (lstat(kName, &info) != 0) return nullptr;
    if (S_ISREG(info.st_mode)) return nullptr;
    if (S_ISLNK(info.st_mode)) return "a symbolic link";
    if (S_ISFIFO(info.st_mode)) return "a named pipe";
    if (S_ISDIR(info.st_mode)) return "a folder";
    return "not a regular file";
}

// The file's mode as a plain creation would give it, through the process's umask.
mode_t CreationMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
#endif
}  // namespace

#ifdef _WIN32
void SaveScreenshot(const sf::Image& image) {
    SaveImage(image, kName);
}
#else
void SaveScreenshot(const sf::Image& image) {
    const char* blocked = InTheWay();
    if (blocked != nullptr) {
        LogFile::Write("Screenshot not saved: screenshot.png here is %s, left as it is.\n\n", blocked);
        return;
    }
    // A name of the game's own, made with O_EXCL; SFML picks the format from the ".png" at its end.
    char temporary[] = "./.screenshot-XXXXXX.png";
    int file = mkstemps(temporary, 4);
    if (file < 0) return;  // a folder that cannot be written takes no screenshot
    struct stat made = {}, saved = {};
    bool ok = fstat(file, &made) == 0 && fchmod(file, CreationMode()) == 0 && SaveImage(image, temporary) &&
              lstat(temporary, &saved) == 0 && S_ISREG(saved.st_mode) && SameFile(made, saved);
    close(file);
    // A link or a pipe put there since the first look is left alone too.
    blocked = ok ? InTheWay() : nullptr;
    if (ok && blocked == nullptr && rename(temporary, kName) == 0) return;
    if (blocked != nullptr) {
        LogFile::Write("Screenshot not saved: screenshot.png here is %s, left as it is.\n\n", blocked);
    }
    if (lstat(temporary, &saved) == 0 && SameFile(made, saved)) unlink(temporary);
}
#endif
