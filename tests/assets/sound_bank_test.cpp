// The sound bank on OpenAL Soft's null output: decoding the music, the slot scan, and WAV
// files that must give "Error!" and silence instead of reaching SFML's decoder.
#include "assets/sound_bank.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <SFML/System/Sleep.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/audio_device.h"
#include "assets/wav_file.h"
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
    while (SlotStatus(soundBank->sounds[i]) != status) {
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
    ASSERT_NE(SlotSound(soundBank->sounds[0]), nullptr);
    const sf::Sound& slot = *SlotSound(soundBank->sounds[0]);
    EXPECT_EQ(SoundBufferOf(slot), &music);
    EXPECT_EQ(slot.getStatus(), sf::SoundSource::Status::Playing);
    EXPECT_TRUE(SoundLoops(slot));
    EXPECT_FLOAT_EQ(slot.getVolume(), 100.0f);
    // A looping sound is still playing after its own length has passed.
    sf::sleep(sf::milliseconds(1300));
    EXPECT_EQ(slot.getStatus(), sf::SoundSource::Status::Playing);
}

TEST_F(SoundBankTest, ScanTakesLowestFreeOrFinishedSlot) {
    Bytes wav = PcmWav(441);  // 20 ms
    Load(&wav);
    PlaySound(0, 100, true);
    PlaySound(0, 50, false);
    EXPECT_EQ(soundBank->slotBuffer[1], 0);
    EXPECT_FLOAT_EQ(SlotSound(soundBank->sounds[1])->getVolume(), 50.0f);
    EXPECT_FALSE(SoundLoops(*SlotSound(soundBank->sounds[1])));

    // The short sound ends by itself; its slot keeps its buffer index but is reused first.
    ASSERT_TRUE(WaitForStatus(1, sf::SoundSource::Status::Stopped));
    EXPECT_EQ(SlotStatus(soundBank->sounds[0]), sf::SoundSource::Status::Playing);
    PlaySound(0, 70, false);
    EXPECT_FLOAT_EQ(SlotSound(soundBank->sounds[1])->getVolume(), 70.0f);
    EXPECT_EQ(soundBank->slotBuffer[2], -1);
    EXPECT_EQ(FreeSlots(), kSoundSlots - 2);
}

TEST_F(SoundBankTest, PausedAndPlayingSlotsArePassedOverAndFullBankPlaysNothing) {
    Bytes wav = PcmWav(22050);
    Load(&wav);
    PlaySound(0, 100, true);
    SlotSound(soundBank->sounds[0])->pause();
    PlaySound(0, 100, true);
    EXPECT_EQ(soundBank->slotBuffer[1], 0);
    EXPECT_EQ(SlotStatus(soundBank->sounds[0]), sf::SoundSource::Status::Paused);

    for (int i = 2; i < kSoundSlots; i++) PlaySound(0, 100, true);
    ASSERT_EQ(FreeSlots(), 0);
    PlaySound(0, 33, true);  // no slot left
    for (int i = 0; i < kSoundSlots; i++)
        EXPECT_FLOAT_EQ(SlotSound(soundBank->sounds[i])->getVolume(), 100.0f);
    EXPECT_EQ(SlotStatus(soundBank->sounds[0]), sf::SoundSource::Status::Paused);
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
    EXPECT_EQ(SoundBufferOf(*SlotSound(soundBank->sounds[0]))->getSampleCount(), 0u);
}

Bytes Pcm(size_t n) {
    return Bytes(n, 128);
}
Bytes Cut(Bytes b, size_t keep) {
    b.resize(keep);
    return b;
}

