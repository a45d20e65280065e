// The two people of the game: the angry punk (player sheet) and the sober guy he turns into.
// Both share one skeleton in a 90 x 90 cell, feet on y 83, so the ground shadow 38 px below
// the cell centre sits under their boots.
#include <cmath>

#include "art.h"
#include "atlas.h"
#include "paint.h"

namespace {
// Builds each pose of the two characters from layered vector shapes and packs the poses into two
// sprite sheets. A sheet writer pairs cell rectangles with poses and wraps a painter around each
// pair. The painter picks an Outfit, and PaintFigure hands the pose to the front/back, side or
// reeling routine, which assembles the body from the small part helpers. The helpers share only
// the cairo context, and later shapes cover earlier ones, so the order of calls decides what lies
// in front. Coordinates are absolute within the cell, with the body centred near x 45 and y
// growing downwards.
constexpr double kGround = 83;  // soles of the feet
// The arms swing by 1.1 times this angle, so a larger value lengthens the step, lowers the body
// further and widens the arm swing all at once.
constexpr double kStride = 0.42;  // leg swing of a side-view step, radians

// `punk` chooses which shapes are drawn (mohawk or parted hair, scowl or smile, bottle or none),
// while the tones only colour them. A new outfit therefore has to settle for one of the two sets
// of details.
struct Outfit {
    bool punk;
    // Both outfit functions fill these by position. Swapping two members still compiles and merely
    // colours the wrong parts, so change the order here and in both lists together. `inner` is
    // whatever shows on the chest: the t-shirt of one, the tie of the other.
    Tone skin, hair, top, sleeve, legs, shoes, inner;
};

Outfit PunkOutfit() {
    // Jacket and sleeve carry the same tone but stay separate entries, because Arm darkens the
    // sleeve alone when the arm is on the far side.
    return {true,
            MakeTone(0xf1b489),  // skin
            MakeTone(0x62d04a),  // green mohawk
            MakeTone(0x463636),  // leather jacket
            MakeTone(0x463636),
            MakeTone(0xb8332b),  // red tartan trousers
            MakeTone(0x3a2a26),  // boots
            MakeTone(0xeee3cc)};  // t-shirt
}

Outfit SoberOutfit() {
    return {false,
            MakeTone(0xf1b489),
            MakeTone(0x7a4a2a),  // neat brown hair
            MakeTone(0xf2ead6),  // cream shirt
            MakeTone(0xf2ead6),
            MakeTone(0x8a6a4e),  // tan trousers
            MakeTone(0x5a3a28),  // brown shoes
            MakeTone(0xc8382e)};  // red tie
}

// Blends a quarter of ink into all three parts of a tone, so a far limb keeps its own colour and
// its shading but sinks behind the near one.
Tone Darker(const Tone& t) { return {Mix(t.base, kInk, 0.25), Mix(t.shade, kInk, 0.25), Mix(t.light, kInk, 0.25)}; }

// A brown beer bottle standing upright with its middle at (x, y), turned by `angle`.
void Bottle(cairo_t* cr, double x, double y, double angle) {
    // From here the origin is the bottle's middle and the shapes use local coordinates: cap from
    // -15, body down to 9. A positive angle turns clockwise on screen, so the neck leans right.
    // The restore at the end keeps the turn from leaking into whatever the caller draws next.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    Tone glass = MakeTone(0x8c4a1c);
    // The neck comes before the body, which then hides the neck's lower end: the neck reaches y -4
    // and the body starts at -6.
    CelShape(cr, [](cairo_t* c) { RoundRectPath(c, -2, -14, 4, 10, 1); }, glass, 1.5, false);
    CelShape(cr, [](cairo_t* c) { RoundRectPath(c, -4, -6, 8, 15, 2.5); }, glass, 2.5);
    FlatShape(cr, [](cairo_t* c) { cairo_rectangle(c, -4, -1, 8, 5); }, Hex(0xf0dca0));
    FlatShape(cr, [](cairo_t* c) { cairo_rectangle(c, -2.5, -15, 5, 2.5); }, Hex(0xf4c430));
    cairo_restore(cr);
}

// Callers draw the hand after its arm, so that it covers the sleeve's end, and after the bottle,
// so that it seems to grip it.
void Hand(cairo_t* cr, const Outfit& o, double x, double y) {
    CelShape(cr, [=](cairo_t* c) { EllipsePath(c, x, y, 3.6, 3.6); }, o.skin, 1.5, false);
}

// Runs straight from shoulder (sx, sy) to hand (hx, hy) with no elbow. It leaves the hand to the
// caller, which can slip the bottle in between.
void Arm(cairo_t* cr, const Outfit& o, double sx, double sy, double hx, double hy, bool far) {
    Tone sleeve = far ? Darker(o.sleeve) : o.sleeve;
    CelShape(cr, [=](cairo_t* c) { CapsulePath(c, sx, sy, hx, hy, 8); }, sleeve, 2.2, !far);
}

// One leg from the hip to the ankle, then the boot; the boot points right when `side`.
void Leg(cairo_t* cr, const Outfit& o, double hx, double hy, double ax, double ay, bool side, bool far) {
    // The sole lies 5.5 px below the ankle: the boot starts at ay - 1.5 and is 7 high. A planted
    // foot therefore needs ay = kGround - 5.5 = 77.5, which puts the sole on 83; callers subtract
    // any lift from that.
    Tone legs = far ? Darker(o.legs) : o.legs;
    Tone shoes = far ? Darker(o.shoes) : o.shoes;
    CelShape(cr, [=](cairo_t* c) { CapsulePath(c, hx, hy, ax, ay, 9); }, legs, 2.5, !far);
    // One slanting line across the thigh stands for the tartan. The far leg goes without, as it is
    // darkened and partly hidden.
    if (o.punk && !far) {
        InkLine(cr, [=](cairo_t* c) {
            cairo_move_to(c, hx - 3, (hy + ay) / 2 - 2);
            cairo_line_to(c, hx + 3, (hy + ay) / 2 - 3);
        }, 1.0, Hex(0x2a1c30));
    }
    // In side view the boot reaches 8 px ahead of the ankle and 5 behind, which gives it a toe;
    // from the front it is 6 to either side.
    if (side)
        CelShape(cr, [=](cairo_t* c) { RoundRectPath(c, ax - 5, ay - 1.5, 13, 7, 3); }, shoes, 2);
    else
        CelShape(cr, [=](cairo_t* c) { RoundRectPath(c, ax - 6, ay - 1.5, 12, 7, 3); }, shoes, 2);
}

// The punk's green mohawk, seen from the front or back as a spiky fin.
void MohawkFin(cairo_t* cr, const Outfit& o, double cx, double top) {
    // HeadFront passes cy - 20 as `top`, so the middle spike ends 25 px above the head's centre.
    // The base, at cy - 5, lies inside the head's ellipse and is hidden once the head is drawn
    // over it.
    CelShape(cr, [=](cairo_t* c) {
        PolyPath(c, {cx - 7, top + 15, cx - 11, top + 2, cx - 4, top + 6.5, cx, top - 5, cx + 4, top + 6.5,
                     cx + 11, top + 2, cx + 7, top + 15});
    }, o.hair, 2);
}

// The mohawk seen from the side: a solid crest from the brow to the nape with swept-back spikes.
void MohawkFan(cairo_t* cr, const Outfit& o, double cx, double cy, double r) {
    CelShape(cr, [=](cairo_t* c) {
        const int spikes = 4;
        const double from = -2.7, to = -1.05;  // angles across the top of the head, back to front
        // The crest starts and ends at radius r - 3, inside the head, so the head drawn afterwards
        // hides its lower edge and no gap opens between hair and scalp.
        cairo_move_to(c, cx + (r - 3) * std::cos(from), cy + (r - 3) * std::sin(from));
        for (int i = 0; i <= spikes * 2; i++) {
            // Nine points split the arc into steps of about 0.21 radians. Even ones are valleys at
            // r + 4, odd ones the four tips.
            double a = from + (to - from) * i / (spikes * 2);
            bool tip = i % 2 == 1;
            // The middle tips are the longest. With r = 11, points 3 and 5 reach 24 - 1.2 = 22.8
            // and points 1 and 7 reach 24 - 3.6 = 20.4. The 4.0 is the middle index, so it must
            // follow if `spikes` changes.
            double len = tip ? r + 13 - std::fabs(i - 4.0) * 1.2 : r + 4;
            // A tip is turned back by 0.28, more than one 0.21 step, so it overhangs the valley
            // behind it and looks swept by the wind.
            double sweep = tip ? -0.28 : 0;
            cairo_line_to(c, cx + len * std::cos(a + sweep), cy + len * std::sin(a + sweep));
        }
        cairo_line_to(c, cx + (r - 3) * std::cos(to), cy + (r - 3) * std::sin(to));
        cairo_close_path(c);
    }, o.hair, 2.5);
}

void HeadFront(cairo_t* cr, const Outfit& o, double cx, double cy, bool back) {
    // Fin and ears go before the skull, which covers their inner parts and leaves just the outer
    // rims showing.
    if (o.punk) MohawkFin(cr, o, cx, cy - 20);
    CelShape(cr, [=](cairo_t* c) { EllipsePath(c, cx - 11, cy + 1, 2.5, 3.5); }, o.skin, 1.5, false);
    CelShape(cr, [=](cairo_t* c) { EllipsePath(c, cx + 11, cy + 1, 2.5, 3.5); }, o.skin, 1.5, false);
    CelShape(cr, [=](cairo_t* c) { EllipsePath(c, cx, cy, 11, 11.5); }, o.skin, 3);
    if (o.punk) {
        if (back) CelShape(cr, [=](cairo_t* c) { RoundRectPath(c, cx - 2.8, cy - 12, 5.6, 21, 2.5); }, o.hair, 1.5);
        FlatShape(cr, [=](cairo_t* c) { EllipsePath(c, cx - 11.5, cy + 4.5, 1.3, 1.3); }, Hex(0xf4c430));
    } else {
        // Neat hair with a side parting; from behind it covers the whole back of the head.
        CelShape(cr, [=](cairo_t* c) {
            // Both ends of the hairline sit beside the ears, lower from behind. In the front view
            // the curve peaks at about cy - 11.75, just over the skull's top at cy - 11.5, so the
            // hair hugs the head.
            cairo_move_to(c, cx - 11.2, cy + (back ? 6 : 1));
            cairo_curve_to(c, cx - 13, cy - 16, cx + 13, cy - 16, cx + 11.2, cy + (back ? 6 : 1));
            if (back) {
                cairo_curve_to(c, cx + 6, cy + 9, cx - 6, cy + 9, cx - 11.2, cy + 6);
            } else {
                // The fringe returns in two curves that meet at (cx - 4, cy - 6). That off-centre
                // point is the parting.
                cairo_curve_to(c, cx + 7, cy - 7, cx - 1, cy - 9, cx - 4, cy - 6);
                cairo_curve_to(c, cx - 7, cy - 4, cx - 9, cy - 2, cx - 11.2, cy + 1);
            }
            cairo_close_path(c);
        }, o.hair, 2.5);
    }
    // Everything below is face, so the back view has to leave here, after the hair.
    if (back) return;
    // Face: the punk scowls, the sober guy smiles.
    InkLine(cr, [=](cairo_t* c) { EllipsePath(c, cx - 4, cy + 1, 0.9, 1.2); }, 2.2);
    // The line is wider than the tiny ellipse it follows, so the eye closes up into a solid dot.
    InkLine(cr, [=](cairo_t* c) { EllipsePath(c, cx + 4, cy + 1, 0.9, 1.2); }, 2.2);
    if (o.punk) {
        InkLine(cr, [=](cairo_t* c) {
            // The brows fall towards the nose, from cy - 4.5 to cy - 1.5, which makes the scowl.
            // Raising the inner ends would turn it into worry.
            cairo_move_to(c, cx - 8, cy - 4.5);
            cairo_line_to(c, cx - 2, cy - 1.5);
            cairo_move_to(c, cx + 8, cy - 4.5);
            cairo_line_to(c, cx + 2, cy - 1.5);
        }, 2.4);
        FlatShape(cr, [=](cairo_t* c) { RoundRectPath(c, cx - 4.5, cy + 5, 9, 3.6, 1.2); }, Hex(0xfff8e8));
        InkLine(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx, cy + 5);
            cairo_line_to(c, cx, cy + 8.6);
        }, 0.8);
    } else {
        InkLine(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx - 6.5, cy - 3.5);
            cairo_curve_to(c, cx - 5, cy - 5, cx - 3, cy - 5, cx - 2, cy - 4);
            cairo_move_to(c, cx + 6.5, cy - 3.5);
            cairo_curve_to(c, cx + 5, cy - 5, cx + 3, cy - 5, cx + 2, cy - 4);
        }, 1.3);
        InkLine(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx - 4, cy + 5);
            cairo_curve_to(c, cx - 2, cy + 8.5, cx + 2, cy + 8.5, cx + 4, cy + 5);
        }, 1.6);
        // Both cheeks go into one path and one fill. The colour is partly transparent, so the skin
        // still shows through.
        SetColour(cr, Hex(0xf07a6a), 0.6);
        EllipsePath(cr, cx - 7, cy + 4, 2.2, 1.4);
        EllipsePath(cr, cx + 7, cy + 4, 2.2, 1.4);
        cairo_fill(cr);
    }
}

