// The picture check before decoding, against pictures written by libpng in every colour type
// and bit depth the format allows, plain and Adam7-interlaced: the size the check expects is
// the size the encoder wrote, such pictures decode pixel for pixel, and one byte more or less
// of image data is refused.
#include "assets/picture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <SFML/Graphics/Image.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "app/sfml_compat.h"
#include "assets/png_check.h"
#include "tests/assets/asset_fixtures.h"
#include "tests/support/png_builder.h"

namespace {
struct FormatCase {
    std::string name;
    PngFormat format;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<FormatCase> EveryFormat() {
    struct Allowed {
        int colourType;
        std::vector<int> depths;
    } allowed[] = {{0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    // 13 x 11 leaves every Adam7 pass partly filled; 3 x 1 leaves four passes empty.
    const uint32_t sizes[][2] = {{13, 11}, {3, 1}};
    std::vector<FormatCase> cases;
    for (const Allowed& a : allowed) {
        for (int depth : a.depths) {
            for (bool interlaced : {false, true}) {
                for (const auto& size : sizes) {
                    std::string name = "type" + std::to_string(a.colourType) + "_depth" +
                                       std::to_string(depth) + "_" + std::to_string(size[0]) + "x" +
                                       std::to_string(size[1]) + (interlaced ? "_adam7" : "");
                    cases.push_back({name, {size[0], size[1], depth, a.colourType, interlaced}});
                }
            }
        }
    }
    return cases;
}

bool Pattern(int x, int y) {
    return (x + 2 * y) % 3 == 0;
}

// DecodePicture on `png` as the shadow picture.
bool Decode(const Bytes& png, sf::Image* image) {
    FixtureResources fixtures;
    fixtures.Add(114, kPngType, png);
    fixtures.Install();
    return DecodePicture(114, kPngType, image);
}

class PngFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PngFormats, EncoderOutputIsAcceptedAndDecodes) {
    const PngFormat& f = GetParam().format;
    Bytes png = EncodePng(f, Pattern);
    ASSERT_FALSE(png.empty());
    size_t written = 0;
    WithImageData(png, [&written](Bytes& data) { written = data.size(); });
    EXPECT_EQ(PngImageDataBytes(f.width, f.height, f.bitDepth, f.colourType, f.interlaced), written);
    EXPECT_TRUE(PngAcceptable(png.data(), png.size()));

    sf::Image image;
    ASSERT_TRUE(Decode(png, &image));
    ASSERT_EQ(image.getSize(), sf::Vector2u(f.width, f.height));
    for (uint32_t y = 0; y < f.height; y++) {
        for (uint32_t x = 0; x < f.width; x++) {
            uint32_t want = DecodedPixel(f, Pattern(static_cast<int>(x), static_cast<int>(y)));
            ASSERT_EQ(PixelAt(image, x, y).toInteger(), want) << "pixel " << x << ", " << y;
        }
    }
}

TEST_P(PngFormats, OneByteMoreOrLessImageDataIsRefused) {
    Bytes png = EncodePng(GetParam().format, Pattern);
    ASSERT_FALSE(png.empty());
    Bytes longer = WithImageData(png, [](Bytes& data) { data.push_back(0); });
    Bytes shorter = WithImageData(png, [](Bytes& data) { data.pop_back(); });
    sf::Image image;
    EXPECT_FALSE(Decode(longer, &image)) << "one byte more";
    EXPECT_FALSE(Decode(shorter, &image)) << "one byte less";
}

INSTANTIATE_TEST_SUITE_P(Allowed, PngFormats, ::testing::ValuesIn(EveryFormat()),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// Pairs the format forbids, and methods it does not define, are refused at the header.
TEST(PngHeader, FormatsOutsideTheStandardAreRefused) {
    EXPECT_EQ(PngImageDataBytes(4, 4, 4, 2, false), 0u);   // RGB at 4 bits
    EXPECT_EQ(PngImageDataBytes(4, 4, 16, 3, false), 0u);  // palette at 16 bits
    EXPECT_EQ(PngImageDataBytes(4, 4, 8, 1, false), 0u);   // colour type 1
    EXPECT_EQ(PngImageDataBytes(4, 4, 3, 0, false), 0u);   // grey at 3 bits
    Bytes png = EncodePng({4, 4, 8, 6, false}, Pattern);
    for (size_t at : {size_t(26), size_t(27), size_t(28)}) {  // compression, filter, interlace
        Bytes bad = png;
        bad[at] = 2;
        EXPECT_FALSE(PngAcceptable(bad.data(), bad.size())) << "IHDR byte " << at;
    }
}

// A decoder must refuse a critical chunk (first letter upper case) that it does not know; the
// ancillary ones it may skip. IHDR comes only first.
TEST(PngChunks, UnknownCriticalChunksAreRefused) {
    Bytes png = EncodePng({4, 4, 8, 6, false}, Pattern);
    ASSERT_TRUE(PngAcceptable(png.data(), png.size()));
    struct Case {
        const char* type;
        bool accepted;
    } cases[] = {{"CgBI", false}, {"ABCD", false}, {"IHDR", false}, {"Zz9q", false},
                 {"cgBI", true},  {"teXt", true},  {"zzZz", true}};
    for (const Case& c : cases) {
        Bytes withChunk = WithChunkAfterHeader(png, c.type, Bytes{0x50, 0x00, 0x20, 0x02});
        EXPECT_EQ(PngAcceptable(withChunk.data(), withChunk.size()), c.accepted) << c.type;
    }
}

// Bytes the data inflates to as raw deflate, counted in a scratch buffer.
unsigned long long RawInflatedBytes(const Bytes& data) {
    z_stream s = {};
    inflateInit2(&s, -15);
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    unsigned char scratch[65536];
    int result = Z_OK;
    while (result == Z_OK) {
        s.next_out = scratch;
        s.avail_out = sizeof scratch;
        result = inflate(&s, Z_NO_FLUSH);
    }
    unsigned long long total = s.total_out;
    inflateEnd(&s);
    return result == Z_STREAM_END ? total : 0;
}

// After a CgBI chunk the decoder reads the image data as raw deflate. The polyglot's data is an
// exact zlib stream to the check and a bomb read raw; without its CgBI chunk the picture passes
// the check, so only the chunk can refuse it.
TEST(PngChunks, CgbiPolyglotIsRefused) {
    uint32_t rows = 0;
    Bytes data = PolyglotImageData(1, &rows);
    EXPECT_EQ(rows, 151u);
    EXPECT_GT(RawInflatedBytes(data), 60ull << 20);

    Bytes plain = CgbiPolyglotPng(1, false);
    EXPECT_TRUE(PngAcceptable(plain.data(), plain.size()));
    Bytes cgbi = CgbiPolyglotPng(1);
    EXPECT_FALSE(PngAcceptable(cgbi.data(), cgbi.size()));
    // The committed fixture, a seed of the picture fuzzer, is this picture; when they differ,
    // the picture is written to the test's folder to be copied over the fixture.
    if (FixtureFile("cgbi_polyglot.png") != cgbi) {
        ADD_FAILURE()
            << "tests/fixtures/cgbi_polyglot.png is not CgbiPolyglotPng(1); see cgbi_polyglot.png here";
        FILE* f = fopen("cgbi_polyglot.png", "wb");
        if (f != nullptr) {
            fwrite(cgbi.data(), 1, cgbi.size(), f);
            fclose(f);
        }
    }
}

// An interlaced picture costs the decoder its pixel buffer twice over: the budget counts that.
TEST(PngBudget, InterlacedPicturesCountTwice) {
    EXPECT_EQ(PngPixelBufferBytes(100, 10, 8, false), 4000u);
    EXPECT_EQ(PngPixelBufferBytes(100, 10, 8, true), 8000u);
    EXPECT_EQ(PngPixelBufferBytes(100, 10, 16, true), 16000u);
    struct Case {
        uint32_t side;
        bool interlaced;
        bool accepted;
    } cases[] = {{2896, true, true}, {2897, true, false}, {4096, false, true}};
    for (const Case& c : cases) {
        PngFormat f = {c.side, c.side, 8, 6, c.interlaced};
        Bytes png = RawPng(f, ZlibZeros(PngImageDataBytes(f.width, f.height, 8, 6, f.interlaced)));
        EXPECT_EQ(PngAcceptable(png.data(), png.size()), c.accepted)
            << c.side << (c.interlaced ? " Adam7" : "");
    }
}
}  // namespace
