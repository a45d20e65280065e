// Full-screen pictures: the play-field background with its score bar, the makers' splash,
// the two title pictures, the story page and the help page. All are 640 x 480.
#include <cmath>
#include <functional>
#include <vector>

#include "art.h"
#include "paint.h"

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 480;
const Rgb kCream = Hex(0xf6ead0);
const Rgb kPaper = Hex(0xfbf3e2);

// A small fixed-seed generator so that grain and scatter are the same on every run.
struct Scatter {
    unsigned state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

struct Page {
    cairo_surface_t* surface;
    cairo_t* cr;
};

Page NewPage() {
    Page p;
    p.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    p.cr = cairo_create(p.surface);
    return p;
}

void SavePage(Page& p, const std::string& path) {
    cairo_destroy(p.cr);
    SavePng(p.surface, path);
    cairo_surface_destroy(p.surface);
}

// Wooden floor boards between y0 and y1, planks running left to right.
void WoodFloor(cairo_t* cr, double y0, double y1) {
    const double plank = 30;
    Scatter rnd{12345};
    const unsigned tones[4] = {0xa86e3e, 0x9c6436, 0xb07644, 0xa26a3a};
    for (int row = 0; y0 + row * plank < y1; row++) {
        double y = y0 + row * plank;
        double offset = (row % 3) * 90 + rnd.Next() * 60 - 260;
        for (double x = offset; x < kWidth; x += 260) {
            Rgb tone = Hex(tones[static_cast<int>(rnd.Next() * 4)]);
            SetColour(cr, tone);
            cairo_rectangle(cr, x, y, 260, plank);
            cairo_fill(cr);
            // Grain: long soft lines a shade darker.
            SetColour(cr, Mix(tone, Hex(0x5a3018), 0.35), 0.6);
            cairo_set_line_width(cr, 1);
            for (int g = 0; g < 4; g++) {
                double gy = y + 4 + rnd.Next() * (plank - 8);
                cairo_move_to(cr, x + 6, gy);
                cairo_curve_to(cr, x + 80, gy + rnd.Next() * 4 - 2, x + 170, gy + rnd.Next() * 4 - 2, x + 254,
                               gy + rnd.Next() * 3 - 1.5);
            }
            cairo_stroke(cr);
            if (rnd.Next() < 0.5) {
                SetColour(cr, Mix(tone, Hex(0x5a3018), 0.45));
                EllipsePath(cr, x + 40 + rnd.Next() * 180, y + 8 + rnd.Next() * 14, 4, 2);
                cairo_fill(cr);
            }
            // Board end joint with two nails.
            SetColour(cr, Hex(0x4a2814));
            cairo_rectangle(cr, x, y, 1.5, plank);
            cairo_fill(cr);
            SetColour(cr, Hex(0x5a4a40));
            EllipsePath(cr, x + 6, y + 7, 1.3, 1.3);
            EllipsePath(cr, x + 6, y + plank - 7, 1.3, 1.3);
            cairo_fill(cr);
        }
        // Gap between plank rows, with a lit edge below it.
        SetColour(cr, Hex(0x4a2814));
        cairo_rectangle(cr, 0, y, kWidth, 2);
        cairo_fill(cr);
        SetColour(cr, Hex(0xc89060), 0.5);
        cairo_rectangle(cr, 0, y + 2, kWidth, 1);
        cairo_fill(cr);
    }
    // Gentle vignette so the middle of the floor reads brightest.
    cairo_pattern_t* v = cairo_pattern_create_radial(320, 260, 120, 320, 260, 460);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.12, 0.05, 0.02, 0.45);
    cairo_set_source(cr, v);
    cairo_rectangle(cr, 0, y0, kWidth, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(v);
}

// The score bar: a mid-dark band on which white text, the black meter frame and the
// red-to-green meter all read. The meter's slot (146..250, 6..25) is a lighter inset.
void ScoreBar(cairo_t* cr) {
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, 30);
    cairo_pattern_add_color_stop_rgb(band, 0, 0.44, 0.37, 0.32);
    cairo_pattern_add_color_stop_rgb(band, 1, 0.33, 0.27, 0.23);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, 0, 0, kWidth, 30);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    SetColour(cr, Hex(0x8a7a6c));
    cairo_rectangle(cr, 0, 0, kWidth, 1);
    cairo_fill(cr);
    SetColour(cr, Hex(0x1e1410));
    cairo_rectangle(cr, 0, 30, kWidth, 2);
    cairo_fill(cr);
    SetColour(cr, Hex(0x1e1410), 0.35);
    cairo_rectangle(cr, 0, 32, kWidth, 2);
    cairo_fill(cr);
    // Meter slot.
    SetColour(cr, Hex(0x7d7064));
    cairo_rectangle(cr, 146, 6, 105, 20);
    cairo_fill(cr);
    SetColour(cr, Hex(0x5d5248));
    cairo_rectangle(cr, 146, 6, 105, 2);
    cairo_fill(cr);
    // Round sockets behind the bottle and can icons.
    for (double x : {410.0, 505.0}) {
        SetColour(cr, Hex(0x2a201a), 0.35);
        EllipsePath(cr, x, 14, 19, 11);
        cairo_fill(cr);
    }
}

