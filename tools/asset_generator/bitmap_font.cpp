// The bitmap font: DejaVu Sans glyphs rendered with FreeType at 14 px onto one 256 x 256 page
// (white, coverage in alpha) and an AngelCode BMFont text descriptor with CR LF line ends.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "art.h"
#include "paint.h"

namespace {
const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPixelSize = 14;
constexpr int kLineHeight = 16;
constexpr int kBase = 13;
constexpr int kPage = 256;
// The heads-up display lays out its score line with spaces; a roomier space keeps the
// score clear of the Drunk-o-meter frame.
constexpr int kSpaceAdvance = 6;

struct GlyphArt {
    int id;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<unsigned char> coverage;  // width * height
};

std::vector<int> CharacterCodes() {
    std::vector<int> codes;
    for (int c = 32; c <= 126; c++) codes.push_back(c);
    for (int c = 160; c <= 255; c++) codes.push_back(c);
    return codes;
}

GlyphArt RenderGlyph(FT_Face face, int code) {
    // Latin-1 codes are the same numbers as Unicode code points.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        std::fprintf(stderr, "No glyph for code %d\n", code);
        std::exit(1);
    }
    FT_GlyphSlot slot = face->glyph;
    GlyphArt g;
    g.id = code;
    g.width = slot->bitmap.width;
    g.height = slot->bitmap.rows;
    g.xoffset = slot->bitmap_left;
    g.yoffset = kBase - slot->bitmap_top;
    g.xadvance = static_cast<int>(slot->advance.x >> 6);
    if (code == 32 || code == 160) g.xadvance = kSpaceAdvance;
    for (int row = 0; row < g.height; row++) {
        const unsigned char* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
        g.coverage.insert(g.coverage.end(), src, src + g.width);
    }
    return g;
}

// Shelf packing, left to right and top to bottom, one pixel of air round every glyph.
void Pack(std::vector<GlyphArt>& glyphs) {
    int x = 1, y = 1, shelf = 0;
    for (GlyphArt& g : glyphs) {
        if (x + g.width + 1 > kPage) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + 1;
        if (g.height > shelf) shelf = g.height;
        if (y + g.height + 1 > kPage) {
            std::fprintf(stderr, "Font page is full\n");
            std::exit(1);
        }
    }
}

void WritePage(const std::vector<GlyphArt>& glyphs, const std::string& path) {
    cairo_surface_t* surface = NewSurface(kPage, kPage);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (const GlyphArt& g : glyphs) {
        for (int row = 0; row < g.height; row++) {
            uint32_t* dst = reinterpret_cast<uint32_t*>(data + (g.y + row) * stride) + g.x;
            for (int col = 0; col < g.width; col++) {
                uint32_t a = g.coverage[row * g.width + col];
                // Premultiplied white: the PNG comes out as pure white with the coverage as alpha.
                dst[col] = (a << 24) | (a << 16) | (a << 8) | a;
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    SavePng(surface, path);
    cairo_surface_destroy(surface);
}

// Every value is followed by a space, because the game's reader takes a value up to the
// next space.
std::string Descriptor(const std::vector<GlyphArt>& glyphs) {
    char line[256];
    std::string text;
    std::snprintf(line, sizeof line,
                  "info face=\"DejaVu Sans\" size=%d bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 "
                  "aa=1 padding=0,0,0,0 spacing=1,1 \r\n",
                  kPixelSize);
    text += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 \r\n",
                  kLineHeight, kBase, kPage, kPage);
    text += line;
    text += "page id=0 file=\"font00_0.png\" \r\n";
    std::snprintf(line, sizeof line, "chars count=%zu \r\n", glyphs.size());
    text += line;
    for (const GlyphArt& g : glyphs) {
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15 \r\n",
                      g.id, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance);
        text += line;
    }
    return text;
}
}  // namespace

void WriteFont(const std::string& dir) {
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFontFile, 0, &face) != 0) {
        std::fprintf(stderr, "Cannot open %s\n", kFontFile);
        std::exit(1);
    }
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    std::vector<GlyphArt> glyphs;
    for (int code : CharacterCodes()) glyphs.push_back(RenderGlyph(face, code));
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    Pack(glyphs);
    WritePage(glyphs, dir + "/font00_0.png");
    std::string text = Descriptor(glyphs);
    std::string path = dir + "/font00.fnt";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fclose(file);
}
