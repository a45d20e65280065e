// The sound bank on OpenAL Soft's null output: decoding the music, the slot scan, and WAV
// files that must give "Error!" and silence instead of reaching SFML's decoder.
#include "assets/sound_bank.h"

#include <gtest/gtest.h>

#include <SFML/System/Sleep.hpp>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include "tests/assets/asset_fixtures.h"
#include "tests/support/fixture_files.h"

namespace {
class SoundBankTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }
    void SetUp() override { ResetLog(); }
    void TearDown() override {
        Destroy(soundBank);
        soundBank = nullptr;
    }
    // Loads `wav` as the music resource (or no music resource at all) into the global bank.
    void Load(const Bytes* wav) {
        FixtureResources fixtures;
        if (wav != nullptr) fixtures.Add(113, kWaveType, *wav);
        fixtures.Install();
        soundBank = LoadSounds();
    }
};

// Waits up to two seconds for slot `i` to reach `status`.
bool WaitForStatus(int i, sf::SoundSource::Status status) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (soundBank->sounds[i].getStatus() != status) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        sf::sleep(sf::milliseconds(5));
    }
    return true;
}

int FreeSlots() {
    int free = 0;
    for (int b : soundBank->slotBuffer) free += b == -1 ? 1 : 0;
    return free;
}

TEST_F(SoundBankTest, MusicStartsLoopingInSlot0) {
    Bytes wav = PcmWav(22050);
    Load(&wav);
    EXPECT_EQ(LogText(), "Loading sound music: OK.\n\n");
    const sf::SoundBuffer& music = soundBank->buffers[0];
    EXPECT_EQ(music.getSampleCount(), 22050u);
    EXPECT_EQ(music.getSampleRate(), 22050u);
    EXPECT_EQ(music.getChannelCount(), 1u);
    EXPECT_EQ(FreeSlots(), kSoundSlots);

    PlaySound(0, 100, true);
    EXPECT_EQ(soundBank->slotBuffer[0], 0);
    EXPECT_EQ(FreeSlots(), kSoundSlots - 1);
    const sf::Sound& slot = soundBank->sounds[0];
    EXPECT_EQ(slot.getBuffer(), &music);
    EXPECT_EQ(slot.getStatus(), sf::SoundSource::Playing);
    EXPECT_TRUE(slot.getLoop());
    EXPECT_FLOAT_EQ(slot.getVolume(), 100.0f);
    // A looping sound is still playing after its own length has passed.
    sf::sleep(sf::milliseconds(1300));
    EXPECT_EQ(slot.getStatus(), sf::SoundSource::Playing);
}

TEST_F(SoundBankTest, ScanTakesLowestFreeOrFinishedSlot) {
    Bytes wav = PcmWav(441);  // 20 ms
    Load(&wav);
    PlaySound(0, 100, true);
    PlaySound(0, 50, false);
    EXPECT_EQ(soundBank->slotBuffer[1], 0);
    EXPECT_FLOAT_EQ(soundBank->sounds[1].getVolume(), 50.0f);
    EXPECT_FALSE(soundBank->sounds[1].getLoop());

    // The short sound ends by itself; its slot keeps its buffer index but is reused first.
    ASSERT_TRUE(WaitForStatus(1, sf::SoundSource::Stopped));
    EXPECT_EQ(soundBank->sounds[0].getStatus(), sf::SoundSource::Playing);
    PlaySound(0, 70, false);
    EXPECT_FLOAT_EQ(soundBank->sounds[1].getVolume(), 70.0f);
    EXPECT_EQ(soundBank->slotBuffer[2], -1);
    EXPECT_EQ(FreeSlots(), kSoundSlots - 2);
}

TEST_F(SoundBankTest, PausedAndPlayingSlotsArePassedOverAndFullBankPlaysNothing) {
    Bytes wav = PcmWav(22050);
    Load(&wav);
    PlaySound(0, 100, true);
    soundBank->sounds[0].pause();
    PlaySound(0, 100, true);
    EXPECT_EQ(soundBank->slotBuffer[1], 0);
    EXPECT_EQ(soundBank->sounds[0].getStatus(), sf::SoundSource::Paused);

    for (int i = 2; i < kSoundSlots; i++) PlaySound(0, 100, true);
    ASSERT_EQ(FreeSlots(), 0);
    PlaySound(0, 33, true);  // no slot left
    for (const sf::Sound& sound : soundBank->sounds) EXPECT_FLOAT_EQ(sound.getVolume(), 100.0f);
    EXPECT_EQ(soundBank->sounds[0].getStatus(), sf::SoundSource::Paused);
}

TEST_F(SoundBankTest, BadBufferIndexPlaysNothing) {
    Bytes wav = PcmWav(441);
    Load(&wav);
    PlaySound(1, 100, true);
    PlaySound(-1, 100, true);
    EXPECT_EQ(FreeSlots(), kSoundSlots);
}

TEST(SoundBankWithoutBank, PlaySoundBeforeLoadDoesNothing) {
    ASSERT_EQ(soundBank, nullptr);
    PlaySound(0, 100, true);
    Destroy(static_cast<SoundBank*>(nullptr));
}

struct BadMusic {
    const char* name;
    bool present;
    Bytes bytes;
};