// A warm dark backdrop with a soft spotlight, shared by the title and text pages.
void Backdrop(cairo_t* cr, double spotX, double spotY) {
    cairo_pattern_t* spot = cairo_pattern_create_radial(spotX, spotY, 20, spotX, spotY, 520);
    cairo_pattern_add_color_stop_rgb(spot, 0, 0.62, 0.24, 0.14);
    cairo_pattern_add_color_stop_rgb(spot, 0.55, 0.36, 0.11, 0.08);
    cairo_pattern_add_color_stop_rgb(spot, 1, 0.16, 0.05, 0.05);
    cairo_set_source(cr, spot);
    cairo_paint(cr);
    cairo_pattern_destroy(spot);
    // Brick courses, barely there, for a back-alley wall.
    SetColour(cr, Hex(0x000000), 0.14);
    cairo_set_line_width(cr, 2);
    for (int row = 0; row < 24; row++) {
        double y = row * 20 + 0.5;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kWidth, y);
        for (double x = (row % 2) * 30; x < kWidth; x += 60) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 20);
        }
    }
    cairo_stroke(cr);
}

// The light footer band along the bottom: the menu writes its version text in black there.
void Footer(cairo_t* cr, const std::string& note) {
    SetColour(cr, kCream);
    cairo_rectangle(cr, 0, 450, kWidth, 30);
    cairo_fill(cr);
    SetColour(cr, kInk);
    cairo_rectangle(cr, 0, 448, kWidth, 2.5);
    cairo_fill(cr);
    if (!note.empty()) {
        UseFont(cr, FontId::Sans, 13);
        DrawLabel(cr, note, 14, 470, 0, Hex(0x6a5040));
    }
}

// A paper card with an ink outline and a soft drop shadow.
void Card(cairo_t* cr, double x, double y, double w, double h) {
    SetColour(cr, Hex(0x000000), 0.35);
    RoundRectPath(cr, x + 6, y + 7, w, h, 10);
    cairo_fill(cr);
    FlatShape(cr, [=](cairo_t* c) { RoundRectPath(c, x, y, w, h, 10); }, kPaper);
}

// A keyboard key cap with its label.
void KeyCap(cairo_t* cr, const std::string& label, double x, double y, double w) {
    SetColour(cr, kInk);
    RoundRectPath(cr, x, y + 3, w, 26, 5);
    cairo_fill(cr);
    FlatShape(cr, [=](cairo_t* c) { RoundRectPath(c, x, y, w, 26, 5); }, Hex(0xfffaf0));
    UseFont(cr, FontId::SansBold, 14);
    DrawLabel(cr, label, x + w / 2, y + 18, 0.5, kInk);
}

// Paints a sprite with its cell's top-left at (x, y), enlarged by `scale`.
void PlaceSprite(cairo_t* cr, double x, double y, double scale, const std::function<void(cairo_t*)>& paint) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    paint(cr);
    cairo_restore(cr);
}

void TitleWord(cairo_t* cr, const std::string& text, double x, double y, double size) {
    UseFont(cr, FontId::Display, size);
    DrawOutlinedLabel(cr, text, x, y, 0.5, Hex(0x8ee05a), 5, 7);
}

// Everything of the title picture except the blinking prompt line.
void TitleBase(cairo_t* cr) {
    Backdrop(cr, 200, 260);
    // Big angry punk on the left, drawn with the sprite painter at four times the size.
    cairo_save(cr);
    cairo_translate(cr, 200 - 45 * 4.2, 446 - 83 * 4.2);
    cairo_scale(cr, 4.2, 4.2);
    SetColour(cr, Hex(0x000000), 0.35);
    EllipsePath(cr, 45, 83, 30, 5);
    cairo_fill(cr);
    PaintPunk(cr, Pose{View::Front, 0, false});
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, 468, 112);
    cairo_rotate(cr, -0.06);
    TitleWord(cr, "VANTROSK", 0, 0, 92);
    cairo_restore(cr);
    UseFont(cr, FontId::SansBold, 15);
    DrawLabel(cr, "A drunk punk against the sober tide", 470, 150, 0.5, Hex(0xf6d8a8));

    Card(cr, 362, 186, 220, 150);
    KeyCap(cr, "SPACE", 382, 204, 74);
    KeyCap(cr, "H", 382, 246, 74);
    KeyCap(cr, "ESC", 382, 288, 74);
    UseFont(cr, FontId::SansBold, 16);
    DrawLabel(cr, "start", 472, 223, 0, kInk);
    DrawLabel(cr, "help", 472, 265, 0, kInk);
    DrawLabel(cr, "quit", 472, 307, 0, kInk);
    Footer(cr, "Kelvatune presents");
}

