// Drawing helpers: palette, cel-shaded outlined shapes, FreeType text through cairo, PNG output.
#include "paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Draws cartoon-style vector shapes and text on cairo contexts and writes the result as PNG. Path
// builders only append geometry; CelShape, FlatShape and InkLine take such geometry as a callback,
// clear the current path, run the callback, then paint and restore the context state. Text goes
// through UseFont first, because the measuring and label functions work with whatever font the
// context holds. Font faces are loaded on first use into a file-wide cache that ReleaseFonts
// empties. A failed font load or PNG write ends the program with status 1.
const Rgb kInk = Hex(0x2a1812);

Rgb Hex(unsigned value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate past them.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Tone MakeTone(unsigned base) {
    Rgb b = Hex(base);
    // The shade leans warm (towards a deep red-brown) rather than plain black.
    return {b, Mix(b, Hex(0x3a1010), 0.35), Mix(b, Hex(0xfff4dc), 0.45)};
}

// The callback runs three times, or four with highlight, so it must build the same path on each
// call. It must also append only: clearing the path inside it would drop the big rectangle that
// the shade step relies on.
void CelShape(cairo_t* cr, const PathFn& path, const Tone& tone, double shadeOffset, bool highlight) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    // With highlight on, the light tone covers the whole shape first, and the shifted base then
    // hides all but the rim.
    SetColour(cr, highlight ? tone.light : tone.base);
    cairo_paint(cr);
    if (highlight) {
        // Base shifted down-right leaves a thin light rim along the upper-left edge.
        cairo_save(cr);
        cairo_translate(cr, 1.8, 1.8);
        cairo_new_path(cr);
        path(cr);
        SetColour(cr, tone.base);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Everything outside the shape shifted up-left is the shade crescent at the lower right.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -2000, -2000, 4000, 4000);
    // Translating after the rectangle moves only the shape: the default offset of 3 shifts it 2.4
    // left and 3 up. The restore below undoes the shift but keeps the path, which cairo does not
    // save with the state.
    cairo_translate(cr, -shadeOffset * 0.8, -shadeOffset);
    path(cr);
    cairo_restore(cr);
    // Even-odd leaves the shifted shape as a hole in the rectangle, and the clip trims the rest to
    // the original outline.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColour(cr, tone.shade);
    cairo_fill(cr);
    // Drops the clip before the outline is stroked; otherwise the outer half of the ink line would
    // be cut off.
    cairo_restore(cr);

    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void FlatShape(cairo_t* cr, const PathFn& path, Rgb fill) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void InkLine(cairo_t* cr, const PathFn& path, double width, Rgb colour) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before the caller strokes keeps the pen unscaled, so the line width stays even
    // around the ellipse.
    cairo_restore(cr);
}

// cairo_arc draws a line from the current point to its start, so the four corner arcs produce the
// straight edges too. r should not exceed half of w or h, or the corners overlap.
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Takes a flat list of x, y pairs and needs at least one pair, since the first two values are read
// unconditionally. An odd trailing value is ignored.
void PolyPath(cairo_t* cr, std::initializer_list<double> xy) {
    const double* p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    for (int i = 0; i < points * 2; i++) {
        // Subtracting a quarter turn puts the first outer tip straight up when turn is 0. Five
        // points give ten vertices, 36 degrees apart, alternating outer and inner.
        double a = turn + M_PI * i / points - M_PI / 2;
        double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Two half circles joined by the lines cairo adds between arcs. From (0, 0) to (10, 0) with width
// 4, the first runs from (10, -2) through (12, 0) to (10, 2), the second returns through (-2, 0).
// Coinciding ends give a circle.
void CapsulePath(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    double angle = std::atan2(y1 - y0, x1 - x0);
    double r = width / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1, y1, r, angle - M_PI / 2, angle + M_PI / 2);
    cairo_arc(cr, x0, y0, r, angle + M_PI / 2, angle + 1.5 * M_PI);
    cairo_close_path(cr);
}

namespace {
FT_Library library = nullptr;
// Indexed by the FontId value, so a new font needs a larger size here, in ftFaces and in the
// ReleaseFonts loop.
cairo_font_face_t* faces[3] = {};
FT_Face ftFaces[3] = {};

const char* FontFile(FontId font) {
    switch (font) {
        case FontId::Sans: return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        case FontId::SansBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        case FontId::Display: return "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
    }
    return "";
}

cairo_font_face_t* Face(FontId font) {
    int index = static_cast<int>(font);
    if (faces[index]) return faces[index];
    if (!library && FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "FreeType would not start\n");
        std::exit(1);
    }
    if (FT_New_Face(library, FontFile(font), 0, &ftFaces[index]) != 0) {
        std::fprintf(stderr, "Font missing: %s\n", FontFile(font));
        std::exit(1);
    }
    faces[index] = cairo_ft_font_face_create_for_ft_face(ftFaces[index], 0);
    // cairo may hold the face past our last use, so it closes the FreeType face itself.
    static cairo_user_data_key_t key;
    // cairo identifies the entry by the address of key, which is why key is static.
    cairo_font_face_set_user_data(faces[index], &key, ftFaces[index],
                                  [](void* face) { FT_Done_Face(static_cast<FT_Face>(face)); });
    return faces[index];
}
}  // namespace

void UseFont(cairo_t* cr, FontId font, double size) {
    cairo_set_font_face(cr, Face(font));
    cairo_set_font_size(cr, size);
    // Fixed options so the output never depends on the desktop's font settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double TextAdvance(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The advance, unlike the ink width, counts trailing spaces.
    return e.x_advance;
}

void DrawLabel(cairo_t* cr, const std::string& text, double x, double y, double align, Rgb fill) {
    // align is the share of the advance lying left of x: at x 100, an advance of 50 with align 0.5
    // starts at 75.
    double left = std::round(x - TextAdvance(cr, text) * align);
    cairo_move_to(cr, left, std::round(y));
    SetColour(cr, fill);
    cairo_show_text(cr, text.c_str());
    // cairo_show_text leaves the current point after the text; clearing it keeps a following arc
    // from being joined to it.
    cairo_new_path(cr);
}

void DrawOutlinedLabel(cairo_t* cr, const std::string& text, double x, double y, double align, Rgb fill,
                       double outline, double shadow) {
    double left = std::round(x - TextAdvance(cr, text) * align);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke is centred on the glyph edge and the later fill covers its inner half, so
    // doubling the width leaves the requested outline visible.
    cairo_set_line_width(cr, outline * 2);
    if (shadow > 0) {
        cairo_move_to(cr, left + shadow, y + shadow);
        cairo_text_path(cr, text.c_str());
        SetColour(cr, kInk, 0.55);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, text.c_str());
    SetColour(cr, kInk);
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

cairo_surface_t* NewSurface(int w, int h) { return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h); }

void SavePng(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// Drops this cache's references; the callback set in Face closes each FreeType face once cairo
// lets go of it. Clearing the slots makes a repeated call harmless and lets Face load the fonts
// again.
void ReleaseFonts() {
    // The FreeType library itself stays open until exit: cairo may still cache faces of it.
    for (int i = 0; i < 3; i++) {
        if (faces[i]) cairo_font_face_destroy(faces[i]);
        faces[i] = nullptr;
        ftFaces[i] = nullptr;
    }
}
