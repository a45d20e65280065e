// PNG pictures made by the tests: valid ones of every format written by the reference encoder
// (libpng), and hostile ones built with zlib (bombs, short data) that no encoder would write.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

using Bytes = std::vector<unsigned char>;

struct PngFormat {
    uint32_t width;
    uint32_t height;
    int bitDepth;
    int colourType;   // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced;  // Adam7
};

// A valid picture written by libpng. Pixel (x, y) is "on" when `on(x, y)`: every sample at its
// maximum (palette index 1, white); else every sample 0 (palette index 0, black).
Bytes EncodePng(const PngFormat& format, const std::function<bool(int, int)>& on);

// What a decoder gives for a pixel of EncodePng as 0xRRGGBBAA: on is opaque white, off is black,
// transparent for the formats with alpha.
uint32_t DecodedPixel(const PngFormat& format, bool on);

// `png` with its image data inflated, changed by `edit`, deflated again and written back as one
// IDAT chunk in place of the old ones.
Bytes WithImageData(const Bytes& png, const std::function<void(Bytes&)>& edit);

// `png` with one more chunk right after IHDR.
Bytes WithChunkAfterHeader(const Bytes& png, const char type[4], const Bytes& body);

// A picture whose IHDR declares `format` and whose one IDAT chunk holds `zlibData`.
Bytes RawPng(const PngFormat& format, const Bytes& zlibData);

// A zlib stream that inflates to `length` zero bytes, built without ever holding them.
Bytes ZlibZeros(uint64_t length);

// Image data that reads two ways. As a zlib stream it is `storedBlocks` stored blocks (at most
// 27) that inflate to exactly the filtered scanlines of a grey 8-bit 433-pixel-wide picture,
// `*rows` rows high. Read as raw deflate from its first byte, as a decoder does after a CgBI
// chunk, the same bytes are a bomb of about 63 MiB of zeros per stored block.
Bytes PolyglotImageData(int storedBlocks, uint32_t* rows);

// The picture around PolyglotImageData: IHDR, a CgBI chunk when `cgbi`, IDAT, IEND.
Bytes CgbiPolyglotPng(int storedBlocks, bool cgbi = true);
