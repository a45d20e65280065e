// Bitmap font and text: one AngelCode BMFont descriptor and page, one display list per
// character code. Every text on screen goes through BeginText, DrawText and EndText.
#pragma once

struct Glyph {
    int x, y;  // top-left of the glyph in the page picture
    int width, height;
    int xoffset, yoffset;  // placement relative to the drawing position
    int xadvance;          // step after the glyph, before the extra pixel
};

// A glyph as drawn: its quad relative to the pen, its page corners and the pen's step after it.
struct GlyphQuad {
    int left, top, right, bottom;
    float s0, t0, s1, t1;
    float advance;  // xadvance + 1
};

struct FontStore {
    unsigned char savedDepthTest = 0;
    unsigned char savedLighting = 0;
    unsigned char savedTexture2D = 0;
    unsigned int texture = 0;  // page texture; 0 while no font is loaded
    unsigned int listBase = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    Glyph glyphs[256] = {};
    GlyphQuad quads[256] = {};  // filled with the lists; what DrawText draws
};

extern FontStore* fontStore;

FontStore* CreateFontStore();

// Reads the descriptor's "common" and "char" lines into the store's metrics.
void ReadFontDescriptor(const unsigned char* data, unsigned long size, FontStore* store);

bool AddFont();
void BeginText();
int TextWidth(const char* text);
void DrawText(const char* text, int x, int y, unsigned char r, unsigned char g, unsigned char b,
              unsigned char a);
void EndText();
void Destroy(FontStore* store);  // frees the store; the global pointer is the caller's to reset