void HeadSide(cairo_t* cr, const Outfit& o, double cx, double cy) {
    // The crest has to precede the head, which hides its base.
    if (o.punk) MohawkFan(cr, o, cx, cy, 11);
    // The nose first, so the head's outline does not cross it.
    CelShape(cr, [=](cairo_t* c) { EllipsePath(c, cx + 11, cy + 2, 2.6, 2.3); }, o.skin, 1.2, false);
    CelShape(cr, [=](cairo_t* c) { EllipsePath(c, cx, cy, 11, 11.5); }, o.skin, 3);
    // A patch of plain skin wipes out the piece of head outline between face and nose, so the two
    // read as one shape. It must come after the head and stay smaller than the nose, or it would
    // eat into the nose's own outline.
    SetColour(cr, o.skin.base);
    EllipsePath(cr, cx + 10.2, cy + 2, 1.6, 1.3);
    cairo_fill(cr);
    InkLine(cr, [=](cairo_t* c) {
        // The right half of a circle, open towards the back of the head, makes the ear.
        cairo_arc(c, cx - 4, cy + 2, 2.2, -M_PI / 2, M_PI / 2);
    }, 1.2);
    InkLine(cr, [=](cairo_t* c) { EllipsePath(c, cx + 5.5, cy, 0.8, 1.4); }, 2.2);
    if (o.punk) {
        FlatShape(cr, [=](cairo_t* c) { EllipsePath(c, cx - 3, cy + 5, 1.2, 1.2); }, Hex(0xf4c430));
        InkLine(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx + 2.5, cy - 5.5);
            cairo_line_to(c, cx + 9, cy - 2.5);
        }, 2.4);
        InkLine(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx + 4.5, cy + 7.5);
            cairo_line_to(c, cx + 9, cy + 6.5);
        }, 1.8);
    } else {
        CelShape(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx + 9.5, cy - 5);
            cairo_curve_to(c, cx + 9, cy - 15, cx - 10, cy - 16, cx - 11.5, cy - 1);
            cairo_curve_to(c, cx - 11.5, cy + 4, cx - 10, cy + 7, cx - 8, cy + 7);
            // The hair's front edge stays at or behind cx - 4, where the ear's curve begins, so
            // the hair runs behind the ear instead of over it.
            cairo_curve_to(c, cx - 6, cy + 4, cx - 6, cy - 2, cx - 4, cy - 4);
            cairo_curve_to(c, cx - 1, cy - 6, cx + 4, cy - 5, cx + 9.5, cy - 5);
            cairo_close_path(c);
        }, o.hair, 2.5);
        InkLine(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx + 3.5, cy - 4);
            cairo_line_to(c, cx + 7.5, cy - 4.5);
        }, 1.3);
        InkLine(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx + 4.5, cy + 6);
            cairo_curve_to(c, cx + 6, cy + 8, cx + 8, cy + 7.5, cx + 9, cy + 5.5);
        }, 1.6);
        SetColour(cr, Hex(0xf07a6a), 0.6);
        EllipsePath(cr, cx + 4.5, cy + 3.5, 2.2, 1.4);
        cairo_fill(cr);
    }
}

