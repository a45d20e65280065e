// Quit signals: the first only sets the flag and the process goes on; a second, of either kind,
// ends the process at once by its default action. A signal the process was started with
// ignored stays ignored. Each case runs in a child process of its own.
#include "app/quit_signal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {
struct SignalPair {
    const char* name;
    int first;
    int second;
};

void PrintTo(const SignalPair& c, std::ostream* out) {
    *out << c.name;
}

class QuitSignalPair : public ::testing::TestWithParam<SignalPair> {};

void FirstThenSecond(const SignalPair& c) {
    CatchQuitSignals();
    if (QuitSignalled()) _exit(3);
    raise(c.first);
    if (!QuitSignalled()) _exit(4);
    fprintf(stderr, "first seen, still running\n");
    fflush(stderr);
    raise(c.second);
    _exit(0);  // only when the second signal did not end the process
}

TEST_P(QuitSignalPair, FirstSetsTheFlagSecondEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FirstThenSecond(GetParam()), ::testing::KilledBySignal(GetParam().second), "first seen");
}

INSTANTIATE_TEST_SUITE_P(Pairs, QuitSignalPair,
                         ::testing::Values(SignalPair{"term_term", SIGTERM, SIGTERM},
                                           SignalPair{"int_int", SIGINT, SIGINT},
                                           SignalPair{"int_term", SIGINT, SIGTERM},
                                           SignalPair{"term_int", SIGTERM, SIGINT}),
                         [](const ::testing::TestParamInfo<SignalPair>& info) { return info.param.name; });

// A background job of a script, or a game started with nohup, keeps the signal ignored.
TEST(QuitSignal, SignalIgnoredAtStartStaysIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = []() {
        signal(SIGTERM, SIG_IGN);
        CatchQuitSignals();
        raise(SIGTERM);
        raise(SIGTERM);
        bool flagged = QuitSignalled();
        raise(SIGINT);  // caught: only the flag
        fprintf(stderr, "after: %d %d\n", flagged, QuitSignalled());
        fflush(stderr);
        _exit(!flagged && QuitSignalled() ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "after");
}
}  // namespace