// Every case is "Error!" with a device and without one (SoundBankWithoutDevice below).
std::vector<BadMusic> BadMusicList() {
    return {
        BadMusic{"missing", false, {}}, BadMusic{"empty", true, {}},
        BadMusic{"not_riff", true, TextBytes("OggS and some more bytes of a different format")},
        BadMusic{"riff_but_not_wave", true,
                 Bytes{'R', 'I', 'F', 'F', 8, 0, 0, 0, 'A', 'V', 'I', ' ', 'L', 'I', 'S', 'T'}},
        BadMusic{"data_without_fmt", true, Riff({WavChunk("data", Pcm(100))})},
        BadMusic{"fmt_without_data", true,
                 Riff({PcmFormatChunk(1, 22050, 8), WavChunk("LIST", TextBytes("INFO"))})},
        // A "data" size past the end would make SFML allocate for samples that are not there.
        BadMusic{"data_size_past_end", true,
                 Riff({PcmFormatChunk(1, 22050, 8), WavChunk("data", Pcm(100), 0x7FFFFFFF)})},
        BadMusic{
            "chunk_size_past_end", true,
            Riff({WavChunk("LIST", Pcm(4), 4000), PcmFormatChunk(1, 22050, 8), WavChunk("data", Pcm(100))})},
        BadMusic{"fmt_too_short", true, Riff({WavChunk("fmt ", Pcm(14)), WavChunk("data", Pcm(100))})},
        BadMusic{"no_data_chunk", true, Riff({PcmFormatChunk(1, 22050, 8)})},
        BadMusic{"cut_inside_chunk_header", true, Cut(PcmWav(100), 40)},
        BadMusic{"unsupported_sample_size", true,
                 Riff({PcmFormatChunk(1, 22050, 4), WavChunk("data", Pcm(100))})},
        // SFML decodes these two, but OpenAL refuses the samples: a rate past its
        // range, and 16-bit stereo data that is not a whole number of frames.
        BadMusic{"sample_rate_ffffffff", true, Riff({PcmFormatChunk(1, -1, 8), WavChunk("data", Pcm(100))})},
        BadMusic{"stereo_16_bit_odd_byte_count", true,
                 Riff({PcmFormatChunk(2, 44100, 16), PaddedChunk("data", Pcm(403))})},
        // SFML decodes these, but has no OpenAL layout for three channels, and 8-bit stereo
        // data of an odd byte count is not a whole number of frames.
        BadMusic{"three_channels", true, Riff({PcmFormatChunk(3, 22050, 8), WavChunk("data", Pcm(300))})},
        BadMusic{"stereo_8_bit_odd_byte_count", true,
                 Riff({PcmFormatChunk(2, 22050, 8), PaddedChunk("data", Pcm(403))})},
        BadMusic{"no_samples", true, Riff({PcmFormatChunk(1, 22050, 8), WavChunk("data", Bytes())})}};
}