void TitlePrompt(cairo_t* cr) {
    UseFont(cr, FontId::SansBold, 17);
    DrawOutlinedLabel(cr, "Press SPACE to start the night!", 470, 392, 0.5, Hex(0xffd23a), 2.5, 3);
}

void PageHeading(cairo_t* cr, const std::string& text) {
    UseFont(cr, FontId::Display, 64);
    DrawOutlinedLabel(cr, text, 320, 78, 0.5, Hex(0x8ee05a), 4, 5);
}
}  // namespace

void WriteBackground(const std::string& dir) {
    Page p = NewPage();
    WoodFloor(p.cr, 30, kHeight);
    ScoreBar(p.cr);
    SavePage(p, dir + "/background.png");
}

void WriteSplash(const std::string& dir) {
    Page p = NewPage();
    cairo_t* cr = p.cr;
    cairo_pattern_t* bg = cairo_pattern_create_radial(320, 220, 40, 320, 240, 460);
    cairo_pattern_add_color_stop_rgb(bg, 0, 1.0, 0.97, 0.9);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.93, 0.84, 0.68);
    cairo_set_source(cr, bg);
    cairo_paint(cr);
    cairo_pattern_destroy(bg);
    // The logo: a tuning fork in a ring, sounding three waves.
    FlatShape(cr, [](cairo_t* c) { EllipsePath(c, 320, 180, 70, 70); }, Hex(0xd8482e));
    InkLine(cr, [](cairo_t* c) { EllipsePath(c, 320, 180, 60, 60); }, 3, Hex(0xf6ead0));
    FlatShape(cr, [](cairo_t* c) {
        cairo_move_to(c, 300, 130);
        cairo_line_to(c, 309, 130);
        cairo_line_to(c, 309, 180);
        cairo_curve_to(c, 309, 190, 331, 190, 331, 180);
        cairo_line_to(c, 331, 130);
        cairo_line_to(c, 340, 130);
        cairo_line_to(c, 340, 182);
        cairo_curve_to(c, 340, 196, 330, 202, 325, 203);
        cairo_line_to(c, 325, 232);
        cairo_line_to(c, 315, 232);
        cairo_line_to(c, 315, 203);
        cairo_curve_to(c, 310, 202, 300, 196, 300, 182);
        cairo_close_path(c);
    }, Hex(0xf6ead0));
    // Sound waves ringing out on both sides of the fork.
    for (int k = 0; k < 2; k++) {
        InkLine(cr, [k](cairo_t* c) {
            double r = 30 + k * 10;
            cairo_new_sub_path(c);
            cairo_arc(c, 320, 160, r, M_PI - 0.55, M_PI + 0.55);
            cairo_new_sub_path(c);
            cairo_arc(c, 320, 160, r, -0.55, 0.55);
        }, 3.5, Hex(0xf6ead0));
    }
    UseFont(cr, FontId::SansBold, 58);
    DrawOutlinedLabel(cr, "Kelvatune", 320, 328, 0.5, Hex(0xd8482e), 3, 4);
    UseFont(cr, FontId::Sans, 18);
    DrawLabel(cr, "games  \xc2\xb7  noise  \xc2\xb7  mischief", 320, 364, 0.5, Hex(0x6a4a38));
    SavePage(p, dir + "/kelvatune.png");
}

void WriteTitles(const std::string& dir) {
    Page p = NewPage();
    TitleBase(p.cr);
    cairo_surface_flush(p.surface);
    // title1 is the base picture; title0 is the same picture with the prompt line added.
    SavePng(p.surface, dir + "/title1.png");
    TitlePrompt(p.cr);
    SavePage(p, dir + "/title0.png");
}

