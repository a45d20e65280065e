// Test fixtures for the asset loaders: resource tables made at test time and installed through
// the game's own lookup, and small pictures and sounds built in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "assets/embedded_resource.h"

using Bytes = std::vector<unsigned char>;

const ResourceType kPngType = {"PNG", 0};
const ResourceType kWaveType = {"WAVE", 0};
const ResourceType kRawType = {nullptr, 10};

// A resource table owned by the test. Install() makes the lookup read it; the destructor puts
// the game's own table back.
class FixtureResources {
public:
    ~FixtureResources();
    FixtureResources& Add(int id, ResourceType type, Bytes bytes);
    FixtureResources& Add(int id, ResourceType type, const std::string& text);
    void Install();

private:
    std::list<Bytes> blobs;  // stable storage for the entries' data pointers
    std::vector<EmbeddedResource> entries;
    ResourceTable table = {nullptr, 0};
};

Bytes TextBytes(const std::string& text);

// A w x h PNG, pixel colours from `colourAt(x, y)` as 0xRRGGBBAA, encoded by SFML.
Bytes PngBytes(int w, int h, const std::function<uint32_t(int, int)>& colourAt);
Bytes SolidPng(int w, int h, uint32_t rgba);
// The same picture encoded as a Windows bitmap, a format SFML also decodes.
Bytes SolidBmp(int w, int h, uint32_t rgba);

// `png` with its IHDR width and height replaced (the chunk's checksum is left as it was).
Bytes WithPngSize(Bytes png, uint32_t width, uint32_t height);

// WAV building blocks: a RIFF/WAVE file made of the given chunks, in the given order.
Bytes WavChunk(const char id[4], const Bytes& body, long declaredSize = -1);
// A chunk as the format writes it: a pad byte follows an odd-sized body.
Bytes PaddedChunk(const char id[4], const Bytes& body);
Bytes PcmFormatChunk(int channels, int sampleRate, int bitsPerSample);
Bytes Riff(const std::vector<Bytes>& chunks);
// Mono 8-bit PCM at 22050 samples per second, `samples` long, as a complete file.
Bytes PcmWav(int samples);

// Bytes of a file below tests/fixtures.
Bytes FixtureFile(const std::string& name);