// Jacket or shirt from the front or back, with the outfit's details.
void TorsoFront(cairo_t* cr, const Outfit& o, double top, bool back) {
    // The body always spans x 31 to 59; only its height can be chosen. The details below are
    // placed from `top` and the fixed middle, x 45.
    CelShape(cr, [=](cairo_t* c) { RoundRectPath(c, 31, top, 28, 24, 7); }, o.top, 4);
    if (back) {
        if (o.punk) {
            // A round band patch with a lightning bolt on the jacket's back.
            FlatShape(cr, [=](cairo_t* c) { EllipsePath(c, 45, top + 11, 6.5, 6.5); }, Hex(0xd8402e));
            FlatShape(cr, [=](cairo_t* c) {
                PolyPath(c, {46.5, top + 5.5, 41.5, top + 12, 45, top + 12, 43.5, top + 16.5, 48.5, top + 10,
                             45, top + 10});
            }, Hex(0xf4c430));
        } else {
            InkLine(cr, [=](cairo_t* c) {
                cairo_move_to(c, 45, top + 4);
                cairo_line_to(c, 45, top + 22);
            }, 1.0, Mix(o.top.shade, kInk, 0.3));
        }
        return;
    }
    if (o.punk) {
        // The shirt narrows from 11 px at the neck to 5 near the hem, which makes the jacket look
        // open. It is drawn over the jacket, so the lapel lines have to follow it.
        CelShape(cr, [=](cairo_t* c) { PolyPath(c, {39.5, top, 50.5, top, 47.5, top + 23.5, 42.5, top + 23.5}); },
                 o.inner, 2);
        FlatShape(cr, [=](cairo_t* c) { StarPath(c, 45, top + 9, 3.6, 1.6, 5, 0); }, Hex(0xd8402e));
        InkLine(cr, [=](cairo_t* c) {
            cairo_move_to(c, 38, top + 1);
            cairo_line_to(c, 42, top + 13);
            cairo_move_to(c, 52, top + 1);
            cairo_line_to(c, 48, top + 13);
        }, 1.6);
        SetColour(cr, Hex(0xd8d0c8));
        // The studs gather in one path and are painted by the single fill after the loop.
        for (double x : {34.5, 37.5, 52.5, 55.5}) EllipsePath(cr, x, top + 3, 1.1, 1.1);
        cairo_fill(cr);
    } else {
        CelShape(cr, [=](cairo_t* c) {
            PolyPath(c, {43.3, top + 2, 46.7, top + 2, 48, top + 17, 45, top + 20.5, 42, top + 17});
        }, o.inner, 1.5);
        FlatShape(cr, [=](cairo_t* c) {
            // The collar's two points meet at (45, top + 3.5) and cover the top of the tie, so
            // they are drawn after it.
            PolyPath(c, {38.5, top - 0.5, 45, top + 3.5, 41, top + 6});
            PolyPath(c, {51.5, top - 0.5, 45, top + 3.5, 49, top + 6});
        }, Hex(0xfffaf0));
        SetColour(cr, o.top.shade);
        cairo_rectangle(cr, 32, top + 20, 26, 1.4);
        cairo_fill(cr);
    }
}

