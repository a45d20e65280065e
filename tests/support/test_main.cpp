// Test entry: GoogleTest with the game's shared OpenGL window opened lazily by the tests that need it.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
