// Small pictures: the ammunition sheet (drinks, spare glasses and moustache), the explosion
// sheet and the ground shadow.
#include <cmath>

#include "art.h"
#include "atlas.h"
#include "paint.h"

namespace {
// Shared by the painters below, so one edit recolours every sprite that uses it: kCanRed and
// kMetal tie the whole can to the crushed one, and kLabel serves the bottles as well as both cans.
const Tone kGlass = MakeTone(0x8c4a1c);
const Tone kCanRed = MakeTone(0xc83a2c);
const Tone kCarton = MakeTone(0xd49a4e);
const Rgb kLabel = Hex(0xf0dca0);
const Rgb kMetal = Hex(0xd8d4cc);

// An upright bottle filling a cell of w x h with a little margin: neck, body, label, cap.
void UprightBottle(cairo_t* cr, double x, double top, double w, double h) {
    // The neck is painted first and reaches below bodyTop so that the body covers its lower end.
    // With h = 31 and top = 0 the body starts at 12.4 while the neck runs from 2 to 15.95, which
    // leaves no seam at the shoulder.
    double neckW = w * 0.36, bodyTop = top + h * 0.4;
    double cx = x + w / 2;
    CelShape(cr, [=](cairo_t* c) { RoundRectPath(c, cx - neckW / 2, top + 2, neckW, h * 0.45, 1); }, kGlass, 1.5,
             false);
    CelShape(cr, [=](cairo_t* c) { RoundRectPath(c, x + 1, bodyTop, w - 2, top + h - 1 - bodyTop, 2.5); }, kGlass,
             2.5);
    FlatShape(cr, [=](cairo_t* c) { cairo_rectangle(c, x + 1, bodyTop + h * 0.18, w - 2, h * 0.22); }, kLabel);
    FlatShape(cr, [=](cairo_t* c) { cairo_rectangle(c, cx - neckW / 2 - 0.5, top + 1, neckW + 1, 2.5); },
              Hex(0xf4c430));
}

// Coordinates are fixed for the 39 x 31 cell, so the size arguments are ignored. The bottles start
// at x = 3, 14.5 and 26 and end by 36, inside the carton's 1.5 to 37.5; painting the carton after
// them hides everything below y = 14.
void PaintSixPack(cairo_t* cr, int, int) {
    for (int i = 0; i < 3; i++) UprightBottle(cr, 3 + i * 11.5, 1, 10, 26);
    CelShape(cr, [](cairo_t* c) { PolyPath(c, {1.5, 14, 37.5, 14, 37.5, 30, 1.5, 30}); }, kCarton, 3);
    CelShape(cr, [](cairo_t* c) { PolyPath(c, {15, 14, 19.5, 4, 24, 14}); }, kCarton, 1.5, false);
    FlatShape(cr, [](cairo_t* c) { StarPath(c, 19.5, 22, 5, 2.4, 5, 0); }, Hex(0xd8402e));
}

void PaintBottle(cairo_t* cr, int w, int h) { UprightBottle(cr, 0.5, 0, w - 1, h); }

void PaintLyingBottle(cairo_t* cr, int w, int h) {
    // The upright bottle turned on its side, neck to the right.
    cairo_save(cr);
    // With this origin and a quarter turn, a point (x, y) lands at (w - y, 0.5 + x). The bottle's
    // top therefore meets the right edge and its height runs leftwards, which is why the cell's w
    // and h swap roles in the call.
    cairo_translate(cr, w, 0.5);
    cairo_rotate(cr, M_PI / 2);
    UprightBottle(cr, 0, 0, h - 1, w);
    cairo_restore(cr);
}

void PaintCan(cairo_t* cr, int w, int h) {
    CelShape(cr, [=](cairo_t* c) { RoundRectPath(c, 1, 2, w - 2, h - 3.5, 2.5); }, kCanRed, 3);
    // The label and its mark sit at fixed heights, unlike the body, which follows h; a different
    // cell height would need them moved by hand.
    FlatShape(cr, [=](cairo_t* c) { cairo_rectangle(c, 1, 11, w - 2, 8); }, kLabel);
    FlatShape(cr, [=](cairo_t* c) { EllipsePath(c, w / 2.0, 3, w / 2.0 - 1.2, 1.8); }, kMetal);
    SetColour(cr, kCanRed.shade);
    cairo_rectangle(cr, w / 2.0 - 1, 13, 2, 4);
    cairo_fill(cr);
}

void PaintCrushedCan(cairo_t* cr, int, int) {
    CelShape(cr, [](cairo_t* c) {
        PolyPath(c, {3, 16, 9, 12, 7, 6, 15, 9, 21, 4, 22, 13, 24, 20, 19, 23, 22, 29, 11, 28, 5, 30, 7, 23, 1.5, 22});
    }, kCanRed, 3);
    FlatShape(cr, [](cairo_t* c) { PolyPath(c, {5, 17, 12, 14, 20, 16, 18, 21, 8, 22}); }, kLabel);
    InkLine(cr, [](cairo_t* c) {
        cairo_move_to(c, 10, 8);
        cairo_line_to(c, 13, 14);
        // A second move_to starts a separate crease, so no line joins it to the first.
        cairo_move_to(c, 16, 22);
        cairo_line_to(c, 19, 27);
    }, 1.2);
    FlatShape(cr, [](cairo_t* c) { EllipsePath(c, 14, 7, 5, 1.8); }, kMetal);
}

void PaintGlasses(cairo_t* cr, int, int) {
    FlatShape(cr, [](cairo_t* c) {
        RoundRectPath(c, 2, 2, 14, 11, 3.5);
        RoundRectPath(c, 21, 2, 14, 11, 3.5);
    }, Hex(0xe8f4f0));
    InkLine(cr, [](cairo_t* c) {
        // The rims are inset half a unit from the lens fill. The bridge starts and ends on their
        // inner edges, 2.5 + 13 = 15.5 and 21.5, so moving a lens means moving the curve's ends
        // too.
        RoundRectPath(c, 2.5, 2.5, 13, 10, 3.5);
        RoundRectPath(c, 21.5, 2.5, 13, 10, 3.5);
        cairo_move_to(c, 15.5, 5);
        cairo_curve_to(c, 17, 3.5, 20, 3.5, 21.5, 5);
    }, 3);
    SetColour(cr, Hex(0xffffff), 0.9);
    cairo_rectangle(cr, 5, 5, 2, 4);
    cairo_rectangle(cr, 24, 5, 2, 4);
    cairo_fill(cr);
}

void PaintMoustache(cairo_t* cr, int, int) {
    // The outline is symmetrical about x = 15.5, the middle of the 31-wide cell. A point changed
    // on one side needs its partner at 31 - x changed as well.
    FlatShape(cr, [](cairo_t* c) {
        cairo_move_to(c, 15.5, 2.5);
        cairo_curve_to(c, 20, 0.5, 25, 2.5, 26.5, 4.5);
        cairo_curve_to(c, 28.5, 4, 29, 2, 28, 1.2);
        cairo_curve_to(c, 30.5, 1.5, 30.5, 7.5, 25.5, 7.5);
        cairo_curve_to(c, 21, 7.5, 18, 6.5, 15.5, 6);
        cairo_curve_to(c, 13, 6.5, 10, 7.5, 5.5, 7.5);
        cairo_curve_to(c, 0.5, 7.5, 0.5, 1.5, 3, 1.2);
        cairo_curve_to(c, 2, 2, 2.5, 4, 4.5, 4.5);
        cairo_curve_to(c, 6, 2.5, 11, 0.5, 15.5, 2.5);
        cairo_close_path(c);
    }, Hex(0x4a2c1c));
}

// Explosion stage 0..5: a glowing ball that grows, then breaks into dark red rings.
void PaintExplosion(cairo_t* cr, int w, int h, int stage) {
    double cx = w / 2.0, cy = h / 2.0;
    // One radius per stage, so stage must stay within 0..5. Stage 3 passes both the ball and the
    // ring tests below and shows the two together.
    const double radius[6] = {12, 17, 22, 26, 30, 33};
    double r = radius[stage];
    if (stage <= 2) {
        // A flickering flame crown round the young ball.
        auto burst = [=](cairo_t* c, double scale, double turn) {
            const int points = 12;
            for (int i = 0; i < points * 2; i++) {
                // Long and short flames alternate, mirrored across the centre.
                double reach = (i % 2 == 1) ? 1.0 : ((i / 2) % 3 == 0 ? 1.55 : 1.3);
                double a = turn + M_PI * i / points;
                double rr = r * reach * scale;
                if (i == 0)
                    cairo_move_to(c, cx + rr * std::cos(a), cy + rr * std::sin(a));
                else
                    cairo_line_to(c, cx + rr * std::cos(a), cy + rr * std::sin(a));
            }
            cairo_close_path(c);
        };
        // Only stage 2 is really shrunk: its longest flame would reach 22 * 1.55 = 34.1, but a
        // 62-wide cell allows 29.5, giving about 0.87. Stages 0 and 1 already fit and stay at 1.
        double fit = std::fmin(1.0, (w / 2.0 - 1.5) / (r * 1.55));  // keep the flames inside the frame
        FlatShape(cr, [=](cairo_t* c) { burst(c, fit, stage * 0.4); }, Hex(0xff8a24));
        SetColour(cr, Hex(0xffe060));
        burst(cr, 0.85 * fit, stage * 0.4);
        cairo_fill(cr);
    }
    if (stage <= 3) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        // Runs from 0 at stage 0 to 1 at stage 3, lowering green and blue in the inner stops so
        // the ball cools from pale yellow towards orange and red.
        double fade = stage / 3.0;
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.85 - fade * 0.4, 1);
        cairo_pattern_add_color_stop_rgba(glow, 0.45, 1, 0.85 - fade * 0.2, 0.2, 1);
        cairo_pattern_add_color_stop_rgba(glow, 0.8, 0.95, 0.4 - fade * 0.15, 0.08, 1);
        cairo_pattern_add_color_stop_rgba(glow, 1, 0.55, 0.08, 0.05, 1);
        cairo_set_source(cr, glow);
        EllipsePath(cr, cx, cy, r, r);
        cairo_fill(cr);
        // The context holds its own reference to the pattern while it is the source, so this only
        // gives up ours.
        cairo_pattern_destroy(glow);
        InkLine(cr, [=](cairo_t* c) { EllipsePath(c, cx, cy, r, r); }, 2.0, Hex(0x5a1010));
    }
    if (stage >= 3) {
        // Broken rings: arcs with gaps that widen as the blast fades.
        int rings = stage - 1;
        for (int k = 0; k < rings; k++) {
            // Rings step inwards by 7. Stage 3 pulls them in 4 more, to 22 and 15, so they lie
            // inside the ball's outline at 26; stage 5 has radii 33, 26, 19 and 12.
            double rr = r - k * 7 - (stage == 3 ? 4 : 0);
            if (rr < 4) break;
            double gap = 0.25 + (stage - 3) * 0.25 + k * 0.1;
            double width = stage == 5 ? 2.5 : 3.5;
            Rgb colour = Mix(Hex(0x8a1a12), Hex(0x4a0808), (stage - 3) / 2.0);
            cairo_save(cr);
            SetColour(cr, colour, stage == 5 ? 0.8 : 1.0);
            cairo_set_line_width(cr, width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int seg = 0; seg < 6; seg++) {
                double a0 = seg * M_PI / 3 + k * 0.5 + gap / 2;
                double a1 = (seg + 1) * M_PI / 3 + k * 0.5 - gap / 2;
                // Without a new sub-path cairo would draw a straight line from the end of the
                // previous arc to the start of this one.
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy, rr, a0, a1);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
}

SheetFrameArt Frame(const SheetRect& r, FramePainter paint) { return {r, std::move(paint)}; }


// The ammunition frames in sheet order, with their painters.
const SheetFrameArt& AmmoFrame(int index) {
    // Built on the first call and kept until exit, so returned references stay valid. The index is
    // not checked and must be 0..6. The help page picks drinks by position (0, 1 and 3), so
    // reordering the list changes its pictures.
    static const std::vector<SheetFrameArt> frames = {
        Frame({"bottle_6PACK_ammo.png", 0, 0, 39, 31}, PaintSixPack),
        Frame({"bottle_ammo.png", 39, 0, 13, 31}, PaintBottle),
        Frame({"bottle_broken_ammo.png", 0, 62, 31, 13}, PaintLyingBottle),
        Frame({"can_ammo.png", 0, 31, 14, 31}, PaintCan),
        Frame({"can_broken_ammo.png", 14, 31, 25, 31}, PaintCrushedCan),
        Frame({"enemy_glasses_ammo.png", 0, 75, 37, 16}, PaintGlasses),
        Frame({"enemy_moustache_ammo.png", 31, 62, 31, 9}, PaintMoustache),
    };
    return frames[index];
}
}  // namespace

