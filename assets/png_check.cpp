// PNG check before decoding: walks the chunks and inflates the image data with zlib, counting
// bytes, so that a hostile header or a compressed bomb never reaches the decoder.
#include "assets/png_check.h"

#include <zlib.h>

#include <cstring>

namespace {
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const unsigned long kChunkFrame = 12;  // length, type and checksum around a chunk's body
const unsigned long kIhdrSize = 13;
const unsigned long kScratchBytes = 16384;

struct PngHeader {
    unsigned long width;
    unsigned long height;
    int bitDepth;
    int colourType;
    int interlace;  // 0 none, 1 Adam7
};

unsigned long ReadBigEndian32(const unsigned char* p) {
    return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
           (static_cast<unsigned long>(p[2]) << 8) | static_cast<unsigned long>(p[3]);
}

// Samples per pixel of a colour type with the given depth; 0 when the pair is not allowed.
int SamplesPerPixel(int colourType, int bitDepth) {
    bool eightOrSixteen = bitDepth == 8 || bitDepth == 16;
    switch (colourType) {
        case 0:  // grey
            return (bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || eightOrSixteen) ? 1 : 0;
        case 2:  // RGB
            return eightOrSixteen ? 3 : 0;
        case 3:  // palette index
            return (bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8) ? 1 : 0;
        case 4:  // grey and alpha
            return eightOrSixteen ? 2 : 0;
        case 6:  // RGBA
            return eightOrSixteen ? 4 : 0;
        default:
            return 0;
    }
}

// Filtered scanlines of a w x h pass: each row is a filter byte and its packed samples.
unsigned long long PassBytes(unsigned long long w, unsigned long long h, unsigned long long bitsPerPixel) {
    if (w == 0 || h == 0) return 0;
    return h * (1 + (w * bitsPerPixel + 7) / 8);
}

// Pixels of one side that an interlace pass starting at `start` with step `step` covers.
unsigned long long PassSide(unsigned long long side, unsigned long long start, unsigned long long step) {
    return side > start ? (side - start + step - 1) / step : 0;
}

bool ParseHeader(const unsigned char* data, unsigned long size, PngHeader* header) {
    if (data == nullptr || size < sizeof kPngSignature + kChunkFrame + kIhdrSize) return false;
    if (memcmp(data, kPngSignature, sizeof kPngSignature) != 0) return false;
    // The first chunk of every PNG is IHDR with a 13-byte body.
    const unsigned char* ihdr = data + sizeof kPngSignature;
    if (ReadBigEndian32(ihdr) != kIhdrSize || memcmp(ihdr + 4, "IHDR", 4) != 0) return false;
    const unsigned char* body = ihdr + 8;
    header->width = ReadBigEndian32(body);
    header->height = ReadBigEndian32(body + 4);
    header->bitDepth = body[8];
    header->colourType = body[9];
    header->interlace = body[12];
    // Compression and filter method 0 are the only ones defined.
    return body[10] == 0 && body[11] == 0 && header->interlace <= 1;
}

bool WithinBudget(const PngHeader& h) {
    if (h.width < 1 || h.width > kMaxPictureSide || h.height < 1 || h.height > kMaxPictureSide) return false;
    return PngPixelBufferBytes(h.width, h.height, h.bitDepth, h.interlace == 1) <= kMaxPictureBytes;
}

// Chunk types whose first letter is upper case are critical: a decoder that does not know one
// must refuse the file. The decoder behind the check knows one more than the format, Apple's
// CgBI, after which it reads the image data as raw deflate without the zlib frame that the
// count here reads, so the two would inflate different streams: CgBI is refused like any
// unknown one. IHDR comes only first, so a second one is refused as well.
bool KnownCritical(const unsigned char* type) {
    return memcmp(type, "PLTE", 4) == 0 || memcmp(type, "IDAT", 4) == 0 || memcmp(type, "IEND", 4) == 0;
}

bool IsCritical(const unsigned char* type) {
    return (type[0] & 0x20) == 0;
}

// Counts what the concatenated IDAT bodies inflate to, as one zlib stream.
struct DataCounter {
    z_stream stream;
    unsigned long long expected;
    bool ended;  // the zlib stream is complete
};

// Feeds one IDAT body. False as soon as the stream is broken or inflates past `expected`.
// Bytes after the end of the stream are ignored, as the decoder ignores them.
bool Feed(DataCounter* counter, const unsigned char* body, unsigned long length) {
    if (counter->ended) return true;
    unsigned char scratch[kScratchBytes];
    z_stream& s = counter->stream;
    s.next_in = const_cast<Bytef*>(body);
    s.avail_in = static_cast<uInt>(length);
    for (;;) {
        s.next_out = scratch;
        s.avail_out = sizeof scratch;
        int result = inflate(&s, Z_NO_FLUSH);
        if (s.total_out > counter->expected) return false;
        if (result == Z_STREAM_END) {
            counter->ended = true;
            return true;
        }
        if (result != Z_OK && result != Z_BUF_ERROR) return false;
        // Room left in the scratch buffer means inflate wants more input.
        if (s.avail_out != 0) return s.avail_in == 0;
    }
}

// Walks the chunks after IHDR up to IEND, feeding every IDAT body to the counter. False at a
// critical chunk the check does not know.
bool WalkChunks(const unsigned char* data, unsigned long size, DataCounter* counter) {
    unsigned long pos = sizeof kPngSignature + kChunkFrame + kIhdrSize;
    while (size - pos >= kChunkFrame) {
        const unsigned char* chunk = data + pos;
        unsigned long length = ReadBigEndian32(chunk);
        if (length > size - pos - kChunkFrame) return false;
        if (memcmp(chunk + 4, "IEND", 4) == 0) return true;
        if (IsCritical(chunk + 4) && !KnownCritical(chunk + 4)) return false;
        if (memcmp(chunk + 4, "IDAT", 4) == 0 && !Feed(counter, chunk + 8, length)) return false;
        pos += kChunkFrame + length;
    }
    return false;  // no IEND
}
}  // namespace

