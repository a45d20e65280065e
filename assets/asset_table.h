// AssetTable: the constant table that ties texture ids, the font and the music to resource ids
// and types, and gives each asset its log name.
#pragma once

#include "assets/embedded_resource.h"

struct SoundAsset {
    const char* logName;
    int resourceId;
    ResourceType resourceType;
};

struct FontAsset {
    const char* logName;
    int descriptorId;
    ResourceType descriptorType;
    int pageId;
    ResourceType pageType;
};

struct TextureAsset {
    const char* logName;
    int pictureId;
    ResourceType pictureType;
    int atlasId;             // 0 when the picture has no atlas
    ResourceType atlasType;  // {null, 0} when the picture has no atlas
};

// The picture the window shows as its icon (title bar, task bar, window switcher).
struct IconAsset {
    const char* logName;
    int pictureId;
    ResourceType pictureType;
};

const int kTextureAssetCount = 12;

extern const SoundAsset kSoundAsset;
extern const FontAsset kFontAsset;
extern const IconAsset kIconAsset;
extern const TextureAsset kTextureAssets[kTextureAssetCount];
