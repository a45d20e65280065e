// LogFile: reset empties, every Write appends one complete message, an unwritable log is skipped.
#include "app/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
