// The asset generator's pictures and sounds: one writer per file set, plus the sprite
// painters that the full-screen pages reuse at other sizes.
#pragma once

#include <cairo.h>

#include <string>

// How a character stands in its 90 x 90 cell.
enum class View { Front, Back, Side };
struct Pose {
    View view = View::Front;
    int step = 0;        // walking: -1 or 1 for the two strides, 0 standing
    bool reeling = false;  // knocked out: tilted, arms up, stars round the head
};

// Paint a character into a 90 x 90 cell whose top-left is the current origin.
void PaintPunk(cairo_t* cr, const Pose& pose);
void PaintSoberGuy(cairo_t* cr, const Pose& pose);
// The punk's head and shoulders, front view, in the same 90 x 90 cell (the icon's art).
void PaintPunkBust(cairo_t* cr);
// Frame `frame` of the enemy sheet in a 90 x 90 cell, and of the ammunition sheet in a cell
// of that frame's size, each at the current origin.
void PaintEnemy(cairo_t* cr, int frame);
void PaintAmmo(cairo_t* cr, int frame);

void WritePlayerSheet(const std::string& dir);
void WriteSoberSheet(const std::string& dir);
void WriteEnemySheet(const std::string& dir);
void WriteAmmoSheet(const std::string& dir);
void WriteExplosionSheet(const std::string& dir);
void WriteShadow(const std::string& dir);
void WriteBackground(const std::string& dir);
void WriteSplash(const std::string& dir);
void WriteTitles(const std::string& dir);
void WriteStory(const std::string& dir);
void WriteHelp(const std::string& dir);
void WriteFont(const std::string& dir);
void WriteMusic(const std::string& dir);
// The icon at every size the desktop, the window and Windows need, and as SVG.
void WriteIcons(const std::string& dir);
