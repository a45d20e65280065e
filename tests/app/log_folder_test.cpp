// The log's folder: the current folder while its log can be written, else the launcher's folders
// in the launcher's order with its checks, as root and as a user who is not root (root passes
// every permission check); a log.txt that is a link or a pipe counts as one that cannot be
// written; and the lock that keeps a second game out of a log that a running game holds, through
// the log's own opens and closes per message.
#include "app/log_folder.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/log_file.h"
#include "tests/support/fixture_files.h"

namespace {
// A scratch tree with the game's folder "run" in it; the current folder and the environment
// variables the choice reads are put back afterwards.
class LogFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantrosk-folder-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previous = here;
        for (const char* name : {"XDG_STATE_HOME", "HOME", "TMPDIR"}) {
            const char* value = getenv(name);
            saved.push_back(value == nullptr ? std::make_pair(false, std::string())
                                             : std::make_pair(true, std::string(value)));
            unsetenv(name);
        }
        ASSERT_EQ(mkdir(Path("run").c_str(), 0755), 0);
        ASSERT_EQ(chdir(Path("run").c_str()), 0);
    }

    void TearDown() override {
        ReleaseLogFolder();
        const char* names[] = {"XDG_STATE_HOME", "HOME", "TMPDIR"};
        for (size_t i = 0; i < saved.size(); i++) {
            if (saved[i].first) {
                setenv(names[i], saved[i].second.c_str(), 1);
            } else {
                unsetenv(names[i]);
            }
        }
        ASSERT_EQ(chdir(previous.c_str()), 0);
        ASSERT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
    }

    std::string Path(const std::string& relative) const { return root + "/" + relative; }

    // A folder named like the log: the log cannot be opened there, even by root.
    void BlockLogHere() { ASSERT_EQ(mkdir("log.txt", 0755), 0); }

    std::string root, previous;
    std::vector<std::pair<bool, std::string>> saved;  // set, and the value, per variable
};

std::string Here() {
    char here[4096];
    return getcwd(here, sizeof here) != nullptr ? here : "";
}

int Mode(const std::string& path) {
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

void WriteFile(const std::string& path, const std::string& text) {
    FILE* file = fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    fputs(text.c_str(), file);
    fclose(file);
}

std::string UserTemp(const std::string& tmp) {
    return tmp + "/vantrosk-" + std::to_string(getuid());
}
}  // namespace

TEST_F(LogFolderTest, AWritableCurrentFolderKeepsTheLogAndEmptiesIt) {
    WriteFile("log.txt", "an older run\n");
    setenv("XDG_STATE_HOME", Path("state").c_str(), 1);
    LogFolder log = ClaimLogFolder();
    EXPECT_EQ(log.result, LogFolderResult::kHere);
    EXPECT_EQ(log.folder, Path("run"));
    EXPECT_EQ(Here(), Path("run"));
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(Mode(Path("state")), -1);  // no player folder made
}

