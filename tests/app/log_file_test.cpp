// LogFile: reset empties, every Write appends one complete message, an unwritable log is skipped,
// a link or a pipe named log.txt is never written, and a log switched off writes nothing.
#include "app/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/fixture_files.h"

TEST(LogFile, ResetEmptiesAndWriteAppendsFormatted) {
    LogFile::Write("old run\n");
    LogFile::Reset();
    EXPECT_EQ(LogText(), "");
    LogFile::Write("Add texture %s: ", "ammo.png");
    EXPECT_EQ(LogText(), "Add texture ammo.png: ");  // on disk after every message
    LogFile::Write("OK.\n\n");
    LogFile::Write("%d x %d  %d bpp\n", 640, 480, 32);
    EXPECT_EQ(LogText(), "Add texture ammo.png: OK.\n\n640 x 480  32 bpp\n");
}

TEST(LogFile, UnwritableLogIsDroppedWithoutStopping) {
    char pattern[] = "/tmp/vantrosk-log-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string dir = pattern;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // A folder named like the log cannot be opened as a file, even by root.
    ASSERT_EQ(mkdir("log.txt", 0755), 0);
    LogFile::Reset();
    LogFile::Write("dropped %d\n", 1);
    LogFile::Write("dropped %d\n", 2);
    struct stat info;
    EXPECT_EQ(stat("log.txt", &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    ASSERT_EQ(chdir(previous), 0);
    rmdir((dir + "/log.txt").c_str());
    rmdir(dir.c_str());
}

// A log.txt that is not a regular file is never written, and a pipe never holds the game: the
// link's target keeps its text, and the pipe is opened without waiting for a reader.
TEST(LogFile, ALinkOrAPipeIsNeverWritten) {
    char pattern[] = "/tmp/vantrosk-log-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string dir = pattern;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    FILE* target = fopen("target.txt", "w");
    ASSERT_NE(target, nullptr);
    fputs("the player's notes\n", target);
    fclose(target);
    for (const char* kind : {"link", "pipe"}) {
        SCOPED_TRACE(kind);
        unlink("log.txt");
        if (std::string(kind) == "link") {
            ASSERT_EQ(symlink("target.txt", "log.txt"), 0);
        } else {
            ASSERT_EQ(mkfifo("log.txt", 0644), 0);
        }
        LogFile::Reset();
        LogFile::Write("dropped %d\n", 1);
        EXPECT_EQ(ReadFileText("target.txt"), "the player's notes\n");
        struct stat info = {};
        ASSERT_EQ(lstat("log.txt", &info), 0);
        EXPECT_EQ(std::string(kind) == "link" ? S_ISLNK(info.st_mode) : S_ISFIFO(info.st_mode), true);
    }
    unlink("log.txt");
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0);
}

// Switched off, the log writes nowhere, not even into a log.txt it could write.
TEST(LogFile, OffWritesNothing) {
    LogFile::Reset();
    LogFile::Write("kept\n");
    LogFile::SetEnabled(false);
    LogFile::Reset();
    LogFile::Write("dropped\n");
    LogFile::SetEnabled(true);
    EXPECT_EQ(LogText(), "kept\n");
}
