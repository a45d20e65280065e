// Keyboard latches through the poller seam, with the focus lost and found again between frames,
// and the real poller's focus check against a real window on the X server.
#include "app/keyboard.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <string>

#include "app/sfml_compat.h"
#include "tests/support/fake_keyboard.h"
#include "tests/support/test_window.h"
#include "tests/support/window_focus.h"

namespace {
// One frame per letter: 'D' key down, 'U' key up, '-' the window without focus (the key's real
// state underneath does not matter then). The result has '1' for each frame the helper fired.
struct LatchCase {
    const char* name;
    bool released;  // KeyReleased, else KeyPressed
    const char* frames;
    const char* fires;
};

void PrintTo(const LatchCase& c, std::ostream* out) {
    *out << c.name;
}

class Latches : public ::testing::TestWithParam<LatchCase> {};

TEST_P(Latches, FireOnlyOnWhatTheFocusedWindowSaw) {
    const LatchCase& c = GetParam();
    FakeKeyboard keys;
    bool latch = false;
    std::string fired;
    for (const char* f = c.frames; *f != '\0'; f++) {
        keys.SetFocus(*f != '-');
        if (*f == 'D') keys.Press(sf::Keyboard::Escape);
        if (*f == 'U') keys.Release(sf::Keyboard::Escape);
        bool fire =
            c.released ? KeyReleased(sf::Keyboard::Escape, latch) : KeyPressed(sf::Keyboard::Escape, latch);
        fired += fire ? '1' : '0';
    }
    EXPECT_EQ(fired, c.fires) << "frames " << c.frames;
}

const LatchCase kLatchCases[] = {
    {"ReleaseFires", true, "DDU", "001"},
    {"FocusLostWhileHeldIsNoRelease", true, "DD---", "00000"},
    {"HeldThroughTheFocusLossReleasesInTheWindow", true, "D--DU", "00001"},
    {"ReleasedElsewhereCountsWhenTheFocusReturns", true, "D--U", "0001"},
    {"KeysTypedElsewhereAreNotSeen", true, "U---UU", "000000"},
    {"PressFires", false, "UDD", "010"},
    {"HeldThroughTheFocusLossIsNoNewPress", false, "D--D", "1000"},
    {"ReleasedElsewhereRearms", false, "D--UD", "10001"},
    {"HeldWhenTheFocusReturnsPresses", false, "--D", "001"},
};
INSTANTIATE_TEST_SUITE_P(Keyboard, Latches, ::testing::ValuesIn(kLatchCases),
                         [](const ::testing::TestParamInfo<LatchCase>& info) { return info.param.name; });

TEST(Keyboard, NoKeyboardReadsAsUp) {
    FakeKeyboard keys;
    keys.Press(sf::Keyboard::Right);
    EXPECT_TRUE(IsKeyDown(sf::Keyboard::Right));
    keys.SetFocus(false);
    EXPECT_FALSE(IsKeyDown(sf::Keyboard::Right));
}

TEST(RealKeyboard, ReadsOnlyWhileTheGameWindowHasTheFocus) {
    sf::RenderWindow& window = TestWindow();
    SetKeyPoller(nullptr);
    // Nobody holds F12, so with the keyboard present a set latch sees its release.
    ASSERT_TRUE(SetWindowFocus(0));
    bool latch = true;
    EXPECT_FALSE(KeyReleased(sf::Keyboard::F12, latch)) << "a window without focus saw a release";
    EXPECT_TRUE(latch);
    ASSERT_TRUE(SetWindowFocus(WindowNativeHandle(window)));
    EXPECT_TRUE(KeyReleased(sf::Keyboard::F12, latch)) << "the focused window did not read the keyboard";
    EXPECT_FALSE(latch);
    SetWindowFocus(0);
}
}  // namespace