// Cases print as their name in test output.
void PrintTo(const BadMusic& c, std::ostream* out) {
    *out << c.name;
}

class BadMusicCases : public SoundBankTest, public ::testing::WithParamInterface<BadMusic> {};

TEST_P(BadMusicCases, LogErrorAndStaySilent) {
    Load(GetParam().present ? &GetParam().bytes : nullptr);
    EXPECT_EQ(LogText(), "Loading sound music: Error!\n\n");
    ASSERT_NE(soundBank, nullptr);
    EXPECT_EQ(soundBank->buffers[0].getSampleCount(), 0u);
    EXPECT_EQ(FreeSlots(), kSoundSlots);

    // Start-up still starts the music: slot 0 takes the empty buffer and plays silence.
    PlaySound(0, 100, true);
    EXPECT_EQ(soundBank->slotBuffer[0], 0);
    EXPECT_EQ(soundBank->sounds[0].getBuffer()->getSampleCount(), 0u);
}

Bytes Pcm(size_t n) {
    return Bytes(n, 128);
}
Bytes Cut(Bytes b, size_t keep) {
    b.resize(keep);
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadMusicCases,
    ::testing::Values(BadMusic{"missing", false, {}}, BadMusic{"empty", true, {}},
                      BadMusic{"not_riff", true, TextBytes("OggS and some more bytes of a different format")},
                      BadMusic{"riff_but_not_wave", true,
                               Bytes{'R', 'I', 'F', 'F', 8, 0, 0, 0, 'A', 'V', 'I', ' ', 'L', 'I', 'S', 'T'}},
                      // SFML 2.5.1 divides by zero on these two: "data" before any "fmt ".
                      BadMusic{"data_before_fmt", true, FixtureFile("data_before_fmt.wav")},
                      BadMusic{"data_without_fmt", true, Riff({WavChunk("data", Pcm(100))})},
                      // A "data" size past the end would make SFML allocate for samples that are not there.
                      BadMusic{"data_size_past_end", true,
                               Riff({PcmFormatChunk(1, 22050, 8), WavChunk("data", Pcm(100), 0x7FFFFFFF)})},
                      BadMusic{"chunk_size_past_end", true,
                               Riff({WavChunk("LIST", Pcm(4), 4000), PcmFormatChunk(1, 22050, 8),
                                     WavChunk("data", Pcm(100))})},
                      BadMusic{"fmt_too_short", true,
                               Riff({WavChunk("fmt ", Pcm(14)), WavChunk("data", Pcm(100))})},
                      BadMusic{"no_data_chunk", true, Riff({PcmFormatChunk(1, 22050, 8)})},
                      BadMusic{"cut_inside_chunk_header", true, Cut(PcmWav(100), 40)},
                      BadMusic{"unsupported_sample_size", true,
                               Riff({PcmFormatChunk(1, 22050, 4), WavChunk("data", Pcm(100))})}),
    [](const ::testing::TestParamInfo<BadMusic>& info) { return info.param.name; });

struct GoodMusic {
    const char* name;
    Bytes bytes;
    unsigned samples;
};

void PrintTo(const GoodMusic& c, std::ostream* out) {
    *out << c.name;
}

class GoodMusicCases : public SoundBankTest, public ::testing::WithParamInterface<GoodMusic> {};

TEST_P(GoodMusicCases, Decodes) {
    Load(&GetParam().bytes);
    EXPECT_EQ(LogText(), "Loading sound music: OK.\n\n");
    EXPECT_EQ(soundBank->buffers[0].getSampleCount(), GetParam().samples);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodMusicCases,
    ::testing::Values(GoodMusic{"mono_8_bit", PcmWav(1000), 1000},
                      GoodMusic{"list_chunk_before_fmt",
                                Riff({WavChunk("LIST", TextBytes("INFOISFT")), PcmFormatChunk(1, 22050, 8),
                                      WavChunk("data", Pcm(300))}),
                                300},
                      GoodMusic{"stereo_16_bit",
                                Riff({PcmFormatChunk(2, 44100, 16), WavChunk("data", Pcm(400))}), 200},
                      GoodMusic{"trailing_chunk_after_data",
                                Riff({PcmFormatChunk(1, 22050, 8), WavChunk("data", Pcm(50)),
                                      WavChunk("LIST", TextBytes("INFO"))}),
                                50}),
    [](const ::testing::TestParamInfo<GoodMusic>& info) { return info.param.name; });

// The trap the check guards against is real: the fixture above kills SFML's own decoder.
TEST(SoundBankTrap, SfmlDividesByZeroOnDataBeforeFmt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("ALSOFT_DRIVERS", "null", 0);
    Bytes wav = FixtureFile("data_before_fmt.wav");
    ASSERT_FALSE(wav.empty());
    auto decode = [&wav]() {
        sf::SoundBuffer buffer;
        buffer.loadFromMemory(wav.data(), wav.size());
        std::exit(0);
    };
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer catches the signal itself and reports it before exiting.
    EXPECT_DEATH(decode(), "FPE");
#else
    EXPECT_EXIT(decode(), ::testing::KilledBySignal(SIGFPE), "");
#endif
}
}  // namespace
