// Sprite sheets: frame layout, painting each frame in its own clipped cell, and the JSON atlas.
#include "atlas.h"

#include <cstdio>
#include <cstdlib>

#include "paint.h"

// Lays out named frames on a grid, paints them into one picture and describes their places in
// JSON. The rectangles from GridRects, or others made by the caller, are paired with painters and
// given to WriteSheet, which uses the same rectangle for painting and for the atlas, so the two
// agree. Nothing checks that frames fit the sheet or stay apart.
std::vector<SheetRect> GridRects(const std::vector<std::string>& names, int w, int h, int perRow) {
    std::vector<SheetRect> rects;
    for (size_t i = 0; i < names.size(); i++) {
        // With 90 x 90 frames, four to a row, index 5 gives column 1, row 1, so x = 90 and y = 90.
        // perRow must not be 0.
        int column = static_cast<int>(i) % perRow;
        int row = static_cast<int>(i) / perRow;
        rects.push_back({names[i], column * w, row * h, w, h});
    }
    return rects;
}

namespace {
// The name goes in unescaped, so it must hold no quotes or backslashes, and the whole entry must
// fit the 512-byte buffer. Frames are never trimmed, so the source size equals the frame size.
std::string RectJson(const SheetRect& r) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "\t{\n"
                  "\t\t\"filename\": \"%s\",\n"
                  "\t\t\"frame\": {\"x\":%d,\"y\":%d,\"w\":%d,\"h\":%d},\n"
                  "\t\t\"rotated\": false,\n"
                  "\t\t\"trimmed\": false,\n"
                  "\t\t\"spriteSourceSize\": {\"x\":0,\"y\":0,\"w\":%d,\"h\":%d},\n"
                  "\t\t\"sourceSize\": {\"w\":%d,\"h\":%d}\n"
                  "\t}",
                  r.name.c_str(), r.x, r.y, r.w, r.h, r.w, r.h, r.w, r.h);
    return text;
}

void WriteAtlas(const std::string& path, const std::string& image, int w, int h,
                const std::vector<SheetFrameArt>& frames) {
    std::string json = "{\"frames\": [\n";
    for (size_t i = 0; i < frames.size(); i++) {
        json += RectJson(frames[i].rect);
        // JSON allows no comma after the last element.
        json += (i + 1 < frames.size()) ? ",\n" : "\n";
    }
    char meta[512];
    std::snprintf(meta, sizeof meta,
                  "],\n\"meta\": {\n"
                  "\t\"app\": \"vantrosk_asset_generator\",\n"
                  "\t\"version\": \"1.0\",\n"
                  "\t\"image\": \"%s\",\n"
                  "\t\"format\": \"RGBA8888\",\n"
                  "\t\"size\": {\"w\":%d,\"h\":%d},\n"
                  "\t\"scale\": \"1\"\n"
                  "}\n}\n",
                  image.c_str(), w, h);
    json += meta;
    FILE* file = std::fopen(path.c_str(), "wb");
    // A failed write ends the whole generator with status 1.
    if (!file || std::fwrite(json.data(), 1, json.size(), file) != json.size()) {
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fclose(file);
}
}  // namespace

void WriteSheet(const std::string& dir, const std::string& base, int w, int h,
                const std::vector<SheetFrameArt>& frames) {
    cairo_surface_t* surface = NewSurface(w, h);
    cairo_t* cr = cairo_create(surface);
    for (const SheetFrameArt& frame : frames) {
        const SheetRect& r = frame.rect;
        // Save and restore undo the clip and the shift, which would otherwise add up from frame to
        // frame.
        cairo_save(cr);
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        // The clip is set in sheet coordinates, before the origin moves; after the translate, r.x
        // and r.y would count twice.
        cairo_clip(cr);
        cairo_translate(cr, r.x, r.y);
        frame.paint(cr, r.w, r.h);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    SavePng(surface, dir + "/" + base + ".png");
    cairo_surface_destroy(surface);
    // The image is named without its folder, so the atlas and PNG can move together.
    WriteAtlas(dir + "/" + base + ".json", base + ".png", w, h, frames);
}
