// Canonical WAV building. SFML 2.5.1's WAV reader walks chunks without pad bytes, divides by
// zero when "data" comes before "fmt ", and trusts a "data" size that runs past the end of the
// file; the canonical copy it gets has none of these.
#include "assets/wav_file.h"

#include <cstring>

namespace {
const unsigned long kRiffHeader = 12;  // "RIFF", size, "WAVE"
const unsigned long kChunkHeader = 8;  // four-byte id, four-byte little-endian size
const unsigned long kMinFormatSize = 16;

struct Chunk {
    const unsigned char* body;  // null while not found
    unsigned long size;
};

unsigned long ReadLittleEndian32(const unsigned char* p) {
    return static_cast<unsigned long>(p[0]) | (static_cast<unsigned long>(p[1]) << 8) |
           (static_cast<unsigned long>(p[2]) << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

void PutLittleEndian32(std::vector<unsigned char>& out, unsigned long value) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Writes a chunk with its body padded to an even size. The "fmt " chunk declares the padded
// size too: its readers skip what follows the fields they know.
void PutChunk(std::vector<unsigned char>& out, const char* id, const Chunk& chunk, bool declarePadded) {
    unsigned long pad = chunk.size % 2;
    out.insert(out.end(), id, id + 4);
    PutLittleEndian32(out, chunk.size + (declarePadded ? pad : 0));
    out.insert(out.end(), chunk.body, chunk.body + chunk.size);
    if (pad != 0) out.push_back(0);
}
}  // namespace

bool CanonicalWav(const unsigned char* data, unsigned long size, std::vector<unsigned char>* out) {
    if (data == nullptr || size < kRiffHeader) return false;
    if (memcmp(data, "RIFF", 4) != 0 || memcmp(data + 8, "WAVE", 4) != 0) return false;
    Chunk format = {nullptr, 0};
    Chunk samples = {nullptr, 0};
    unsigned long pos = kRiffHeader;
    while ((format.body == nullptr || samples.body == nullptr) && size - pos >= kChunkHeader) {
        const unsigned char* header = data + pos;
        unsigned long chunkSize = ReadLittleEndian32(header + 4);
        pos += kChunkHeader;
        if (chunkSize > size - pos) return false;
        if (memcmp(header, "fmt ", 4) == 0 && format.body == nullptr) {
            if (chunkSize < kMinFormatSize) return false;
            format = {data + pos, chunkSize};
        } else if (memcmp(header, "data", 4) == 0 && samples.body == nullptr) {
            samples = {data + pos, chunkSize};
        }
        pos += chunkSize;
        // The pad byte after an odd-sized chunk; a file may end without it.
        if (chunkSize % 2 != 0 && pos < size) pos++;
    }
    if (format.body == nullptr || samples.body == nullptr) return false;
    unsigned long long riffSize =
        4ull + kChunkHeader + format.size + format.size % 2 + kChunkHeader + samples.size + samples.size % 2;
    if (riffSize > 0xFFFFFFFFull) return false;
    std::vector<unsigned char> file;
    file.reserve(static_cast<size_t>(riffSize) + kChunkHeader);
    file.insert(file.end(), {'R', 'I', 'F', 'F'});
    PutLittleEndian32(file, static_cast<unsigned long>(riffSize));
    file.insert(file.end(), {'W', 'A', 'V', 'E'});
    PutChunk(file, "fmt ", format, true);
    PutChunk(file, "data", samples, false);
    out->swap(file);
    return true;
}

unsigned long CanonicalSampleCount(const std::vector<unsigned char>& wav) {
    // The canonical layout: RIFF header, "fmt " (its declared size is even), then "data".
    const unsigned long format = kRiffHeader + kChunkHeader;
    if (wav.size() < format + kMinFormatSize) return 0;
    unsigned long formatSize = ReadLittleEndian32(wav.data() + kRiffHeader + 4);
    unsigned long data = format + formatSize;
    if (wav.size() < data + kChunkHeader) return 0;
    unsigned bits = static_cast<unsigned>(wav[format + 14]) | (static_cast<unsigned>(wav[format + 15]) << 8);
    if (bits == 0 || bits % 8 != 0) return 0;
    return ReadLittleEndian32(wav.data() + data + 4) / (bits / 8);
}
