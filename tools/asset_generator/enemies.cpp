// The enemy sheet: the evil takeaway coffee cup (kind 0) whose eyes look where it goes, and the
// walking hipster broccoli (kind 1). Both stand on y 83 of their 90 x 90 cells.
#include <cmath>

#include "art.h"
#include "atlas.h"
#include "paint.h"

namespace {
// Draws nine enemy pictures, each chosen by a frame number, and writes them as one sheet.
// WriteEnemySheet stores a small function per cell that calls PaintEnemy with its index, and
// PaintEnemy picks the cup with a given gaze, a walking broccoli or one of the two bursts. The
// figures are stacked from back to front out of shared parts, so the order of calls matters within
// each painter. These tones are constant; a clip or transform set on the cairo context is undone
// before its painter ends.
const Tone kCup = MakeTone(0xf3ece0);
const Tone kLid = MakeTone(0x6a4030);
const Tone kSleeve = MakeTone(0xb0703c);
const Tone kCoffee = MakeTone(0x7a4420);
const Tone kFloret = MakeTone(0x5cae3a);
const Tone kStalk = MakeTone(0xb8d478);
const Tone kShoe = MakeTone(0x3a2a26);

// Angry eyes: whites, pupils shifted by (dx, dy), and brows slanting to the middle.
void EvilEyes(cairo_t* cr, double cx, double cy, double dx, double dy) {
    // The two eyes mirror each other about cx: with cx 45 they sit at 37.5 and 52.5.
    for (int side = -1; side <= 1; side += 2) {
        double ex = cx + side * 7.5;
        FlatShape(cr, [=](cairo_t* c) { EllipsePath(c, ex, cy, 6, 7); }, Hex(0xfffdf5));
        // The clip holds pupil and lid inside the white. A gaze of 3 px pushes the red iris to 3 +
        // 3.4 = 6.4 from the centre, past the clip's 5. Clips add up in cairo, so without the
        // restore at the end of each round the second eye, which does not overlap the first, would
        // vanish.
        cairo_save(cr);
        EllipsePath(cr, ex, cy, 5, 6);
        cairo_clip(cr);
        SetColour(cr, Hex(0xc8302a));
        EllipsePath(cr, ex + dx, cy + dy + 0.5, 3.4, 3.8);
        cairo_fill(cr);
        SetColour(cr, kInk);
        EllipsePath(cr, ex + dx, cy + dy + 0.5, 1.7, 2.1);
        cairo_fill(cr);
        SetColour(cr, Hex(0xffffff));
        // The glint moves with the pupil but stays up and to the left of it, as if the light stood
        // still.
        EllipsePath(cr, ex + dx - 1.2, cy + dy - 0.8, 0.9, 0.9);
        cairo_fill(cr);
        // A heavy lid cuts the eye from the outer top corner down to the nose: a scowl.
        SetColour(cr, kCup.base);
        cairo_move_to(cr, ex - 8, cy - 12);
        cairo_line_to(cr, ex + 8, cy - 12);
        // The lower edge is deep on the nose side and shallow outside, -1.5 against -7, so the
        // choice flips with the eye.
        cairo_line_to(cr, ex + 8, side < 0 ? cy - 1.5 : cy - 7);
        cairo_line_to(cr, ex - 8, side < 0 ? cy - 7 : cy - 1.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        // The outline waits until the clip is gone; otherwise the smaller clip ellipse would cut
        // it away.
        InkLine(cr, [=](cairo_t* c) { EllipsePath(c, ex, cy, 6, 7); }, kInkWidth);
    }
    InkLine(cr, [=](cairo_t* c) {
        cairo_move_to(c, cx - 14.5, cy - 8);
        cairo_line_to(c, cx - 2, cy - 1.5);
        cairo_move_to(c, cx + 14.5, cy - 8);
        cairo_line_to(c, cx + 2, cy - 1.5);
    }, 3.4);
}

void CupBody(cairo_t* cr) {
    // Two stubby legs under the cup.
    for (double x : {39.0, 51.0}) {
        // The legs start at y 72, above the cup's bottom at 76, and the cup drawn afterwards hides
        // the joint. The shoes end at 77.5 + 5.5 = 83, on the ground.
        CelShape(cr, [=](cairo_t* c) { CapsulePath(c, x, 72, x, 79, 5); }, kCup, 1.5, false);
        CelShape(cr, [=](cairo_t* c) { RoundRectPath(c, x - 5, 77.5, 10, 5.5, 2.5); }, kShoe, 1.5);
    }
    CelShape(cr, [](cairo_t* c) { PolyPath(c, {27, 22, 63, 22, 58, 76, 32, 76}); }, kCup, 4);
    // The sleeve follows the cup's taper but stands out about 1.5 px on either side, so it looks
    // wrapped around it.
    CelShape(cr, [](cairo_t* c) { PolyPath(c, {28.3, 54, 61.7, 54, 60.3, 67, 29.7, 67}); }, kSleeve, 2.5);
    // A grumpy star logo on the sleeve.
    FlatShape(cr, [](cairo_t* c) { StarPath(c, 45, 60.5, 5, 2.3, 5, 0); }, Hex(0xd8402e));
    // The lid's rim reaches down to 23.5 and covers the cup's upper edge at 22.
    CelShape(cr, [](cairo_t* c) { RoundRectPath(c, 24.5, 15, 41, 8.5, 3); }, kLid, 2);
    CelShape(cr, [](cairo_t* c) {
        cairo_move_to(c, 30, 15.5);
        cairo_curve_to(c, 31, 7, 59, 7, 60, 15.5);
        cairo_close_path(c);
    }, kLid, 2);
    FlatShape(cr, [](cairo_t* c) { RoundRectPath(c, 49, 8.5, 6, 3, 1.2); }, Hex(0x4a2a20));
}

void EvilGrin(cairo_t* cr) {
    FlatShape(cr, [](cairo_t* c) {
        cairo_move_to(c, 35, 46);
        // The first curve is the lower lip and the second comes back along a flatter line, which
        // leaves a crescent about 3.4 px deep in the middle.
        cairo_curve_to(c, 40, 53, 50, 53, 55, 46);
        cairo_curve_to(c, 50, 48.5, 40, 48.5, 35, 46);
        cairo_close_path(c);
    }, Hex(0x5a1a14));
    SetColour(cr, Hex(0xfffdf5));
    // Two fangs hang from the upper lip, and their tips poke about 1 px below the lower one.
    PolyPath(cr, {39, 48.2, 41.5, 48.6, 40.3, 51.3});
    PolyPath(cr, {48.5, 48.6, 51, 48.2, 49.7, 51.3});
    cairo_fill(cr);
}

void PaintCup(cairo_t* cr, double dx, double dy) {
    CupBody(cr);
    EvilEyes(cr, 45, 37, dx, dy);
    EvilGrin(cr);
}

// Coffee splash: an irregular star of liquid.
void Splash(cairo_t* cr, double cx, double cy, double r, const Tone& tone, int points) {
    CelShape(cr, [=](cairo_t* c) {
        for (int i = 0; i < points * 2; i++) {
            double a = M_PI * i / points;
            // Even corners are tips, odd ones notches at half the radius. The sine varies the tips
            // between 0.7 and 1.0 of r without random numbers, so each run draws the same splash.
            // The first tip has sine 0 and gets 0.85 * 36 = 30.6 in the cup's burst.
            double rr = (i % 2 == 0) ? r * (0.85 + 0.15 * std::sin(i * 2.3)) : r * 0.5;
            if (i == 0)
                cairo_move_to(c, cx + rr * std::cos(a), cy + rr * std::sin(a));
            else
                cairo_line_to(c, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        cairo_close_path(c);
    }, tone, 2.5);
}

void XEyes(cairo_t* cr, double cx, double cy) {
    InkLine(cr, [=](cairo_t* c) {
        for (int side = -1; side <= 1; side += 2) {
            double ex = cx + side * 7;
            cairo_move_to(c, ex - 3.5, cy - 3.5);
            cairo_line_to(c, ex + 3.5, cy + 3.5);
            cairo_move_to(c, ex + 3.5, cy - 3.5);
            cairo_line_to(c, ex - 3.5, cy + 3.5);
        }
    }, 2.6);
}

// The cup bursting: coffee sprays out, the lid flies off, the cup crumples with X eyes.
void PaintCupBurst(cairo_t* cr) {
    Splash(cr, 45, 40, 36, kCoffee, 9);
    cairo_save(cr);
    // Squashes the cup about its base: y 76 stays put while the rim's highest point at 22 drops to
    // 76 - 54 * 0.82, about 31.7, and the sides bulge by 12 percent. Eyes and sleeve are drawn
    // inside the same transform and so crumple along with it.
    cairo_translate(cr, 45, 76);
    cairo_scale(cr, 1.12, 0.82);
    cairo_translate(cr, -45, -76);
    CelShape(cr, [](cairo_t* c) { PolyPath(c, {27, 24, 40, 28, 50, 22, 63, 26, 58, 76, 32, 76}); }, kCup, 4);
    CelShape(cr, [](cairo_t* c) { PolyPath(c, {28.6, 51, 61.4, 51, 59.9, 65, 30.1, 65}); }, kSleeve, 2.5);
    XEyes(cr, 45, 38);
    cairo_restore(cr);
    cairo_save(cr);
    // The lid gets its own transform, free of the squash, and turns about its middle with the
    // right end up.
    cairo_translate(cr, 22, 15);
    cairo_rotate(cr, -0.45);
    CelShape(cr, [](cairo_t* c) { RoundRectPath(c, -13, -3.5, 26, 7, 3); }, kLid, 2);
    cairo_restore(cr);
    // Three drops fly down to the right and shrink from radius 3 to 2.4 to 1.8.
    for (double d : {0.0, 1.0, 2.0}) {
        CelShape(cr, [=](cairo_t* c) { EllipsePath(c, 66 + d * 6, 14 + d * 5, 3 - d * 0.6, 3 - d * 0.6); },
                 kCoffee, 1, false);
    }
}

void Floret(cairo_t* cr, double x, double y, double r) {
    CelShape(cr, [=](cairo_t* c) { EllipsePath(c, x, y, r, r * 0.92); }, kFloret, 2.5);
}

void BroccoliHead(cairo_t* cr, double bob) {
    double y = bob;
    // The outer florets go first and the front one last, so it overlaps its neighbours. It reaches
    // down to about y 40 and hides the stalk's flat top at 38.
    Floret(cr, 30, 31 + y, 9);
    Floret(cr, 60, 31 + y, 9);
    Floret(cr, 36, 21 + y, 10);
    Floret(cr, 54, 21 + y, 10);
    Floret(cr, 45, 15 + y, 10.5);
    Floret(cr, 45, 30 + y, 11);
}

// `y` is the top of the glasses, and the moustache hangs 12 px below it. The x positions are fixed
// around 45, so a caller that wants the face elsewhere has to transform the context.
void HipsterFace(cairo_t* cr, double y) {
    // Thick dark glasses.
    FlatShape(cr, [=](cairo_t* c) {
        RoundRectPath(c, 34.5, y, 9.5, 7.5, 2.5);
        RoundRectPath(c, 46, y, 9.5, 7.5, 2.5);
    }, Hex(0xe8f4f0));
    InkLine(cr, [=](cairo_t* c) {
        RoundRectPath(c, 34.5, y, 9.5, 7.5, 2.5);
        RoundRectPath(c, 46, y, 9.5, 7.5, 2.5);
        cairo_move_to(c, 44, y + 2.5);
        cairo_line_to(c, 46, y + 2.5);
    }, 2.6);
    SetColour(cr, kInk);
    // The pupils sit 0.75 px inside the middles of their lenses, which gives a slight squint.
    EllipsePath(cr, 40, y + 4.2, 1.4, 1.6);
    EllipsePath(cr, 50, y + 4.2, 1.4, 1.6);
    cairo_fill(cr);
    // Curled handlebar moustache.
    FlatShape(cr, [=](cairo_t* c) {
        double m = y + 12;
        cairo_move_to(c, 45, m - 1.5);
        cairo_curve_to(c, 49, m - 3.5, 54, m - 1, 55, m + 1);
        cairo_curve_to(c, 57, m + 0, 58, m - 2.5, 57, m - 4);
        cairo_curve_to(c, 59.5, m - 3, 59.5, m + 3.5, 55, m + 3);
        cairo_curve_to(c, 51, m + 2.5, 48, m + 1.5, 45, m + 1);
        // From here the path retraces the right half in mirror image, x becoming 90 - x: the 55
        // above returns as 35. A change to one half needs the same change in the other.
        cairo_curve_to(c, 42, m + 1.5, 39, m + 2.5, 35, m + 3);
        cairo_curve_to(c, 30.5, m + 3.5, 30.5, m - 3, 33, m - 4);
        cairo_curve_to(c, 32, m - 2.5, 33, m + 0, 35, m + 1);
        cairo_curve_to(c, 36, m - 1, 41, m - 3.5, 45, m - 1.5);
        cairo_close_path(c);
    }, Hex(0x4a2c1c));
}

// The broccoli walking: `step` 1 or -1 puts one leg forward and bobs the body.
void PaintBroccoli(cairo_t* cr, int step) {
    double bob = step == 0 ? 0 : 1;
    // One foot lifted per step, the other planted on the ground.
    for (int side = -1; side <= 1; side += 2) {
        double hipX = 45 + side * 5;
        // Step 1 lifts the right foot: its shoe spans 72.5 to 78 and stands 3 px outside the hip,
        // while the left stays on 83. The legs ignore `bob`, so the planted foot does not sink
        // into the ground with the body.
        double lift = side == step ? 5 : 0;
        double footX = hipX + side * (lift > 0 ? 3 : 1);
        CelShape(cr, [=](cairo_t* c) { CapsulePath(c, hipX, 68, footX, 79 - lift, 4.5); }, kStalk, 1.5, false);
        CelShape(cr, [=](cairo_t* c) { RoundRectPath(c, footX - 5, 77.5 - lift, 10, 5.5, 2.5); }, kShoe, 1.5);
    }
    // Little arms swinging against the legs.
    for (int side = -1; side <= 1; side += 2) {
        // The hand on the lifted side hangs low and the other is raised, at 63 and 55 with the bob
        // included. The arms precede the stalk, which hides their shoulder ends.
        double hx = 45 + side * 18, hy = 58 + bob + (side == step ? 4 : -4);
        CelShape(cr, [=](cairo_t* c) { CapsulePath(c, 45 + side * 9, 52 + bob, hx, hy, 4.5); }, kStalk, 1.5,
                 false);
    }
    CelShape(cr, [=](cairo_t* c) {
        cairo_move_to(c, 35, 38 + bob);
        cairo_line_to(c, 55, 38 + bob);
        cairo_curve_to(c, 54, 50 + bob, 55, 62 + bob, 56, 70 + bob);
        cairo_curve_to(c, 50, 72 + bob, 40, 72 + bob, 34, 70 + bob);
        cairo_curve_to(c, 35, 62 + bob, 36, 50 + bob, 35, 38 + bob);
        cairo_close_path(c);
    }, kStalk, 3.5);
    BroccoliHead(cr, bob);
    HipsterFace(cr, 44 + bob);
}

// The broccoli bursting: florets scatter, glasses and moustache fly off the broken stalk.
void PaintBroccoliBurst(cairo_t* cr) {
    // The splash goes first as the backdrop for the pieces.
    Splash(cr, 45, 45, 34, MakeTone(0x7cc44a), 8);
    for (int side = -1; side <= 1; side += 2) {
        CelShape(cr, [=](cairo_t* c) { RoundRectPath(c, 45 + side * 5 - 4, 77.5, 10, 5.5, 2.5); }, kShoe, 1.5);
    }
    // The zigzag along the top is the break. The stump's lower edge at 78 overlaps the shoes, so
    // it is drawn after them.
    CelShape(cr, [](cairo_t* c) { PolyPath(c, {36, 60, 40, 55, 44, 59, 48, 54, 54, 60, 55, 78, 35, 78}); }, kStalk,
             3);
    Floret(cr, 20, 20, 8);
    Floret(cr, 70, 24, 8);
    Floret(cr, 45, 12, 8.5);
    Floret(cr, 16, 50, 6);
    Floret(cr, 74, 52, 6);
    cairo_save(cr);
    // The turning point lies at about the middle of the glasses, 34 + 3.75, so they tilt in place
    // while the moustache swings round below them.
    cairo_translate(cr, 45, 38);
    cairo_rotate(cr, 0.35);
    cairo_translate(cr, -45, -38);
    HipsterFace(cr, 34);
    cairo_restore(cr);
}

}  // namespace

// The numbers are the positions in WriteEnemySheet's name list, so a new picture needs its place
// in both. A level gaze still has dy 0.5, just under the eye's centre. An unknown number draws
// nothing.
void PaintEnemy(cairo_t* cr, int frame) {
    switch (frame) {
        case 0: PaintCupBurst(cr); break;
        case 1: PaintCup(cr, 0, 3); break;
        case 2: PaintCup(cr, -3, 0.5); break;
        case 3: PaintCup(cr, 3, 0.5); break;
        case 4: PaintCup(cr, 0, -3); break;
        case 5: PaintCup(cr, 0, 0.5); break;
        case 6: PaintBroccoliBurst(cr); break;
        case 7: PaintBroccoli(cr, 1); break;
        case 8: PaintBroccoli(cr, -1); break;
        default: break;
    }
}

void WriteEnemySheet(const std::string& dir) {
    std::vector<SheetRect> rects = GridRects(
        {"evilbucks-explode.png", "evilbucks-eyes-down.png", "evilbucks-eyes-left.png", "evilbucks-eyes-right.png",
         "evilbucks-eyes-up.png", "evilbucks-eyes.png", "hipster-broccoli-explode.png",
         "hipster-broccoli-move-1.png", "hipster-broccoli-move-2.png"},
        90, 90, 5);
    std::vector<SheetFrameArt> frames;
    // `i` is captured by value; a reference would point to a loop variable that is gone once the
    // loop ends.
    for (int i = 0; i < 9; i++) frames.push_back({rects[i], [i](cairo_t* cr, int, int) { PaintEnemy(cr, i); }});
    // Two rows of five hold ten cells, and the nine pictures leave the last one empty.
    WriteSheet(dir, "enemies", 450, 180, frames);
}
