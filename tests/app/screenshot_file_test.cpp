// The screenshot's file: a new picture replaces an older screenshot.png, with the mode a plain
// creation gives; a link, a pipe or a folder of that name is left as it is, with a line in the
// log, and nothing is written through the link; no file of the game's own is left behind.
#include "app/screenshot_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SFML/Graphics/Image.hpp>
#include <cstdlib>
#include <string>

#include "app/log_file.h"
#include "app/sfml_compat.h"
#include "tests/support/fixture_files.h"

namespace {
struct Case {
    const char* name;
    const char* setUp;  // a shell command run in the scratch folder first, or null
    bool saved;         // screenshot.png is the new picture afterwards
    const char* line;   // the log's line, or null
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Names in the current folder that start with ".screenshot-": the game's unfinished files.
int Leftovers() {
    int count = 0;
    DIR* dir = opendir(".");
    if (dir == nullptr) return -1;
    for (dirent* entry; (entry = readdir(dir)) != nullptr;) {
        if (std::string(entry->d_name).rfind(".screenshot-", 0) == 0) count++;
    }
    closedir(dir);
    return count;
}

class ScreenshotFile : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantrosk-shot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previous = here;
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(previous.c_str()), 0);
        ASSERT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0);
    }
    std::string dir, previous;
};
}  // namespace

TEST_P(ScreenshotFile, ReplacesOnlyARegularFile) {
    const Case& c = GetParam();
    ASSERT_EQ(system("echo \"the player's notes\" >notes.txt"), 0);
    if (c.setUp != nullptr) {
        ASSERT_EQ(system(c.setUp), 0);
    }
    struct stat before = {};
    bool existed = lstat("screenshot.png", &before) == 0;
    ResetLog();
    sf::Image image;
    ImageFilled(&image, 3, 2, sf::Color(10, 200, 30));
    mode_t mask = umask(027);
    SaveScreenshot(image);
    umask(mask);
    EXPECT_EQ(ReadFileText("notes.txt"), "the player's notes\n");
    EXPECT_NE(access("elsewhere.png", F_OK), 0);  // a dangling link's target is not made
    EXPECT_EQ(Leftovers(), 0);
    struct stat after = {};
    ASSERT_EQ(lstat("screenshot.png", &after) == 0, existed || c.saved);
    if (c.saved) {
        sf::Image read;
        ASSERT_TRUE(read.loadFromFile("screenshot.png"));
        EXPECT_EQ(read.getSize().x, 3u);
        EXPECT_EQ(PixelAt(read, 2, 1), sf::Color(10, 200, 30));
        EXPECT_TRUE(S_ISREG(after.st_mode));
        EXPECT_EQ(after.st_mode & 0777, 0640u);  // 0666 through the umask, as a plain creation
        EXPECT_EQ(LogText(), "");
    } else {
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(LogText(), std::string(c.line));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenshotFile,
    ::testing::Values(
        Case{"none_yet", nullptr, true, nullptr},
        Case{"an_older_screenshot", "echo old >screenshot.png && chmod 600 screenshot.png", true, nullptr},
        Case{"a_link", "ln -s notes.txt screenshot.png", false,
             "Screenshot not saved: screenshot.png here is a symbolic link, left as it is.\n\n"},
        Case{"a_dangling_link", "ln -s elsewhere.png screenshot.png", false,
             "Screenshot not saved: screenshot.png here is a symbolic link, left as it is.\n\n"},
        Case{"a_pipe", "mkfifo screenshot.png", false,
             "Screenshot not saved: screenshot.png here is a named pipe, left as it is.\n\n"},
        Case{"a_folder", "mkdir screenshot.png", false,
             "Screenshot not saved: screenshot.png here is a folder, left as it is.\n\n"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
