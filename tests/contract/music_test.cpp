// Contract of the committed music: an 8-bit mono 22050 Hz PCM WAV of 30 to 34 seconds that
// the game's decoder accepts, loud but never clipping, centred, and looping without a click.
#include <gtest/gtest.h>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/Time.hpp>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/fixture_files.h"

namespace {
uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; i++) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    return v;
}

class Music : public ::testing::Test {
protected:
    void SetUp() override {
        bytes = ReadFileBytes(SourcePath("resources/music.wav"));
        ASSERT_GE(bytes.size(), 44u);
        ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        ASSERT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
        ASSERT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
        samples.assign(bytes.begin() + 44, bytes.begin() + 44 + Le(bytes, 40, 4));
    }
    std::vector<unsigned char> bytes;
    std::vector<unsigned char> samples;
};

TEST_F(Music, HeaderIsEightBitMonoPcmAt22050) {
    EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(Le(bytes, 16, 4), 16u);
    EXPECT_EQ(Le(bytes, 20, 2), 1u) << "PCM";
    EXPECT_EQ(Le(bytes, 22, 2), 1u) << "mono";
    EXPECT_EQ(Le(bytes, 24, 4), 22050u);
    EXPECT_EQ(Le(bytes, 28, 4), 22050u) << "bytes per second";
    EXPECT_EQ(Le(bytes, 32, 2), 1u) << "block align";
    EXPECT_EQ(Le(bytes, 34, 2), 8u) << "bits per sample";
    EXPECT_EQ(Le(bytes, 40, 4), bytes.size() - 44);
}

TEST_F(Music, DecodesInTheGamesAudioLibrary) {
    sf::InputSoundFile file;
    ASSERT_TRUE(file.openFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(file.getChannelCount(), 1u);
    EXPECT_EQ(file.getSampleRate(), 22050u);
    float seconds = file.getDuration().asSeconds();
    EXPECT_GE(seconds, 30.0f);
    EXPECT_LE(seconds, 34.0f);
}

TEST_F(Music, IsLoudCentredAndNeverClips) {
    double sum = 0, power = 0;
    int peak = 0;
    for (unsigned char s : samples) {
        ASSERT_NE(s, 0) << "clipped low";
        ASSERT_NE(s, 255) << "clipped high";
        int d = s - 128;
        sum += d;
        power += d * d;
        peak = std::max(peak, std::abs(d));
    }
    double n = static_cast<double>(samples.size());
    EXPECT_NEAR(sum / n, 0, 3) << "DC offset";
    EXPECT_GT(std::sqrt(power / n), 15) << "too quiet for 8 bits";
    EXPECT_GT(peak, 90);
}

// Played in a loop, the last sample is followed by the first: the step between them must be
// no bigger than an ordinary step of the sound, and both sit near the midpoint.
TEST_F(Music, EndFlowsIntoTheStart) {
    ASSERT_GT(samples.size(), 2u);
    int first = samples.front(), last = samples.back();
    EXPECT_LE(std::abs(last - first), 3);
    EXPECT_LE(std::abs(first - 128), 3);
    EXPECT_LE(std::abs(last - 128), 3);
}
}  // namespace
