// The game's icon: the punk's scowling head on a brick-red badge. Written as the hicolor PNGs
// (16 to 256 px, one of which the game embeds as its window icon), a scalable SVG and the
// Windows .ico (16, 32, 48 and 256 px). The 16 and 32 px pictures are drawn pixel by pixel.
#include <cairo-svg.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "art.h"
#include "paint.h"

namespace {
constexpr double kDesign = 256;  // the icon is drawn in a 256 x 256 design space

// The badge with its wall of bricks, then the bust scaled up so the head fills it.
void PaintIcon(cairo_t* cr) {
    auto badge = [](cairo_t* c) { RoundRectPath(c, 14, 14, 228, 228, 46); };
    cairo_save(cr);
    cairo_new_path(cr);
    badge(cr);
    cairo_clip(cr);
    CelShape(cr, badge, MakeTone(0x9c3b26), 10);
    // Mortar lines, offset every other row like the title page's wall.
    SetColour(cr, Hex(0x5a1e12), 0.35);
    cairo_set_line_width(cr, 3);
    for (int row = 0; row < 8; row++) {
        double y = 14 + row * 32;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kDesign, y);
        for (double x = (row % 2) * 32 - 32; x < kDesign; x += 64) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 32);
        }
    }
    cairo_stroke(cr);
    // The bust: the cell point (45, 28) lands at the badge's middle, a little low.
    cairo_translate(cr, 128, 140);
    cairo_scale(cr, 4.4, 4.4);
    cairo_translate(cr, -45, -28);
    PaintPunkBust(cr);
    cairo_restore(cr);
    // The badge's own outline over the clipped bust.
    cairo_new_path(cr);
    badge(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

// The big drawing shrunk to 16 or 32 px loses the eyes and the mouth and blurs the outline, so
// these two sizes are drawn pixel by pixel in the same colours: the badge with a one-pixel ink
// outline, the green crest, the scowl, the gritted teeth and the jacket. Light comes from the
// upper left, as in the big drawing. Letters stand for the colours of PixelColour.
const char* const kIcon16[16] = {
    "...KKKKKKKKKK...",
    ".KKRRRRGGRRRRKK.",
    ".KRGRRRGGRRRgRK.",
    "KRRGGRGGGGRggRRK",
    "KRRKGGGGGGggKRRK",
    "KRRKGGGGGgggKRRK",
    "KRRKSSSSSSSSKRRK",
    "KRSKKKSSSSKKKSRK",
    "KRSKSKKSSKKSKSRK",
    "KRRKSSSSSSSSKRRK",
    "KRRKSKWWWWKSKRRK",
    "KRRKSSKKKKSSKRRK",
    "KRRRKSSSSSSKRRRK",
    "KRKJJKKTTKKJJKRK",
    ".KJJJJJJJJJJJJK.",
    "...KKKKKKKKKK...",
};
const char* const kIcon32[32] = {
    "................................",
    "......KKKKKKKKKKKKKKKKKKKK......",
    "....KKRRRRRRrRRKKRRRrRRRRRKK....",
    "...KrRRRRRRRrRKLGKRRrRRRRRRRK...",
    "..KRrRRRRRKRrRKGGKRRrKRRRRRRrK..",
    "..KRrRRRRRKGKKLGGGKKgKRRRRRRrK..",
    ".KrrrrKrrKLGGKGGGGKgggKrrKrrrrK.",
    ".KRRRRKGKKGGGKGGGGKgggKKgKRRRRK.",
    ".KRRRRKLGGGGGGGGGGGggggggKRRRRK.",
    ".KRRRRRKGGGGGGGGGGGgggggKRRRRRK.",
    ".KrrrrrrKKKGGGGGGGGggKKKrrrrrrK.",
    ".KRRrRRRKSSSggggggggSSSKRRRRrRK.",
    ".KRRrRRRKSSSSSSSSSSSSSSKRRRRrRK.",
    ".KRRrRRRKSSSSSSSSSSSSSSKRRRRrRK.",
    ".KrrrrrrKSKKSSSSSSSSKKSKrrrrrrK.",
    ".KRRRRRKKSSKKKSSSSKKKSSKKRRRRRK.",
    ".KRRRRKsKSSKKSSSSSSKKSSKsKRRRRK.",
    ".KRRRRKsKSSKKSSSSSSKKSSKsKRRRRK.",
    ".KrrrrKYKSSSSSSSSSSSSSSKsKrrrrK.",
    ".KRRrRRKKSSSKKKKKKKKSSSKKRRRrRK.",
    ".KRRrRRRKSSSKWWWWWWKSSSKRRRRrRK.",
    ".KRRrRRRKSSSKKKKKKKKSSSKRRRRrRK.",
    ".KrrrrrrrKSSSSSSSSSSSSKrrrrrrrK.",
    ".KRRRRRRrRKKKKKKKKKKKKRRrRRRRRK.",
    ".KRRRRRRKKJJKTTTTTTKJJKKrRRRRRK.",
    ".KRRRRRKJjJjJJKTTKJJjJjJKRRRRRK.",
    "..KrrrrKJJJJJJJKKJJJJJJJKrrrrK..",
    "..KRrRRKJJJJJJJJJJJJJJJJKRRRrK..",
    "...KrRRKJJJJJJJXXJJJJJJJKRRRK...",
    "....KKRKJJJJJJJJJJJJJJJJKRKK....",
    "......KKKKKKKKKKKKKKKKKKKK......",
    "................................",
};

// The colour of one letter of the pixel drawings, false for a letter that has none.
bool PixelColour(char letter, Rgb* colour) {
    struct Entry {
        char letter;
        Rgb colour;
    };
    static const Entry palette[] = {
        {'K', kInk},
        {'R', Hex(0x9c3b26)},                            // brick
        {'r', Mix(Hex(0x9c3b26), Hex(0x5a1e12), 0.35)},  // mortar
        {'G', Hex(0x62d04a)},                            // the crest, its shade and its light
        {'g', MakeTone(0x62d04a).shade},
        {'L', MakeTone(0x62d04a).light},
        {'S', Hex(0xf1b489)},  // skin, and the ears in its shade
        {'s', MakeTone(0xf1b489).shade},
        {'W', Hex(0xfff8e8)},  // teeth
        {'T', Hex(0xeee3cc)},  // t-shirt
        {'J', Hex(0x463636)},  // leather jacket
        {'j', Hex(0xd8d0c8)},  // studs
        {'X', Hex(0xd8402e)},  // the star on the shirt
        {'Y', Hex(0xf4c430)},  // earring
    };
    for (const Entry& e : palette) {
        if (e.letter != letter) continue;
        *colour = e.colour;
        return true;
    }
    return false;
}

uint32_t Channel(double v) {
    return static_cast<uint32_t>(v * 255.0 + 0.5);
}

// Fills a size x size surface from a pixel drawing: '.' is transparent, every other letter an
// opaque colour. A drawing of the wrong shape or with an unknown letter stops the program.
cairo_surface_t* RenderPixelIcon(const char* const* rows, int size) {
    cairo_surface_t* surface = NewSurface(size, size);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; y++) {
        if (std::strlen(rows[y]) != static_cast<size_t>(size)) {
            std::fprintf(stderr, "Icon %d px: row %d is not %d pixels long\n", size, y, size);
            std::exit(1);
        }
        for (int x = 0; x < size; x++) {
            uint32_t argb = 0;  // transparent
            Rgb c;
            if (PixelColour(rows[y][x], &c)) {
                argb = 0xff000000u | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
            } else if (rows[y][x] != '.') {
                std::fprintf(stderr, "Icon %d px: unknown colour '%c' at %d,%d\n", size, rows[y][x], x, y);
                std::exit(1);
            }
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = argb;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* RenderIcon(int size) {
    if (size == 16) return RenderPixelIcon(kIcon16, 16);
    if (size == 32) return RenderPixelIcon(kIcon32, 32);
    cairo_surface_t* surface = NewSurface(size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / kDesign, size / kDesign);
    PaintIcon(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

void WriteSvg(const std::string& path) {
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kDesign, kDesign);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    PaintIcon(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        std::exit(1);
    }
    cairo_surface_destroy(surface);
}

void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

void Put32(std::vector<unsigned char>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

std::vector<unsigned char> PngBytes(cairo_surface_t* surface) {
    std::vector<unsigned char> bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

// A classic .ico image: BITMAPINFOHEADER, bottom-up straight-alpha BGRA rows, then the 1-bit
// AND mask (all zero: the alpha channel decides).
std::vector<unsigned char> DibBytes(cairo_surface_t* surface, int size) {
    std::vector<unsigned char> out;
    Put32(out, 40);
    Put32(out, size);
    Put32(out, size * 2);  // the height counts the colour rows and the mask rows
    Put16(out, 1);
    Put16(out, 32);
    for (int i = 0; i < 6; i++) Put32(out, 0);  // BI_RGB, image size, resolution, palette
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = size - 1; y >= 0; y--) {
        for (int x = 0; x < size; x++) {
            uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            unsigned a = argb >> 24;
            for (int shift : {0, 8, 16}) {  // blue, green, red; cairo keeps them premultiplied
                unsigned c = (argb >> shift) & 0xff;
                out.push_back(a == 0 ? 0 : static_cast<unsigned char>((c * 255 + a / 2) / a));
            }
            out.push_back(a);
        }
    }
    int maskRow = ((size + 31) / 32) * 4;
    out.insert(out.end(), static_cast<size_t>(maskRow * size), 0);
    return out;
}

void WriteIco(const std::string& path) {
    const int sizes[] = {16, 32, 48, 256};
    std::vector<std::vector<unsigned char>> images;
    for (int size : sizes) {
        cairo_surface_t* surface = RenderIcon(size);
        // The 256 px image goes in as PNG, as Windows expects; the small ones as bitmaps.
        images.push_back(size == 256 ? PngBytes(surface) : DibBytes(surface, size));
        cairo_surface_destroy(surface);
    }
    std::vector<unsigned char> out;
    Put16(out, 0);
    Put16(out, 1);  // icon
    Put16(out, static_cast<unsigned>(images.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); i++) {
        out.push_back(sizes[i] == 256 ? 0 : sizes[i]);  // 0 stands for 256
        out.push_back(sizes[i] == 256 ? 0 : sizes[i]);
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, 1);  // colour planes
        Put16(out, 32);  // bits per pixel
        Put32(out, static_cast<uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        std::exit(1);
    }
}
}  // namespace

void WriteIcons(const std::string& dir) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        cairo_surface_t* surface = RenderIcon(size);
        SavePng(surface, dir + "/icons/vantrosk-" + std::to_string(size) + ".png");
        cairo_surface_destroy(surface);
    }
    WriteSvg(dir + "/icons/vantrosk.svg");
    WriteIco(dir + "/vantrosk.ico");
}