struct Hands {
    double lx, ly, rx, ry;  // screen-left and screen-right hands
};

// Front or back view. `step` lifts one foot and swings the opposite arm forward.
void PaintFrontBack(cairo_t* cr, const Outfit& o, int step, bool back) {
    double hip = 61, top = 39;
    // A positive step lifts the screen-right foot by 5 px, a negative one the screen-left foot,
    // and zero plants both. The lifted foot also moves 1 px outwards.
    double liftL = step < 0 ? 5 : 0, liftR = step > 0 ? 5 : 0;
    Leg(cr, o, 39.5, hip, 39 - liftL * 0.2, kGround - 5.5 - liftL, false, false);
    Leg(cr, o, 50.5, hip, 51 + liftR * 0.2, kGround - 5.5 - liftR, false, false);
    // The neck fills the gap between head and collar. The torso, drawn next, hides its lower end
    // along with the tops of the legs.
    CelShape(cr, [](cairo_t* c) { CapsulePath(c, 45, 36, 45, 41, 8); }, o.skin, 1.5, false);
    TorsoFront(cr, o, top, back);
    // The forward-swinging hand rises and comes in; the backward one drops out.
    Hands h{28.5, 63, 61.5, 63};
    // With step 1 the right foot is up, so the left hand rises from 63 to 58.5 and moves in from
    // 28.5 to 32. Step -1 mirrors this about x 45.
    if (step > 0) h = {32, 58.5, 63, 64};
    if (step < 0) h = {27, 64, 58, 58.5};
    Arm(cr, o, 32.5, top + 4, h.lx, h.ly, false);
    Arm(cr, o, 57.5, top + 4, h.rx, h.ry, false);
    // Seen from the front the bottle is in the screen-left hand; from behind it is screen-right.
    double bx = back ? h.rx : h.lx, by = back ? h.ry : h.ly;
    // The neck leans outwards, away from the body, in both views. Coming after the arms but before
    // the hands puts the fingers over the glass.
    if (o.punk) Bottle(cr, bx, by + 1, back ? 0.15 : -0.15);
    Hand(cr, o, h.lx, h.ly);
    Hand(cr, o, h.rx, h.ry);
    HeadFront(cr, o, 45, 27, back);
}