INSTANTIATE_TEST_SUITE_P(Cases, BadMusicCases, ::testing::ValuesIn(BadMusicList()),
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

std::vector<GoodMusic> GoodMusicList() {
    return {GoodMusic{"mono_8_bit", PcmWav(1000), 1000},
            GoodMusic{"list_chunk_before_fmt",
                      Riff({WavChunk("LIST", TextBytes("INFOISFT")), PcmFormatChunk(1, 22050, 8),
                            WavChunk("data", Pcm(300))}),
                      300},
            GoodMusic{"stereo_16_bit", Riff({PcmFormatChunk(2, 44100, 16), WavChunk("data", Pcm(400))}), 200},
            GoodMusic{"trailing_chunk_after_data",
                      Riff({PcmFormatChunk(1, 22050, 8), WavChunk("data", Pcm(50)),
                            WavChunk("LIST", TextBytes("INFO"))}),
                      50},
            // As audio editors write them: odd-sized chunks followed by their pad byte.
            GoodMusic{"editor_file_with_odd_list_and_data", FixtureFile("odd_chunks.wav"), 201},
            GoodMusic{"odd_list_chunk_and_pad_before_fmt",
                      Riff({PaddedChunk("LIST", TextBytes(std::string("INFOISFT\x05\0\0\0Tool\0", 17))),
                            PcmFormatChunk(1, 22050, 8), WavChunk("data", Pcm(300))}),
                      300},
            GoodMusic{"fact_cue_and_odd_list_between_fmt_and_data",
                      Riff({PcmFormatChunk(2, 44100, 16), PaddedChunk("fact", Bytes(4, 1)),
                            PaddedChunk("cue ", Bytes(28, 0)), PaddedChunk("LIST", Pcm(7)),
                            WavChunk("data", Pcm(400))}),
                      200},
            GoodMusic{"odd_data_chunk_then_pad_and_list",
                      Riff({PcmFormatChunk(1, 22050, 8), PaddedChunk("data", Pcm(301)),
                            PaddedChunk("LIST", Pcm(3))}),
                      301},
            GoodMusic{"odd_data_chunk_at_end_without_pad",
                      Riff({PcmFormatChunk(1, 22050, 8), WavChunk("data", Pcm(301))}), 301},
            // "data" before "fmt " is legal; the canonical copy puts "fmt " first for
            // SFML, which divides by zero on the file itself (SoundBankTrap below).
            GoodMusic{"data_before_fmt", FixtureFile("data_before_fmt.wav"), 100},
            GoodMusic{
                "data_before_odd_list_and_fmt",
                Riff({WavChunk("data", Pcm(100)), PaddedChunk("LIST", Pcm(5)), PcmFormatChunk(1, 22050, 8)}),
                100}};
}

INSTANTIATE_TEST_SUITE_P(Cases, GoodMusicCases, ::testing::ValuesIn(GoodMusicList()),
                         [](const ::testing::TestParamInfo<GoodMusic>& info) { return info.param.name; });

#if SFML_VERSION_MAJOR >= 3
// The canonical copy is needed on SFML 3 too: its reader refuses the fixture above as it is.
TEST(SoundBankTrap, SfmlRefusesDataBeforeFmt) {
    Bytes wav = FixtureFile("data_before_fmt.wav");
    ASSERT_FALSE(wav.empty());
    SfmlErrorsOff quiet(true);
    sf::SoundBuffer buffer;
    EXPECT_FALSE(buffer.loadFromMemory(wav.data(), wav.size()));
}
#else
// The trap the check guards against is real: the fixture above kills SFML's own decoder.
TEST(SoundBankTrap, SfmlDividesByZeroOnDataBeforeFmt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("ALSOFT_DRIVERS", "null", 0);
    Bytes wav = FixtureFile("data_before_fmt.wav");
    ASSERT_FALSE(wav.empty());
    auto decode = [&wav]() {
        sf::SoundBuffer buffer;
        (void)buffer.loadFromMemory(wav.data(), wav.size());
        std::exit(0);
    };
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer catches the signal itself and reports it before exiting.
    EXPECT_DEATH(decode(), "FPE");
#else
    EXPECT_EXIT(decode(), ::testing::KilledBySignal(SIGFPE), "");
#endif
}
#endif
// With no usable audio device the bank runs silent: one log line says so, and standard error
// gets at most a handful of lines instead of one report per failing OpenAL call. OpenAL reads
// its driver list once per process, so each case runs in a child of its own.
struct NoDevice {
    const char* name;
    const char* drivers;     // ALSOFT_DRIVERS
    const char* alsaConfig;  // ALSA_CONFIG_PATH, or null to leave it alone
};

class SoundBankWithoutDevice : public ::testing::TestWithParam<NoDevice> {};

#if SFML_VERSION_MAJOR >= 3
// SFML 3 plays through miniaudio, which asks a PulseAudio server first, then ALSA: with no server
// to reach and no ALSA device, SFML opens no device or its null one, which discards every sample.
const NoDevice kNoDeviceCases[] = {
    {"no_sound_card", nullptr, "/dev/null"},
    {"missing_card", nullptr, VANTROSK_SOURCE_DIR "/tests/fixtures/alsa_missing_card.conf"}};
const char* const kNoSoundServer = "unix:/nonexistent/vantrosk-no-sound-server";

// The sound library of this build finds no device at all.
void UseNoAudioDevice() {
    setenv("PULSE_SERVER", kNoSoundServer, 1);
    setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
}
#else
const NoDevice kNoDeviceCases[] = {NoDevice{"unknown_driver", "nonexistent", nullptr},
                                   NoDevice{"no_sound_card", "alsa", "/dev/null"}};

void UseNoAudioDevice() {
    setenv("ALSOFT_DRIVERS", "nonexistent", 1);
}
#endif

// "no_sound_card": ALSA with an empty configuration has no device, and says so on standard
// error each time a device is opened, so a second attempt (a throwaway device opened only to
// decode the music) shows as twice the lines.
TEST_P(SoundBankWithoutDevice, LogsOnceAndStaysQuiet) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const NoDevice& c = GetParam();
    auto run = [&c]() {
        if (c.drivers != nullptr) setenv("ALSOFT_DRIVERS", c.drivers, 1);
#if SFML_VERSION_MAJOR >= 3
        setenv("PULSE_SERVER", kNoSoundServer, 1);
#endif
        if (c.alsaConfig != nullptr) setenv("ALSA_CONFIG_PATH", c.alsaConfig, 1);
        ResetLog();
        Bytes wav = PcmWav(22050);
        FixtureResources fixtures;
        fixtures.Add(113, kWaveType, wav);
        fixtures.Install();
        soundBank = LoadSounds();
        PlaySound(0, 100, true);
        bool silent = soundBank->slotBuffer[0] == -1;
        Destroy(soundBank);
        soundBank = nullptr;
        std::string log = LogText();
        bool logged = log == "Loading sound music: OK.\n\nNo audio device: the music is off.\n\n";
        if (!logged || !silent) fprintf(stderr, "log: [%s] silent: %d\n", log.c_str(), silent);
        fflush(stderr);
        _exit(logged && silent ? 0 : 1);
    };
    // The whole of standard error: at most three line ends.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "^[^\n]*(\n[^\n]*){0,3}$");
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundBankWithoutDevice, ::testing::ValuesIn(kNoDeviceCases),
                         [](const ::testing::TestParamInfo<NoDevice>& info) { return info.param.name; });