void WriteStory(const std::string& dir) {
    Page p = NewPage();
    cairo_t* cr = p.cr;
    Backdrop(cr, 320, 200);
    PageHeading(cr, "FRIDAY NIGHT");
    Card(cr, 50, 104, 540, 300);
    // The night's enemies stand on the card's top edge, glaring at the reader.
    PlaceSprite(cr, 34, 106 - 83 * 1.05, 1.05, [](cairo_t* c) { PaintEnemy(c, 3); });
    PlaceSprite(cr, 512, 106 - 83 * 1.05, 1.05, [](cairo_t* c) { PaintEnemy(c, 7); });
    // And the punk, mirrored to face them, stands in the card's corner.
    PlaceSprite(cr, 592, 398 - 83 * 0.85, 0.85, [](cairo_t* c) {
        cairo_scale(c, -1, 1);
        PaintPunk(c, Pose{View::Side, 0, false});
    });
    const char* lines[] = {
        "The punk has spent his last coin, and the bar has",
        "just slammed its door on him. Fine by him.",
        "",
        "But out of the dark march the evil coffee cups and",
        "their hipster broccoli friends. They want the whole",
        "town sober, neat and in bed by ten.",
        "",
        "Not tonight. Armed with bottles, cans and a very bad",
        "mood, he stands his ground. Every drink keeps him",
        "going. Once he sobers up, the night is over.",
    };
    UseFont(cr, FontId::Sans, 18);
    double y = 140;
    for (const char* line : lines) {
        if (*line) DrawLabel(cr, line, 76, y, 0, kInk);
        y += *line ? 25 : 14;
    }
    UseFont(cr, FontId::SansBold, 22);
    DrawOutlinedLabel(cr, "Press SPACE to start the night!", 320, 440, 0.5, Hex(0xffd23a), 2.5, 3);
    SavePage(p, dir + "/story.png");
}

namespace {
// The Drunk-o-meter as the game draws it at a drunk level of 0 to 100: a bar as long as the
// level, in one flat colour with red rising and green falling with the level, captioned left.
void HelpMeter(cairo_t* cr, double y, int level, const char* caption) {
    const double x = 420, w = 130, h = 20;
    SetColour(cr, Hex(0x7d7064));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    int c = static_cast<int>(level / 100.0f * 255.0f);  // the game's own arithmetic
    SetColour(cr, Rgb{c / 255.0, (255 - c) / 255.0, 0});
    cairo_rectangle(cr, x, y, static_cast<int>(w * level / 100), h);  // whole pixels: no blended edge
    cairo_fill(cr);
    InkLine(cr, [=](cairo_t* p) { cairo_rectangle(p, x, y, w, h); }, 2);
    UseFont(cr, FontId::Sans, 13);
    DrawLabel(cr, caption, x - 8, y + 15, 1, kInk);
}
}  // namespace

void WriteHelp(const std::string& dir) {
    Page p = NewPage();
    cairo_t* cr = p.cr;
    Backdrop(cr, 320, 200);
    PageHeading(cr, "HOW TO PLAY");
    Card(cr, 60, 100, 520, 330);
    struct Row {
        const char* key;
        double keyWidth;
        const char* text;
    };
    const Row rows[] = {
        {"\xe2\x86\x90 \xe2\x86\x91 \xe2\x86\x92 \xe2\x86\x93", 110, "walk and turn"},
        {"SPACE", 110, "throw a bottle"},
        {"C", 110, "drop a can"},
        {"ESC", 110, "back to the title"},
    };
    double y = 120;
    for (const Row& row : rows) {
        KeyCap(cr, row.key, 84, y, row.keyWidth);
        UseFont(cr, FontId::SansBold, 18);
        DrawLabel(cr, row.text, 214, y + 20, 0, kInk);
        y += 44;
    }
    // The drinks to pick up, and the meter they fill.
    PlaceSprite(cr, 420, 130, 1.4, [](cairo_t* c) { PaintAmmo(c, 0); });
    PlaceSprite(cr, 486, 130, 1.4, [](cairo_t* c) { PaintAmmo(c, 1); });
    PlaceSprite(cr, 516, 130, 1.4, [](cairo_t* c) { PaintAmmo(c, 3); });
    HelpMeter(cr, 194, 100, "drunk");
    HelpMeter(cr, 224, 15, "sober");
    UseFont(cr, FontId::SansBold, 13);
    DrawLabel(cr, "Drunk-o-meter", 485, 262, 0.5, kInk);
    UseFont(cr, FontId::Sans, 17);
    const char* notes[] = {
        "Walk over bottles, cans and six-packs to drink up:",
        "drinks refill your ammo and keep you going.",
        "Every touch of a creature sobers you up a little.",
        "At zero on the Drunk-o-meter the night is over.",
    };
    y = 318;
    for (const char* line : notes) {
        DrawLabel(cr, line, 84, y, 0, kInk);
        y += 24;
    }
    Footer(cr, "");
    SavePage(p, dir + "/help.png");
}