// Side view facing right. `step` swings the near leg forward (1) or back (-1).
void PaintSide(cairo_t* cr, const Outfit& o, int step) {
    const double legLen = 18.5;
    double swing = step * kStride;
    // A leg set at an angle reaches less far down, so the whole upper body sinks by the
    // difference. For a stride of 0.42 that is 18.5 * (1 - 0.913), about 1.6 px. Cosine ignores
    // the sign, so both steps sink equally. Whatever sits above the legs must add `bob`, or it
    // would come apart.
    double bob = legLen * (1 - std::cos(swing));
    double hipX = 45, hipY = 60 + bob;
    double ankleY = kGround - 5.5;
    // Gives only the x of a foot; the y stays at ankleY, so both soles remain on the ground
    // through the stride. At full swing the foot is 18.5 * sin(0.42), about 7.5 px, from the hip.
    auto ankle = [&](double angle) { return hipX + std::sin(angle) * legLen; };
    double shoulderX = 46, shoulderY = 42.5 + bob;
    double armLen = 19;
    // The angle is measured from straight down, positive towards the front. The hand travels on a
    // circle of armLen round the shoulder.
    auto hand = [&](double angle, double& x, double& y) {
        x = shoulderX + std::sin(angle) * armLen;
        y = shoulderY + std::cos(angle) * armLen;
    };
    double fx, fy, nx, ny;
    hand(swing * 1.1, fx, fy);
    // The near arm swings against the near leg. When he stands still, 0.12 holds the hand about 2
    // px forward so it does not cover the far one exactly.
    hand(-swing * 1.1 + (step == 0 ? 0.12 : 0), nx, ny);

    Arm(cr, o, shoulderX, shoulderY, fx, fy, true);
    Hand(cr, o, fx, fy);
    // Far limbs come first so that the body covers them. At rest the far foot is set 2 px further
    // back, at x 42 against 46 for the near one, so both boots can be seen.
    Leg(cr, o, hipX - 1, hipY, ankle(-swing) - 1 - (step == 0 ? 2 : 0), ankleY, true, true);
    Leg(cr, o, hipX + 1, hipY, ankle(swing) + 1, ankleY, true, false);
    CelShape(cr, [=](cairo_t* c) { CapsulePath(c, 46, 36 + bob, 46, 41 + bob, 7); }, o.skin, 1.5, false);
    CelShape(cr, [=](cairo_t* c) { RoundRectPath(c, 36, 38.5 + bob, 20, 24, 7); }, o.top, 4);
    if (o.punk) {
        InkLine(cr, [=](cairo_t* c) {
            cairo_move_to(c, 54, 40 + bob);
            cairo_line_to(c, 51, 52 + bob);
        }, 1.4);
        SetColour(cr, Hex(0xd8d0c8));
        EllipsePath(cr, 43, 41 + bob, 1.1, 1.1);
        EllipsePath(cr, 47, 40.5 + bob, 1.1, 1.1);
        cairo_fill(cr);
    } else {
        CelShape(cr, [=](cairo_t* c) {
            PolyPath(c, {52.5, 41 + bob, 55.5, 41 + bob, 57.5, 55 + bob, 55, 57.5 + bob});
        }, o.inner, 1.2, false);
        SetColour(cr, o.top.shade);
        cairo_rectangle(cr, 37, 58.5 + bob, 18, 1.4);
        cairo_fill(cr);
    }
    // The neck leans the way the near hand has swung. It is drawn before the near arm and hand,
    // which then cover the grip.
    if (o.punk) Bottle(cr, nx + 0.5, ny + 1, swing * -0.8);
    Arm(cr, o, shoulderX, shoulderY, nx, ny, false);
    Hand(cr, o, nx, ny);
    HeadSide(cr, o, 47, 27 + bob);
}

