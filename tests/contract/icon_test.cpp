// Contract of the committed icon set: every hicolor size is the same art at its size, the 16 and
// 32 px pictures are drawn on their pixel grid with the face readable, the Windows .ico holds 16,
// 32, 48 and 256 px images of the same pictures, and the window icon is the 64 px picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/sfml_compat.h"
#include "assets/asset_table.h"
#include "assets/picture.h"
#include "tests/contract/contract_support.h"
#include "tests/support/fixture_files.h"

namespace {
const unsigned kHicolorSizes[] = {16, 32, 48, 64, 128, 256};

std::string HicolorName(unsigned size) {
    return "icons/vantrosk-" + std::to_string(size) + ".png";
}

unsigned Read16(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}
unsigned Read32(const std::vector<unsigned char>& b, size_t at) {
    return Read16(b, at) | (Read16(b, at + 2) << 16);
}

// Square, transparent in the corners (a rounded badge) and opaque in the middle.
TEST(HicolorIcons, AreRoundedBadgesAtTheirSize) {
    for (unsigned size : kHicolorSizes) {
        sf::Image image;
        ASSERT_TRUE(LoadResourcePicture(HicolorName(size), &image)) << size;
        ASSERT_EQ(image.getSize(), sf::Vector2u(size, size));
        EXPECT_EQ(PixelAt(image, 0, 0).a, 0) << size;
        EXPECT_EQ(PixelAt(image, size - 1, size - 1).a, 0) << size;
        EXPECT_EQ(PixelAt(image, size / 2, size / 2).a, 255) << size;
    }
}

// Each size shows the 256 px art (the 16 and 32 px pictures redrawn pixel by pixel in its
// colours): sampled at the same spots, the colours agree.
TEST(HicolorIcons, ShowTheSameArtAtEverySize) {
    sf::Image big;
    ASSERT_TRUE(LoadResourcePicture(HicolorName(256), &big));
    for (unsigned size : {16u, 32u, 48u, 64u, 128u}) {
        sf::Image small;
        ASSERT_TRUE(LoadResourcePicture(HicolorName(size), &small));
        // The badge, the face and the mohawk, in design units of the 256 px picture.
        for (auto spot : {sf::Vector2u{40, 200}, sf::Vector2u{128, 150}, sf::Vector2u{128, 60}}) {
            sf::Color a = PixelAt(big, spot.x, spot.y);
            sf::Color b = PixelAt(small, spot.x * size / 256, spot.y * size / 256);
            EXPECT_NEAR(a.r, b.r, 60) << size << " at " << spot.x << "," << spot.y;
            EXPECT_NEAR(a.g, b.g, 60) << size << " at " << spot.x << "," << spot.y;
            EXPECT_NEAR(a.b, b.b, 60) << size << " at " << spot.x << "," << spot.y;
        }
    }
}

bool IsInk(sf::Color c) {
    return c.r < 80 && c.g < 80 && c.b < 80;
}
bool IsSkin(sf::Color c) {
    return std::abs(c.r - 0xf1) < 30 && std::abs(c.g - 0xb4) < 30 && std::abs(c.b - 0x89) < 30;
}
bool IsCrest(sf::Color c) {
    return c.g > c.r + 60 && c.g > c.b + 60;
}
bool IsTeeth(sf::Color c) {
    return c.r > 220 && c.g > 220 && c.b > 200;
}

// A panel shows the small icons at their own size: they are drawn on the pixel grid (every pixel
// opaque or transparent, a handful of colours, so no outline goes soft) and the face reads: ink
// eyes with skin between them, light teeth over the ink of the mouth, and the green crest.
TEST(HicolorIcons, SmallSizesAreDrawnOnThePixelGridWithAReadableFace) {
    struct Spot {
        const char* what;
        unsigned x, y;
        bool (*is)(sf::Color);
    };
    struct Case {
        unsigned size;
        std::vector<Spot> spots;
    };
    const Case cases[] = {
        {16,
         {{"left eye", 5, 8, IsInk},
          {"right eye", 10, 8, IsInk},
          {"between the eyes", 7, 8, IsSkin},
          {"teeth", 7, 10, IsTeeth},
          {"mouth", 7, 11, IsInk},
          {"crest", 7, 1, IsCrest}}},
        {32,
         {{"left eye", 11, 16, IsInk},
          {"right eye", 20, 16, IsInk},
          {"between the eyes", 15, 16, IsSkin},
          {"teeth", 15, 20, IsTeeth},
          {"mouth", 15, 21, IsInk},
          {"crest", 15, 4, IsCrest}}},
    };
    for (const Case& c : cases) {
        sf::Image image;
        ASSERT_TRUE(LoadResourcePicture(HicolorName(c.size), &image)) << c.size;
        ASSERT_EQ(image.getSize(), sf::Vector2u(c.size, c.size));
        std::set<unsigned> colours;
        int soft = 0;
        for (unsigned y = 0; y < c.size; y++) {
            for (unsigned x = 0; x < c.size; x++) {
                sf::Color p = PixelAt(image, x, y);
                if (p.a != 0 && p.a != 255) soft++;
                if (p.a == 255) colours.insert(p.r << 16 | p.g << 8 | p.b);
            }
        }
        EXPECT_EQ(soft, 0) << c.size << " px: pixels neither opaque nor transparent";
        EXPECT_LE(colours.size(), 16u) << c.size << " px: too many colours for a pixel drawing";
        for (const Spot& spot : c.spots) {
            sf::Color p = PixelAt(image, spot.x, spot.y);
            EXPECT_TRUE(p.a == 255 && spot.is(p))
                << c.size << " px, " << spot.what << " at " << spot.x << "," << spot.y << ": " << int(p.r)
                << " " << int(p.g) << " " << int(p.b) << " " << int(p.a);
        }
    }
}

TEST(WindowsIcon, HoldsTheFourSizesWindowsAsksFor) {
    std::vector<unsigned char> ico = ReadFileBytes(SourcePath("resources/vantrosk.ico"));
    ASSERT_GE(ico.size(), 6u + 4 * 16);
    EXPECT_EQ(Read16(ico, 0), 0u);
    EXPECT_EQ(Read16(ico, 2), 1u);  // an icon, not a cursor
    ASSERT_EQ(Read16(ico, 4), 4u);
    const unsigned sizes[] = {16, 32, 48, 256};
    for (int i = 0; i < 4; i++) {
        size_t entry = 6 + 16 * i;
        EXPECT_EQ(ico[entry] == 0 ? 256u : ico[entry], sizes[i]);
        EXPECT_EQ(Read16(ico, entry + 6), 32u) << sizes[i];
        size_t bytes = Read32(ico, entry + 8), offset = Read32(ico, entry + 12);
        ASSERT_LE(offset + bytes, ico.size()) << sizes[i];
        if (sizes[i] == 256) {
            // Stored as PNG: it decodes to the committed 256 px picture.
            sf::Image fromIco, committed;
            ASSERT_TRUE(fromIco.loadFromMemory(ico.data() + offset, bytes));
            ASSERT_TRUE(LoadResourcePicture(HicolorName(256), &committed));
            ASSERT_EQ(fromIco.getSize(), committed.getSize());
            EXPECT_EQ(PixelAt(fromIco, 128, 128), PixelAt(committed, 128, 128));
        } else {
            // A 32-bit bitmap whose height counts the colour and the mask rows.
            EXPECT_EQ(Read32(ico, offset), 40u);
            EXPECT_EQ(Read32(ico, offset + 4), sizes[i]);
            EXPECT_EQ(Read32(ico, offset + 8), sizes[i] * 2);
            EXPECT_EQ(bytes, 40 + sizes[i] * sizes[i] * 4 + ((sizes[i] + 31) / 32) * 4 * sizes[i]);
            // Bottom-up BGRA rows: the committed picture of that size, pixel for pixel.
            sf::Image committed;
            ASSERT_TRUE(LoadResourcePicture(HicolorName(sizes[i]), &committed));
            int differing = 0;
            for (unsigned y = 0; y < sizes[i]; y++) {
                for (unsigned x = 0; x < sizes[i]; x++) {
                    const unsigned char* bgra = &ico[offset + 40 + ((sizes[i] - 1 - y) * sizes[i] + x) * 4];
                    sf::Color want = PixelAt(committed, x, y);
                    if (want.a == 0) {
                        differing += bgra[3] != 0 ? 1 : 0;  // a transparent pixel's colour is free
                    } else {
                        differing += sf::Color(bgra[2], bgra[1], bgra[0], bgra[3]) != want ? 1 : 0;
                    }
                }
            }
            EXPECT_EQ(differing, 0) << sizes[i] << " px image differs from " << HicolorName(sizes[i]);
        }
    }
}

TEST(ScalableIcon, IsVectorArtWithoutEmbeddedBitmaps) {
    std::vector<unsigned char> svg = ReadFileBytes(SourcePath("resources/icons/vantrosk.svg"));
    std::string text(svg.begin(), svg.end());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("viewBox=\"0 0 256 256\""), std::string::npos);
    EXPECT_EQ(text.find("<image"), std::string::npos);
}

// The executable's window icon is the 64 px hicolor picture, byte for byte.
TEST(WindowIcon, IsTheEmbedded64PixelPicture) {
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    ASSERT_TRUE(LockEmbeddedResource(kIconAsset.pictureId, kIconAsset.pictureType, &data, &size));
    std::vector<unsigned char> committed = ReadFileBytes(SourcePath("resources/" + HicolorName(64)));
    EXPECT_EQ(std::vector<unsigned char>(data, data + size), committed);
    sf::Image image;
    ASSERT_TRUE(DecodePicture(kIconAsset.pictureId, kIconAsset.pictureType, &image));
    EXPECT_EQ(image.getSize(), sf::Vector2u(64, 64));
}
}  // namespace