// Loads `wav` as the music into a new global bank and returns the log; the bank is destroyed.
std::string LoadAndDestroy(const Bytes* wav) {
    ResetLog();
    FixtureResources fixtures;
    if (wav != nullptr) fixtures.Add(113, kWaveType, *wav);
    fixtures.Install();
    soundBank = LoadSounds();
    Destroy(soundBank);
    soundBank = nullptr;
    return LogText();
}

// Without a device the music is decoded and checked as with one: every bad file above is
// "Error!" and every good one "OK.", followed by the no-device line.
TEST(SoundBankWithoutDevice, ChecksTheMusicAsWithADevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = []() {
        UseNoAudioDevice();
        const std::string noDevice = "No audio device: the music is off.\n\n";
        int wrong = 0;
        for (const BadMusic& c : BadMusicList()) {
            std::string log = LoadAndDestroy(c.present ? &c.bytes : nullptr);
            if (log != "Loading sound music: Error!\n\n" + noDevice) {
                fprintf(stderr, "%s: [%s]\n", c.name, log.c_str());
                wrong++;
            }
        }
        for (const GoodMusic& c : GoodMusicList()) {
            std::string log = LoadAndDestroy(&c.bytes);
            if (log != "Loading sound music: OK.\n\n" + noDevice) {
                fprintf(stderr, "%s: [%s]\n", c.name, log.c_str());
                wrong++;
            }
        }
        fprintf(stderr, "%d cases wrong\n", wrong);
        fflush(stderr);
        _exit(wrong == 0 ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "^0 cases wrong");
}

// A sound server that takes the connection and never answers: a Unix socket that listens and
// never accepts (the system completes the connection all the same). OpenAL Soft's PulseAudio
// output waits half a minute for it, miniaudio's for ever.
int SilentSoundServer(const std::string& path) {
    int server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (server < 0 || bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(server, 16) != 0) {
        return -1;
    }
    return server;
}

// The bank goes on without sound once the time limit has passed, with the same log as without
// a device, and never asks for the device again. The helper thread is then still waiting inside
// the sound library, so the process ends with _Exit, as the game does.
TEST(SoundBankStalledServer, GoesOnWithoutSoundAfterTheTimeLimit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = []() {
        char folder[] = "/tmp/vantrosk-pulse.XXXXXX";
        if (mkdtemp(folder) == nullptr) _exit(2);
        std::string socketPath = std::string(folder) + "/native";
        if (SilentSoundServer(socketPath) < 0) _exit(3);
        setenv("PULSE_SERVER", ("unix:" + socketPath).c_str(), 1);
        setenv("HOME", folder, 1);  // libpulse looks for its cookie there
#if SFML_VERSION_MAJOR >= 3
        setenv("ALSA_CONFIG_PATH", "/dev/null",
               1);  // miniaudio asks the server first; no ALSA device after it
#else
        setenv("ALSOFT_DRIVERS", "pulse", 1);
#endif

        Bytes wav = PcmWav(22050);
        auto begin = std::chrono::steady_clock::now();
        std::string first = LoadAndDestroy(&wav);
        double firstSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        begin = std::chrono::steady_clock::now();
        std::string second = LoadAndDestroy(&wav);
        double secondSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

        const std::string expected = "Loading sound music: OK.\n\nNo audio device: the music is off.\n\n";
        bool ok = first == expected && second == expected && AudioDeviceAbandoned() && firstSeconds < 20 &&
                  firstSeconds >= kAudioOpenLimitMs / 1000.0 - 0.1 &&
                  secondSeconds < kAudioOpenLimitMs / 2000.0;
        fprintf(stderr, "first %.1f s [%s], second %.1f s [%s], abandoned %d\n", firstSeconds, first.c_str(),
                secondSeconds, second.c_str(), AudioDeviceAbandoned());
        fflush(stderr);
        unlink(socketPath.c_str());
        rmdir(folder);
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "abandoned");
}
}  // namespace

