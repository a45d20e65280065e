// Fixture tables, pictures and sounds for the asset loader tests.
#include "tests/assets/asset_fixtures.h"

#include <unistd.h>

#include <SFML/Graphics/Image.hpp>
#include <cstdio>

#include "app/sfml_compat.h"
#include "tests/support/fixture_files.h"

// The body runs before the members are destroyed, so the lookup lets go of the table while the
// entries and blobs it points into still exist.
FixtureResources::~FixtureResources() {
    SetResourceTable(nullptr);
}

FixtureResources& FixtureResources::Add(int id, ResourceType type, Bytes bytes) {
    blobs.push_back(std::move(bytes));
    const Bytes& stored = blobs.back();
    // The entry points at the stored copy, not at the caller's bytes. A list never moves its
    // elements, so earlier entries stay valid as more are added.
    entries.push_back(EmbeddedResource{id, type, stored.data(), static_cast<unsigned long>(stored.size())});
    return *this;
}

FixtureResources& FixtureResources::Add(int id, ResourceType type, const std::string& text) {
    return Add(id, type, TextBytes(text));
}

// Call this after the last Add: the table takes the entries' address and count as they are now,
// and a later Add may move the vector's storage.
void FixtureResources::Install() {
    table = ResourceTable{entries.data(), static_cast<int>(entries.size())};
    SetResourceTable(&table);
}

Bytes TextBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

namespace {
// The extension selects the format SFML writes. The file lives briefly in the current folder,
// which must be writable, and is read back before it is removed.
Bytes EncodePicture(int w, int h, const std::function<uint32_t(int, int)>& colourAt, const char* extension) {
    sf::Image image;
    ImageFilled(&image, static_cast<unsigned>(w), static_cast<unsigned>(h), sf::Color::Black);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            SetPixelAt(&image, static_cast<unsigned>(x), static_cast<unsigned>(y), sf::Color(colourAt(x, y)));
        }
    }
    // SFML 2.5 encodes only to files; a per-process name keeps parallel runs apart.
    std::string path = "fixture_" + std::to_string(getpid()) + extension;
    SaveImage(image, path.c_str());
    Bytes bytes = ReadFileBytes(path);
    std::remove(path.c_str());
    return bytes;
}
}  // namespace

Bytes PngBytes(int w, int h, const std::function<uint32_t(int, int)>& colourAt) {
    return EncodePicture(w, h, colourAt, ".png");
}

Bytes SolidBmp(int w, int h, uint32_t rgba) {
    return EncodePicture(
        w, h, [rgba](int, int) { return rgba; }, ".bmp");
}

Bytes SolidPng(int w, int h, uint32_t rgba) {
    return PngBytes(w, h, [rgba](int, int) { return rgba; });
}

// Works on its own copy of a PNG of at least 24 bytes. Signature, chunk length and type fill bytes
// 0 to 15, so width starts at 16 and height at 20, high byte first: 258 becomes 0, 0, 1, 2.
Bytes WithPngSize(Bytes png, uint32_t width, uint32_t height) {
    for (int i = 0; i < 4; i++) {
        png[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    return png;
}

namespace {
// Low byte first, dropping bits above the count: 22050 (0x5622) in four bytes is 22 56 00 00.
void PutLittleEndian(Bytes& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
}  // namespace

Bytes WavChunk(const char id[4], const Bytes& body, long declaredSize) {
    Bytes chunk(id, id + 4);
    // A negative size means the body's true length; any other value is written unchanged, so a
    // test can declare more or less than follows.
    PutLittleEndian(chunk, static_cast<uint32_t>(declaredSize < 0 ? body.size() : declaredSize), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

Bytes PaddedChunk(const char id[4], const Bytes& body) {
    Bytes chunk = WavChunk(id, body);
    // The pad is not counted in the declared size: a 3-byte body declares 3 but the chunk takes 12
    // bytes.
    if (body.size() % 2 != 0) chunk.push_back(0);
    return chunk;
}

Bytes PcmFormatChunk(int channels, int sampleRate, int bitsPerSample) {
    Bytes body;
    // Bytes per sample frame: 2 channels at 16 bits give 4.
    int blockAlign = channels * bitsPerSample / 8;
    PutLittleEndian(body, 1, 2);  // PCM
    PutLittleEndian(body, static_cast<uint32_t>(channels), 2);
    PutLittleEndian(body, static_cast<uint32_t>(sampleRate), 4);
    PutLittleEndian(body, static_cast<uint32_t>(sampleRate * blockAlign), 4);
    PutLittleEndian(body, static_cast<uint32_t>(blockAlign), 2);
    PutLittleEndian(body, static_cast<uint32_t>(bitsPerSample), 2);
    return WavChunk("fmt ", body);
}

Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes file = {'R', 'I', 'F', 'F'};
    // Counts "WAVE" and the chunks but not the 8 bytes before them: PcmWav(4) declares 4 + 24 + 12
    // = 40 in a 48-byte file.
    PutLittleEndian(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes PcmWav(int samples) {
    Bytes pcm;
    // Unsigned 8-bit samples are silent at 128, so these swing 32 either way.
    for (int i = 0; i < samples; i++) pcm.push_back(static_cast<unsigned char>(i % 2 == 0 ? 96 : 160));
    return Riff({PcmFormatChunk(1, 22050, 8), WavChunk("data", pcm)});
}

Bytes FixtureFile(const std::string& name) {
    return ReadFileBytes(SourcePath("tests/fixtures/" + name));
}