void PaintAmmo(cairo_t* cr, int frame) {
    // Paints in cell coordinates from the context's current origin, ignoring the frame's place on
    // the sheet, so callers position and scale it themselves.
    const SheetFrameArt& art = AmmoFrame(frame);
    art.paint(cr, art.rect.w, art.rect.h);
}

void WriteAmmoSheet(const std::string& dir) {
    std::vector<SheetFrameArt> frames;
    // The count must follow the list in AmmoFrame, and the sheet size its rectangles: 62 is the
    // moustache's right edge (31 + 31), 91 the bottom of the glasses (75 + 16).
    for (int i = 0; i < 7; i++) frames.push_back(AmmoFrame(i));
    WriteSheet(dir, "ammo", 62, 91, frames);
}

void WriteExplosionSheet(const std::string& dir) {
    // Each x is the sum of the widths before it, and the last frame ends at 319 + 73 = 392, the
    // sheet width. Changing one width shifts all later offsets and the total.
    const int xs[6] = {0, 55, 113, 175, 244, 319};
    const int ws[6] = {55, 58, 62, 69, 75, 73};
    std::vector<SheetFrameArt> frames;
    for (int i = 0; i < 6; i++) {
        std::string name = "explosion" + std::to_string(i + 1) + ".png";
        // The stage is captured by value because the painter is stored and outlives this pass of
        // the loop. Names count from 1, stages from 0.
        frames.push_back(Frame({name, xs[i], 0, ws[i], 72}, [i](cairo_t* cr, int w, int h) { PaintExplosion(cr, w, h, i); }));
    }
    WriteSheet(dir, "explosion", 392, 72, frames);
}

void WriteShadow(const std::string& dir) {
    cairo_surface_t* surface = NewSurface(66, 15);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, 33, 7.5);
    // Scaling turns the unit circle and its gradient into a 64 x 14 ellipse, leaving a margin of 1
    // pixel at the sides and half a pixel above and below.
    cairo_scale(cr, 32, 7);
    cairo_pattern_t* soft = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(soft, 0, 0.1, 0.05, 0.03, 0.55);
    cairo_pattern_add_color_stop_rgba(soft, 0.6, 0.1, 0.05, 0.03, 0.4);
    // All three stops share one brown and only the opacity falls, reaching zero at the rim so the
    // shadow has no hard edge.
    cairo_pattern_add_color_stop_rgba(soft, 1, 0.1, 0.05, 0.03, 0);
    cairo_set_source(cr, soft);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(soft);
    cairo_destroy(cr);
    SavePng(surface, dir + "/shadow.png");
    cairo_surface_destroy(surface);
}