namespace {
// The whole samples a canonical file's "data" holds, by its bits per sample: what SFML 2 decodes,
// and what the bank asks of every SFML's decoder (SFML 3 keeps only whole frames of them).
struct SampleCount {
    const char* name;
    Bytes wav;
    unsigned long samples;
};

void PrintTo(const SampleCount& c, std::ostream* out) {
    *out << c.name;
}

class CanonicalSampleCounts : public ::testing::TestWithParam<SampleCount> {};

TEST_P(CanonicalSampleCounts, CountWholeSamples) {
    std::vector<unsigned char> canonical;
    ASSERT_TRUE(CanonicalWav(GetParam().wav.data(), GetParam().wav.size(), &canonical));
    EXPECT_EQ(CanonicalSampleCount(canonical), GetParam().samples);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanonicalSampleCounts,
    ::testing::Values(SampleCount{"stereo_16_bit_odd_byte_count",
                                  Riff({PcmFormatChunk(2, 44100, 16), PaddedChunk("data", Pcm(403))}), 201},
                      SampleCount{"mono_8_bit_odd_byte_count",
                                  Riff({PcmFormatChunk(1, 22050, 8), PaddedChunk("data", Pcm(301))}), 301},
                      SampleCount{"mono_24_bit",
                                  Riff({PcmFormatChunk(1, 22050, 24), WavChunk("data", Pcm(10))}), 3},
                      SampleCount{"bits_not_whole_bytes",
                                  Riff({PcmFormatChunk(1, 22050, 12), WavChunk("data", Pcm(12))}), 0},
                      SampleCount{"data_before_list_and_fmt",
                                  Riff({WavChunk("data", Pcm(100)), PaddedChunk("LIST", Pcm(5)),
                                        PcmFormatChunk(1, 22050, 8)}),
                                  100}),
    [](const ::testing::TestParamInfo<SampleCount>& info) { return info.param.name; });
}  // namespace