// A small five-pointed cartoon star.
void Star(cairo_t* cr, double x, double y, double r, double turn) {
    FlatShape(cr, [=](cairo_t* c) { StarPath(c, x, y, r, r * 0.45, 5, turn); }, Hex(0xffd23a));
}

// Knocked out: seen from behind, tilted off balance, arms flung up, the bottle flying off
// and stars circling the head.
void PaintReeling(cairo_t* cr, const Outfit& o) {
    cairo_save(cr);
    // Moving the pivot to the origin, turning and moving back tilts the body about the ground
    // point between the feet. The turn is negative, so the head goes to the left.
    cairo_translate(cr, 45, kGround);
    cairo_rotate(cr, -0.2);
    cairo_translate(cr, -45, -kGround);
    Leg(cr, o, 39.5, 61, 36, kGround - 5.5, false, false);
    // The right foot is 3.5 px higher than the left before the tilt, which leaves the weight on
    // one leg.
    Leg(cr, o, 50.5, 61, 55, kGround - 9, false, false);
    CelShape(cr, [](cairo_t* c) { CapsulePath(c, 45, 36, 45, 41, 8); }, o.skin, 1.5, false);
    TorsoFront(cr, o, 39, true);
    Arm(cr, o, 33, 43, 23, 31, false);
    Arm(cr, o, 57, 43, 67, 33, false);
    Hand(cr, o, 23, 31);
    Hand(cr, o, 67, 33);
    // The head turns a further 0.25 about its own centre, on top of the body's 0.2. The nested
    // save keeps that extra turn away from the rest.
    cairo_save(cr);
    cairo_translate(cr, 45, 27);
    cairo_rotate(cr, -0.25);
    cairo_translate(cr, -45, -27);
    HeadFront(cr, o, 45, 27, true);
    cairo_restore(cr);
    cairo_restore(cr);
    // Both tilts are undone by now, so bottle and stars use plain cell coordinates. The body's
    // tilt carries the head's centre from (45, 27) to about (34, 28), which is why the ring sits
    // left of the middle.
    Bottle(cr, 72, 25, 2.2);
    // Orbit of stars above the head.
    InkLine(cr, [](cairo_t* c) { EllipsePath(c, 38, 12, 20, 5.5); }, 1.4, Hex(0xfff0a0));
    Star(cr, 19, 12, 6.5, 0.2);
    Star(cr, 44, 17.5, 6, -0.3);
    Star(cr, 55, 7, 5, 0.5);
}