unsigned long long PngImageDataBytes(unsigned long width, unsigned long height, int bitDepth, int colourType,
                                     bool interlaced) {
    int samples = SamplesPerPixel(colourType, bitDepth);
    if (samples == 0) return 0;
    unsigned long long bits = static_cast<unsigned long long>(samples) * bitDepth;
    if (!interlaced) return PassBytes(width, height, bits);
    // Adam7: seven passes, each a start column and row and a column and row step.
    static const unsigned char kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    unsigned long long total = 0;
    for (const unsigned char* p : kPasses) {
        total += PassBytes(PassSide(width, p[0], p[2]), PassSide(height, p[1], p[3]), bits);
    }
    return total;
}

unsigned long long PngPixelBufferBytes(unsigned long width, unsigned long height, int bitDepth,
                                       bool interlaced) {
    unsigned long long sampleBytes = bitDepth == 16 ? 2 : 1;
    unsigned long long picture = static_cast<unsigned long long>(width) * height * 4 * sampleBytes;
    // An interlaced picture's passes are decoded into buffers of their own, which together are
    // as big as the picture they are copied into.
    return interlaced ? 2 * picture : picture;
}

bool PngAcceptable(const unsigned char* data, unsigned long size) {
    PngHeader header;
    if (!ParseHeader(data, size, &header) || !WithinBudget(header)) return false;
    DataCounter counter = {};
    counter.expected = PngImageDataBytes(header.width, header.height, header.bitDepth, header.colourType,
                                         header.interlace == 1);
    if (counter.expected == 0) return false;
    if (inflateInit(&counter.stream) != Z_OK) return false;
    bool walked = WalkChunks(data, size, &counter);
    bool exact = counter.ended && counter.stream.total_out == counter.expected;
    inflateEnd(&counter.stream);
    return walked && exact;
}
