// Drawing helpers shared by every picture of the asset generator: the palette, the cartoon
// fill-and-outline style, text through FreeType faces, and PNG output.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

struct Rgb {
    double r, g, b;
};

Rgb Hex(unsigned value);
Rgb Mix(Rgb a, Rgb b, double t);
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// A flat colour with its one shade and one highlight.
struct Tone {
    Rgb base, shade, light;
};
Tone MakeTone(unsigned base);

// The outline colour and width of every cartoon shape.
extern const Rgb kInk;
constexpr double kInkWidth = 2.0;

using PathFn = std::function<void(cairo_t*)>;

// Fills the shape with a cel look (shade crescent at the lower right, highlight rim at the
// upper left) and strokes its outline.
void CelShape(cairo_t* cr, const PathFn& path, const Tone& tone, double shadeOffset = 3.0,
              bool highlight = true);
// Fills the shape flat and strokes its outline.
void FlatShape(cairo_t* cr, const PathFn& path, Rgb fill);
// Strokes an open path as a round-capped ink line.
void InkLine(cairo_t* cr, const PathFn& path, double width = kInkWidth, Rgb colour = kInk);

// Path builders.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void PolyPath(cairo_t* cr, std::initializer_list<double> xy);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);

// A limb from (x0, y0) to (x1, y1): a capsule of the given width.
void CapsulePath(cairo_t* cr, double x0, double y0, double x1, double y1, double width);

// Text with a font file loaded through FreeType.
enum class FontId { Sans, SansBold, Display };
void UseFont(cairo_t* cr, FontId font, double size);
double TextAdvance(cairo_t* cr, const std::string& text);
// Draws text with its baseline at y; align 0 left, 0.5 centred, 1 right.
void DrawLabel(cairo_t* cr, const std::string& text, double x, double y, double align, Rgb fill);
// Text with a thick ink outline and a drop shadow, for titles and headings.
void DrawOutlinedLabel(cairo_t* cr, const std::string& text, double x, double y, double align, Rgb fill,
                       double outline, double shadow);

// A fresh transparent ARGB surface; the caller destroys it.
cairo_surface_t* NewSurface(int w, int h);
// Writes the surface as PNG; stops the program on failure.
void SavePng(cairo_surface_t* surface, const std::string& path);
void ReleaseFonts();