void PaintFigure(cairo_t* cr, const Outfit& o, const Pose& pose) {
    // Reeling wins over view and step, which are then ignored.
    if (pose.reeling) {
        PaintReeling(cr, o);
        return;
    }
    if (pose.view == View::Side)
        PaintSide(cr, o, pose.step);
    else
        PaintFrontBack(cr, o, pose.step, pose.view == View::Back);
}

SheetFrameArt PunkFrame(const SheetRect& rect, Pose pose) {
    // The pose is captured by value because the stored function outlives this call's parameter.
    return {rect, [pose](cairo_t* cr, int, int) { PaintPunk(cr, pose); }};
}
}  // namespace

void PaintPunk(cairo_t* cr, const Pose& pose) { PaintFigure(cr, PunkOutfit(), pose); }

// Repeats the neck, torso and head positions of the standing front view, without limbs or bottle.
// The icon scales it about the cell point (45, 28), so moving the head here shifts it on the
// badge.
void PaintPunkBust(cairo_t* cr) {
    Outfit o = PunkOutfit();
    CelShape(cr, [](cairo_t* c) { CapsulePath(c, 45, 36, 45, 41, 8); }, o.skin, 1.5, false);
    TorsoFront(cr, o, 39, false);
    HeadFront(cr, o, 45, 27, false);
}
void PaintSoberGuy(cairo_t* cr, const Pose& pose) { PaintFigure(cr, SoberOutfit(), pose); }