struct MoveCase {
    const char* name;
    const char* xdgState;  // relative to the scratch tree when it starts without '/'; null: unset
    bool absoluteXdg;
    const char* home;    // under the scratch tree; null: unset
    const char* tmp;     // under the scratch tree; null: unset
    const char* setUp;   // a shell command run in the scratch tree first, or null
    const char* expect;  // the folder taken, under the scratch tree ("@temp" the private one); null: none
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class LogFolderMoves : public LogFolderTest, public ::testing::WithParamInterface<MoveCase> {};

// The current folder cannot take the log: the first usable folder of the launcher's list becomes
// the current folder and holds the emptied log; folders it makes are private to the player.
TEST_P(LogFolderMoves, TakeTheLaunchersFolder) {
    const MoveCase& c = GetParam();
    BlockLogHere();
    if (c.setUp != nullptr) {
        ASSERT_EQ(system(("cd '" + root + "' && " + c.setUp).c_str()), 0);
    }
    if (c.xdgState != nullptr) {
        setenv("XDG_STATE_HOME", c.absoluteXdg ? Path(c.xdgState).c_str() : c.xdgState, 1);
    }
    if (c.home != nullptr) setenv("HOME", Path(c.home).c_str(), 1);
    if (c.tmp != nullptr) setenv("TMPDIR", Path(c.tmp).c_str(), 1);
    LogFolder log = ClaimLogFolder();
    EXPECT_EQ(log.started, Path("run"));
    EXPECT_FALSE(log.reason.empty());
    if (c.expect == nullptr) {
        EXPECT_EQ(log.result, LogFolderResult::kNowhere);
        EXPECT_EQ(Here(), Path("run"));
        return;
    }
    std::string expected = std::string(c.expect) == "@temp" ? UserTemp(Path(c.tmp)) : Path(c.expect);
    EXPECT_EQ(log.result, LogFolderResult::kMoved);
    EXPECT_EQ(log.folder, expected);
    EXPECT_EQ(Here(), expected);
    EXPECT_EQ(Mode(expected), 0700);
    LogFile::Write("moved\n");
    EXPECT_EQ(ReadFileText(expected + "/log.txt"), "moved\n");
    // The folders after the one taken are left unmade.
    std::string taken = c.expect;
    if (taken.rfind("home", 0) != 0 && taken != "@temp") {
        EXPECT_EQ(Mode(Path("home")), -1);
    }
    if (taken != "@temp") {
        EXPECT_EQ(Mode(UserTemp(Path(c.tmp))), -1);
    }
}

// The temporary folder is /tmp when TMPDIR is not absolute; those cases would touch the real
// one, so every case here names its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogFolderMoves,
    ::testing::Values(
        MoveCase{"state_home", "state", true, "home", "tmp", nullptr, "state/vantrosk"},
        MoveCase{"state_home_made_with_its_parents", "a/b/state", true, "home", "tmp", nullptr,
                 "a/b/state/vantrosk"},
        MoveCase{"relative_state_home_counts_as_unset", "state", false, "home", "tmp", nullptr,
                 "home/.local/state/vantrosk"},
        MoveCase{"unset_state_home", nullptr, false, "home", "tmp", nullptr, "home/.local/state/vantrosk"},
        MoveCase{"state_home_in_the_way", "state", true, "home", "tmp", "echo a file >state",
                 "home/.local/state/vantrosk"},
        MoveCase{"state_folder_holds_no_log", "state", true, "home", "tmp", "mkdir -p state/vantrosk/log.txt",
                 "home/.local/state/vantrosk"},
        MoveCase{"no_home_takes_a_private_temporary_folder", nullptr, false, nullptr, "tmp", "mkdir tmp",
                 "@temp"},
        MoveCase{"home_in_the_way", nullptr, false, "home", "tmp", "echo a file >home && mkdir tmp", "@temp"},
        MoveCase{"a_shared_temporary_folder_is_refused", nullptr, false, nullptr, "tmp",
                 "mkdir -p tmp/vantrosk-$(id -u) && chmod 755 tmp/vantrosk-$(id -u)", nullptr},
        MoveCase{"a_link_is_refused", nullptr, false, nullptr, "tmp",
                 "mkdir -m 700 tmp elsewhere && ln -s ../elsewhere tmp/vantrosk-$(id -u)", nullptr},
        MoveCase{"no_folder_at_all", nullptr, false, nullptr, "missing", nullptr, nullptr}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// The lock is the open file's own (flock): the log's opens, appends and closes per message keep
// it, a second claim of the same log, as a second game makes, finds it held and leaves the log
// alone, and the lock goes when released.
TEST_F(LogFolderTest, ALogInUseIsLeftAlone) {
    ASSERT_EQ(ClaimLogFolder().result, LogFolderResult::kHere);
    LogFile::Write("first game %d\n", 1);
    LogFile::Write("first game %d\n", 2);
    int other = open("log.txt", O_RDONLY);
    ASSERT_GE(other, 0);
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);  // held by another open file, this process or not
    close(other);
    LogFolder second = ClaimLogFolder();
    EXPECT_EQ(second.result, LogFolderResult::kBusy);
    EXPECT_EQ(second.folder, Path("run"));
    EXPECT_EQ(LogText(), "first game 1\nfirst game 2\n");
    ReleaseLogFolder();
    EXPECT_EQ(ClaimLogFolder().result, LogFolderResult::kHere);
    EXPECT_EQ(LogText(), "");
}

// A game in the player's folder holds that folder's log: a second game that has to move there
// says so rather than taking the next folder.
TEST_F(LogFolderTest, ABusyPlayerFolderIsReported) {
    BlockLogHere();
    setenv("XDG_STATE_HOME", Path("state").c_str(), 1);
    ASSERT_EQ(mkdir(Path("state").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(Path("state/vantrosk").c_str(), 0700), 0);
    int first = open(Path("state/vantrosk/log.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(first, 0);
    ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);
    LogFolder log = ClaimLogFolder();
    EXPECT_EQ(log.result, LogFolderResult::kBusy);
    EXPECT_EQ(log.folder, Path("state/vantrosk"));
    EXPECT_EQ(Here(), Path("run"));
    close(first);
}

// A log.txt that is not a regular file cannot take the log: the game moves, the link's target
// keeps its text and the pipe stays a pipe, unopened by a writer that would wait for a reader.
TEST_F(LogFolderTest, ALogThatIsNoFileMoves) {
    struct Case {
        const char* name;
        const char* setUp;  // run in the game's folder
        const char* reason;
    };
    const Case cases[] = {
        {"link", "echo notes >../notes.txt && ln -s ../notes.txt log.txt", "log.txt is a symbolic link"},
        {"dangling_link", "ln -s ../nowhere.txt log.txt", "log.txt is a symbolic link"},
        {"pipe", "mkfifo log.txt", "log.txt is a named pipe"},
        {"device", "ln -s /dev/null log.txt", "log.txt is a symbolic link"},
    };
    setenv("XDG_STATE_HOME", Path("state").c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(system((std::string("rm -rf log.txt ../state && ") + c.setUp).c_str()), 0);
        LogFolder log = ClaimLogFolder();
        EXPECT_EQ(log.result, LogFolderResult::kMoved);
        EXPECT_EQ(log.reason, c.reason);
        EXPECT_EQ(log.folder, Path("state/vantrosk"));
        LogFile::Write("moved\n");
        EXPECT_EQ(ReadFileText(Path("state/vantrosk/log.txt")), "moved\n");
        ReleaseLogFolder();
        ASSERT_EQ(chdir(Path("run").c_str()), 0);
        struct stat info = {};
        ASSERT_EQ(lstat("log.txt", &info), 0);
        EXPECT_EQ(S_ISFIFO(info.st_mode), std::string(c.name) == "pipe");
        EXPECT_EQ(S_ISLNK(info.st_mode), std::string(c.name) != "pipe");
    }
    EXPECT_EQ(ReadFileText(Path("notes.txt")), "notes\n");
    EXPECT_EQ(Mode(Path("nowhere.txt")), -1);
}

namespace {
const uid_t kUser = 65534;  // nobody: a user who is not root, whatever runs the tests

// A shell command run as the test user (as itself when the tests do not run as root).
std::string AsUser(const std::string& command) {
    if (geteuid() != 0) return command;
    return "setpriv --reuid 65534 --regid 65534 --clear-groups sh -c '" + command + "'";
}

// What a claim gave in the process that made it.
struct Claim {
    int result = -1;
    std::string folder, here;
};

// ClaimLogFolder and one message to the log, in a child process of the test user; the parent
// reads back what the claim gave.
Claim ClaimAsUser() {
    Claim claim;
    int channel[2];
    if (pipe(channel) != 0) return claim;
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(kUser, kUser, kUser) != 0 ||
                               setresuid(kUser, kUser, kUser) != 0))
            _exit(2);
        LogFolder log = ClaimLogFolder();
        LogFile::Write("claimed\n");
        std::string report =
            std::to_string(static_cast<int>(log.result)) + "\n" + log.folder + "\n" + Here() + "\n";
        _exit(write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 3);
    }
    close(channel[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return claim;
    size_t first = report.find('\n'), second = report.find('\n', first + 1);
    if (first == std::string::npos || second == std::string::npos) return claim;
    claim.result = std::stoi(report.substr(0, first));
    claim.folder = report.substr(first + 1, second - first - 1);
    claim.here = report.substr(second + 1, report.find('\n', second + 1) - second - 1);
    return claim;
}

struct UserCase {
    const char* name;
    const char* xdgState;  // under the scratch tree; null: unset
    const char* home;      // under the scratch tree; null: unset
    const char* tmp;       // under the scratch tree; null: unset
    const char* setUp;     // a shell command run in the scratch tree by the test user after the common one
    const char* expect;  // the folder taken, under the scratch tree; null: none, the game runs without a log
};

void PrintTo(const UserCase& c, std::ostream* out) {
    *out << c.name;
}

// The game's folder is read-only for the test user and holds an older log that the user may
// write: a log there would leave the screenshots nowhere.
const char kReadOnlyRun[] = "echo \"an older run\" >run/log.txt && chmod 666 run/log.txt && chmod 555 run";

class LogFolderAsUser : public LogFolderTest, public ::testing::WithParamInterface<UserCase> {};
}  // namespace

// The folder checks as a user who is not root, whom they stop: the older log stays byte for byte
// what it was, and without a folder for it the game writes no log at all.
TEST_P(LogFolderAsUser, KeepAFolderThatCannotBeWritten) {
    const UserCase& c = GetParam();
    if (geteuid() == 0) {
        ASSERT_EQ(chown(root.c_str(), kUser, kUser), 0);
        ASSERT_EQ(chown(Path("run").c_str(), kUser, kUser), 0);
        ASSERT_EQ(chmod(root.c_str(), 0755), 0);
    }
    std::string setUp = std::string(kReadOnlyRun) + (c.setUp != nullptr ? std::string(" && ") + c.setUp : "");
    ASSERT_EQ(system(AsUser("cd \"" + root + "\" && " + setUp).c_str()), 0);
    if (c.xdgState != nullptr) setenv("XDG_STATE_HOME", Path(c.xdgState).c_str(), 1);
    if (c.home != nullptr) setenv("HOME", Path(c.home).c_str(), 1);
    if (c.tmp != nullptr) setenv("TMPDIR", Path(c.tmp).c_str(), 1);
    Claim claim = ClaimAsUser();
    EXPECT_EQ(ReadFileText(Path("run/log.txt")), "an older run\n");
    if (c.expect == nullptr) {
        EXPECT_EQ(claim.result, static_cast<int>(LogFolderResult::kNowhere));
        EXPECT_EQ(claim.here, Path("run"));
        return;
    }
    EXPECT_EQ(claim.result, static_cast<int>(LogFolderResult::kMoved));
    EXPECT_EQ(claim.folder, Path(c.expect));
    EXPECT_EQ(claim.here, Path(c.expect));
    EXPECT_EQ(ReadFileText(Path(c.expect) + "/log.txt"), "claimed\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogFolderAsUser,
    ::testing::Values(
        UserCase{"no_folder_at_all_runs_without_a_log", nullptr, nullptr, "tmp", "mkdir -m 555 tmp", nullptr},
        UserCase{"the_state_folder_takes_the_log", "state", nullptr, "tmp", nullptr, "state/vantrosk"},
        UserCase{"a_state_folder_that_cannot_be_written", "state", "home", "tmp",
                 "mkdir -p -m 700 state/vantrosk && touch state/vantrosk/log.txt && chmod 666 "
                 "state/vantrosk/log.txt && chmod 555 state/vantrosk",
                 "home/.local/state/vantrosk"},
        UserCase{"a_read_only_screenshot_in_the_state_folder", "state", "home", "tmp",
                 "mkdir -p -m 700 state/vantrosk && touch state/vantrosk/screenshot.png && chmod 444 "
                 "state/vantrosk/screenshot.png",
                 "home/.local/state/vantrosk"},
        UserCase{"a_read_only_log_in_the_state_folder", "state", "home", "tmp",
                 "mkdir -p -m 700 state/vantrosk && touch state/vantrosk/log.txt && chmod 444 "
                 "state/vantrosk/log.txt",
                 "home/.local/state/vantrosk"}),
    [](const ::testing::TestParamInfo<UserCase>& info) { return std::string(info.param.name); });
