// The asset table: which resource holds each picture, atlas, the font and the music, and the
// name each asset's loading is logged under. Texture ids are the row indexes.
#include "assets/asset_table.h"

namespace {
const ResourceType kPng = {"PNG", 0};
const ResourceType kRawData = {nullptr, 10};
const ResourceType kNoAtlas = {nullptr, 0};
}  // namespace

const SoundAsset kSoundAsset = {"music", 113, {"WAVE", 0}};

const FontAsset kFontAsset = {"font00", 110, kRawData, 111, kPng};

const IconAsset kIconAsset = {"vantrosk-64.png", 121, kPng};

const TextureAsset kTextureAssets[kTextureAssetCount] = {
    {"kelvatune.png", 120, kPng, 0, kNoAtlas},    // 0 splash
    {"angrypunk.png", 104, kPng, 103, kRawData},  // 1 player sheet
    {"ammo.png", 102, kPng, 101, kRawData},       // 2 ammunition sheet
    {"background.png", 105, kPng, 0, kNoAtlas},   // 3 play-field background
    {"enemies.png", 107, kPng, 106, kRawData},    // 4 enemy sheet
    {"title0.png", 118, kPng, 0, kNoAtlas},       // 5 title
    {"title1.png", 119, kPng, 0, kNoAtlas},       // 6 title with caption
    {"story.png", 117, kPng, 0, kNoAtlas},        // 7 story page
    {"help.png", 112, kPng, 0, kNoAtlas},         // 8 help page
    {"shadow.png", 114, kPng, 0, kNoAtlas},       // 9 shadow
    {"soberguy.png", 116, kPng, 115, kRawData},   // 10 sober-character sheet
    {"explosion.png", 109, kPng, 108, kRawData},  // 11 explosion sheet
};