void WritePlayerSheet(const std::string& dir) {
    std::vector<SheetRect> rects = GridRects(
        {"angry-punk-back-hit.png", "angry-punk-back-still.png", "angry-punk-back-walk-1.png",
         "angry-punk-back-walk-2.png", "angry-punk-front-still.png", "angry-punk-front-walk-1.png",
         "angry-punk-front-walk-2.png", "angry-punk-side-still.png", "angry-punk-side-walk-1.png",
         "angry-punk-side-walk-2.png"},
        90, 90, 5);
    // Poses match the file names above by index, so both lists must keep the same order. Walk 1 is
    // step -1 from the front and back but step 1 from the side.
    Pose poses[10] = {{View::Back, 0, true}, {View::Back, 0}, {View::Back, -1}, {View::Back, 1},
                      {View::Front, 0},      {View::Front, -1}, {View::Front, 1}, {View::Side, 0},
                      {View::Side, 1},       {View::Side, -1}};
    std::vector<SheetFrameArt> frames;
    for (int i = 0; i < 10; i++) frames.push_back(PunkFrame(rects[i], poses[i]));
    // Ten cells in rows of five make 5 * 90 = 450 by 2 * 90 = 180; another row needs a taller
    // sheet.
    WriteSheet(dir, "angrypunk", 450, 180, frames);
}

void WriteSoberSheet(const std::string& dir) {
    std::vector<SheetRect> rects = GridRects(
        {"sober-nice-guy-front.png", "sober-nice-guy-side-walk1.png", "sober-nice-guy-side-walk2.png"}, 90, 90, 3);
    Pose poses[3] = {{View::Front, 0}, {View::Side, 1}, {View::Side, -1}};
    std::vector<SheetFrameArt> frames;
    for (int i = 0; i < 3; i++) {
        // A copy made for this round, captured by value, so each frame keeps its own pose after
        // the loop has moved on.
        Pose pose = poses[i];
        frames.push_back({rects[i], [pose](cairo_t* cr, int, int) { PaintSoberGuy(cr, pose); }});
    }
    WriteSheet(dir, "soberguy", 270, 90, frames);
}
