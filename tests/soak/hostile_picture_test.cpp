// The real start-up with one hostile picture in place of an asset: a compressed bomb, a bomb
// disguised by a CgBI chunk, image data that stops short, and a valid picture far past the
// budget are refused with the loader's
// "Error!" line, and a picture at the budget loads. Each start-up runs in a child process of its
// own, which reports its peak resident memory; start-up must finish, and the hostile picture
// may cost at most 128 MB more than the real start-up's peak, measured the same way beside it.
// That was the room a start-up under 250 MB left on Debian 12 (whose real start-up peaks at
// about 119 MB); the GL driver's own share of the peak differs from one Mesa to the next
// (Debian testing's real start-up peaks 24 MB higher), and is not the game's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/log_file.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "assets/embedded_resource.h"
#include "tests/support/fake_keyboard.h"
#include "tests/support/fixture_files.h"
#include "tests/support/png_builder.h"

namespace {
const long kGrowthLimitKiB = 128L * 1000 * 1000 / 1024;  // 128 MB above the real start-up
const unsigned kHangSeconds = 120;                       // a start-up still running then has hung

struct HostileCase {
    const char* name;
    int resourceId;
    Bytes (*make)();
    const char* loaderLine;  // the loader line for that asset, with how it must end
    bool starts;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// A 1 x 1 RGBA header over image data that inflates to 2 GiB, from about 2 MB.
Bytes Bomb() {
    return RawPng({1, 1, 8, 6, false}, ZlibZeros(2ull << 30));
}
// 640 x 480 RGBA whose image data ends one row early.
Bytes ShortData() {
    return RawPng({640, 480, 8, 6, false}, ZlibZeros(479ull * (1 + 640 * 4)));
}
// A valid 8192 x 8192 picture at 16 bits per sample: 512 MiB of image data in about 520 KB.
Bytes Huge16Bit() {
    return RawPng({8192, 8192, 16, 6, false}, ZlibZeros(8192ull * (1 + 8192 * 8)));
}
// Image data that is an exact zlib stream to the check and, after the CgBI chunk that tells the
// decoder to read it as raw deflate, a bomb of about 315 MiB, from about 330 KB.
Bytes CgbiPolyglot() {
    return CgbiPolyglotPng(6);
}
// The largest picture the budget lets through: 4096 x 4096 RGBA at 8 bits.
Bytes AtBudget() {
    return RawPng({4096, 4096, 8, 6, false}, ZlibZeros(4096ull * (1 + 4096 * 4)));
}

long PeakResidentKiB() {
    FILE* f = fopen("/proc/self/status", "r");
    if (f == nullptr) return -1;
    char line[256];
    long peak = -1;
    while (fgets(line, sizeof line, f) != nullptr) {
        if (strncmp(line, "VmHWM:", 6) == 0) peak = atol(line + 6);
    }
    fclose(f);
    return peak;
}

// Where a child leaves its peak for the parent: "peak_<case>.txt" in the current folder.
std::string PeakFile(const char* name) {
    return std::string("peak_") + name + ".txt";
}

long ReadPeak(const char* name) {
    long peak = -1;
    FILE* f = fopen(PeakFile(name).c_str(), "r");
    if (f == nullptr) return -1;
    if (fscanf(f, "%ld", &peak) != 1) peak = -1;
    fclose(f);
    return peak;
}

// Starts the game with `picture` in place of resource `id` (the real assets without `make`),
// runs a few frames when it started, shuts down, leaves its peak in its file, and exits 0 when
// it started as it should, with its loader line. Runs in the child.
void StartUpAndExit(const HostileCase& c) {
    alarm(kHangSeconds);
    Bytes picture = c.make != nullptr ? c.make() : Bytes();
    std::vector<EmbeddedResource> entries;
    for (int i = 0; i < gameResources.count; i++) {
        EmbeddedResource entry = gameResources.entries[i];
        if (c.make != nullptr && entry.id == c.resourceId) {
            entry.data = picture.data();
            entry.size = static_cast<unsigned long>(picture.size());
        }
        entries.push_back(entry);
    }
    ResourceTable table = {entries.data(), static_cast<int>(entries.size())};
    SetResourceTable(&table);
    FakeKeyboard keys;
    LogFile::Reset();
    auto begin = std::chrono::steady_clock::now();
    app = new Application();
    bool started = Init();
    for (int t = 0; started && t < 10; t++) StepFrame(0.0f);
    Shutdown();
    delete app;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    long peak = PeakResidentKiB();
    std::string log = LogText();
    bool logged = log.find(c.loaderLine) != std::string::npos;
    fprintf(stderr, "started %d in %.1f s, peak %ld KiB, loader line %s\n", started, seconds, peak,
            logged ? "found" : "missing");
    fflush(stderr);
    FILE* f = fopen(PeakFile(c.name).c_str(), "w");
    bool kept = f != nullptr && fprintf(f, "%ld\n", peak) > 0;
    if (f != nullptr) kept = fclose(f) == 0 && kept;
    _exit(started == c.starts && logged && kept && peak > 0 ? 0 : 1);
}

const HostileCase kRealAssets = {"real_assets", 0, nullptr, "Add texture kelvatune.png: OK.\n\n", true};

// The real start-up's peak, measured in a child of its own beside each case (every death test
// of a test runs its children in the same order, so the reference is not kept from one to the
// next).
long ReferencePeakKiB() {
    EXPECT_EXIT(StartUpAndExit(kRealAssets), ::testing::ExitedWithCode(0), "peak");
    return ReadPeak(kRealAssets.name);
}

class HostilePicture : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePicture, StartUpFinishesSmall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    long reference = ReferencePeakKiB();
    ASSERT_GT(reference, 0) << "the real start-up did not report its peak";
    EXPECT_EXIT(StartUpAndExit(GetParam()), ::testing::ExitedWithCode(0), "peak");
    long peak = ReadPeak(GetParam().name);
    ASSERT_GT(peak, 0) << "the start-up did not report its peak";
    printf("%s: peak %ld KiB, the real start-up's %ld KiB\n", GetParam().name, peak, reference);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's shadow memory and quarantine are not the game's.
#else
    EXPECT_LT(peak - reference, kGrowthLimitKiB)
        << "the picture cost more than 128 MB over the real start-up";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, HostilePicture,
    ::testing::Values(
        HostileCase{"bomb_as_splash", 120, Bomb, "Add texture kelvatune.png: Error!\n\n", true},
        HostileCase{"bomb_as_player_sheet", 104, Bomb, "Add texture angrypunk.png: Error!\n\n", true},
        HostileCase{"bomb_as_font_page", 111, Bomb, "Add font font00: Error!\n\n", false},
        HostileCase{"cgbi_polyglot_as_shadow", 114, CgbiPolyglot, "Add texture shadow.png: Error!\n\n", true},
        HostileCase{"short_data_as_splash", 120, ShortData, "Add texture kelvatune.png: Error!\n\n", true},
        HostileCase{"huge_16_bit_as_background", 105, Huge16Bit, "Add texture background.png: Error!\n\n",
                    true},
        HostileCase{"at_budget_as_splash", 120, AtBudget, "Add texture kelvatune.png: OK.\n\n", true}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });
}  // namespace
