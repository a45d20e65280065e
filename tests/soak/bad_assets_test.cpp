// The real game with one bad embedded asset: for each kind of asset one missing, one empty and
// one corrupt copy. The game still starts (except without its font), logs "Error!" for that
// asset, and plays through the menu into a game and out again without a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/log_file.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "assets/embedded_resource.h"
#include "tests/support/fake_keyboard.h"
#include "tests/support/fixture_files.h"

namespace {
enum Damage { Missing, Empty, Corrupt };

struct BadAssetCase {
    const char* name;
    int resourceId;
    Damage damage;
    const char* errorLine;  // the loader line that must end in "Error!"
    bool starts;
    const char* result;  // how that loader line ends
};

const unsigned char kGarbage[] = "this is not what the loader expects \x01\x02\x03";

// The game's table with one entry removed, emptied or replaced by garbage.
std::vector<EmbeddedResource> DamagedTable(int id, Damage damage) {
    std::vector<EmbeddedResource> entries;
    for (int i = 0; i < gameResources.count; i++) {
        EmbeddedResource entry = gameResources.entries[i];
        if (entry.id == id) {
            if (damage == Missing) continue;
            if (damage == Empty) entry.size = 0;
            if (damage == Corrupt) {
                entry.data = kGarbage;
                entry.size = sizeof kGarbage;
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

class BadAsset : public ::testing::TestWithParam<BadAssetCase> {};

TEST_P(BadAsset, GameLogsTheErrorAndRunsOn) {
    const BadAssetCase& c = GetParam();
    std::vector<EmbeddedResource> entries = DamagedTable(c.resourceId, c.damage);
    ResourceTable table = {entries.data(), static_cast<int>(entries.size())};
    SetResourceTable(&table);
    FakeKeyboard keys;
    LogFile::Reset();
    app = new Application();

    bool started = Init();
    EXPECT_EQ(started, c.starts);
    if (started) {
        // Space on the splash starts play; walk and throw for a while, then Escape to the menu.
        int stage = 0;
        for (int t = 0; t < 400; t++) {
            keys.ReleaseAll();
            if (t < 5) keys.Press(sf::Keyboard::Space);
            if (t > 20 && t < 300) keys.Press(t % 120 < 60 ? sf::Keyboard::Left : sf::Keyboard::Down);
            if (t > 300 && t < 305) keys.Press(sf::Keyboard::Escape);
            StepFrame(0.0f);
            if (stage == 0 && app->currentState == 1) stage = 1;
            if (stage == 1 && app->currentState == 0) stage = 2;
        }
        EXPECT_EQ(stage, 2) << "did not play and return to the menu";
    }
    std::string log = LogText();
    EXPECT_NE(log.find(std::string(c.errorLine) + c.result), std::string::npos) << log;
    if (!started) {
        EXPECT_EQ(log.find("State"), std::string::npos) << "a state started without the font";
    }

    Shutdown();
    delete app;
    app = nullptr;
    SetResourceTable(nullptr);
}

std::vector<BadAssetCase> Cases() {
    struct Asset {
        const char* name;
        int id;
        const char* errorLine;
        bool starts;
    } assets[] = {
        {"splash_picture", 120, "Add texture kelvatune.png: ", true},
        {"background_picture", 105, "Add texture background.png: ", true},
        {"player_sheet_picture", 104, "Add texture angrypunk.png: ", true},
        {"player_atlas", 103, "Add texture sheet angrypunk.png: ", true},
        {"explosion_atlas", 108, "Add texture sheet explosion.png: ", true},
        {"music", 113, "Loading sound music: ", true},
        {"window_icon", 121, "Add window icon vantrosk-64.png: ", true},
        {"font_descriptor", 110, "Add font font00: ", false},
        {"font_page", 111, "Add font font00: ", false},
    };
    const char* damageNames[] = {"missing", "empty", "corrupt"};
    static std::list<std::string> names;  // the cases keep pointers into these for the whole run
    std::vector<BadAssetCase> cases;
    for (const Asset& a : assets) {
        for (int d = Missing; d <= Corrupt; d++) {
            names.push_back(std::string(a.name) + "_" + damageNames[d]);
            // A descriptor is read leniently: garbage holds no glyph lines, so the font loads
            // without glyphs and the game runs with empty texts.
            bool garbageDescriptor = a.id == 110 && d == Corrupt;
            cases.push_back({names.back().c_str(), a.id, static_cast<Damage>(d), a.errorLine,
                             garbageDescriptor || a.starts, garbageDescriptor ? "OK.\n\n" : "Error!\n\n"});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Assets, BadAsset, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadAssetCase>& info) { return info.param.name; });
}  // namespace
