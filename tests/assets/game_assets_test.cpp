// The game's own embedded assets through the real loaders: every asset loads and has the size
// and frame count that drawing relies on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "assets/asset_table.h"
#include "assets/font.h"
#include "assets/sound_bank.h"
#include "assets/texture_sheet.h"
#include "assets/texture_store.h"
#include "tests/support/fixture_files.h"
#include "tests/support/test_window.h"

namespace {
// Runs the asset loaders in a fixed order, font, then textures by id, then sounds, and builds the
// expected log alongside. Each row of the table picks the loader for its id and gives the size and
// frame count to find in the store afterwards.
struct TextureExpectation {
    int width, height;
    int frames;  // -1: a plain picture, loaded with AddTexture
};

// Indexed by texture id, so rows follow the order of kTextureAssets. A missing row would be
// zero-filled, and its 0 frames would select the sheet loader.
const TextureExpectation kExpected[kTextureAssetCount] = {
    {640, 480, -1}, {450, 180, 10}, {62, 91, 7},    {640, 480, -1}, {450, 180, 9}, {640, 480, -1},
    {640, 480, -1}, {640, 480, -1}, {640, 480, -1}, {66, 15, -1},   {270, 90, 3},  {392, 72, 6},
};

TEST(GameAssets, EveryAssetLoadsFromTheEmbeddedTable) {
    TestWindow();
    // The final 0 keeps a driver already set in the environment. This must come before LoadSounds,
    // since OpenAL reads its driver list once per process.
    setenv("ALSOFT_DRIVERS", "null", 0);
    SetResourceTable(nullptr);
    ResetLog();
    fontStore = CreateFontStore();
    textureStore = CreateTextureStore();

    EXPECT_TRUE(AddFont());
    std::string expectedLog = "Add font font00: OK.\n\n";
    for (int id = 0; id < kTextureAssetCount; id++) {
        const TextureExpectation& e = kExpected[id];
        std::string name = kTextureAssets[id].logName;
        expectedLog += "Add texture " + name + ": OK.\n\n";
        if (e.frames < 0) {
            EXPECT_TRUE(AddTexture(textureStore, id)) << id;
        } else {
            EXPECT_TRUE(AddTextureSheet(id)) << id;
            // A sheet logs two lines, the texture's first.
            expectedLog += "Add texture sheet " + name + ": OK.\n\n";
        }
        EXPECT_EQ(textureStore->width[id], e.width) << name;
        EXPECT_EQ(textureStore->height[id], e.height) << name;
        // Plain pictures keep a count of 0, not -1: id 0 expects 0, id 1 expects 10.
        EXPECT_EQ(textureStore->frames[id].count, e.frames < 0 ? 0 : e.frames) << name;
    }
    soundBank = LoadSounds();
    expectedLog += "Loading sound music: OK.\n\n";
    // Compares the whole log, so an extra, missing or reordered message fails.
    EXPECT_EQ(LogText(), expectedLog);
    EXPECT_GT(soundBank->buffers[0].getSampleCount(), 0u);
    EXPECT_GT(fontStore->lineHeight, 0);

    Destroy(soundBank);
    soundBank = nullptr;
    Destroy(textureStore);
    textureStore = nullptr;
    Destroy(fontStore);
    fontStore = nullptr;
}
}  // namespace
