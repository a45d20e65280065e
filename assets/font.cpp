// The bitmap font: reads a BMFont text descriptor, uploads its page and records one display
// list per character code; DrawText draws the same quads of a whole string in one batch.
#include "assets/font.h"

#include <SFML/Graphics/Image.hpp>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/log_file.h"
#include "assets/asset_table.h"
#include "assets/embedded_resource.h"
#include "assets/picture.h"
#include "render/gl.h"

FontStore* fontStore = nullptr;

namespace {
const int kLineBytes = 256;  // line buffer, NUL included: at most 255 stored characters
const int kValueBytes = 20;  // value buffer, NUL included: longer values are cut to 19 characters
const int kGlyphCount = 256;

// Metrics and widths are held inside the int range instead of overflowing.
int ClampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Reads one line starting at `*pos` into `line`. CR, LF and CR LF all end a line: a CR or LF
// ends a line that has at least one character, and one before any character is dropped, so the
// LF of a CR LF and empty lines vanish. A line also ends after 255 characters or at the end of
// the data. Returns the number of characters stored.
int ReadLine(const unsigned char* data, unsigned long size, unsigned long* pos, char* line) {
    memset(line, 0, kLineBytes);
    int length = 0;
    while (*pos < size && length < kLineBytes - 1) {
        unsigned char byte = data[(*pos)++];
        if (byte == '\r' || byte == '\n') {
            if (length > 0) break;
            continue;
        }
        line[length++] = static_cast<char>(byte);
    }
    return length;
}

// The integer after `key` (which includes its '='), read up to the next space with the atoi
// rules. A missing key or a value without a space after it reads 0. Out-of-range numbers are
// clamped to the int range instead of overflowing.
int ReadKey(const char* line, const char* key) {
    const char* found = strstr(line, key);
    if (found == nullptr) return 0;
    const char* start = found + strlen(key);
    const char* end = strchr(start, ' ');
    if (end == nullptr) return 0;
    char value[kValueBytes] = {};
    size_t length = static_cast<size_t>(end - start);
    if (length > kValueBytes - 1) length = kValueBytes - 1;
    memcpy(value, start, length);
    return ClampToInt(strtol(value, nullptr, 10));
}

void ReadCommonLine(const char* line, FontStore* store) {
    store->lineHeight = ReadKey(line, "lineHeight=");
    store->base = ReadKey(line, "base=");
    store->scaleW = ReadKey(line, "scaleW=");
    store->scaleH = ReadKey(line, "scaleH=");
}

// A glyph line. Lines without "id=" (the kerning lines after the glyphs, the tail of an overlong
// line) and ids outside 0..255 (the tools' invalid-glyph line "id=-1") define no glyph.
void ReadCharLine(const char* line, FontStore* store) {
    if (strstr(line, "id=") == nullptr) return;
    int code = ReadKey(line, "id=");
    if (static_cast<unsigned>(code) >= static_cast<unsigned>(kGlyphCount)) return;
    Glyph& g = store->glyphs[code];
    g.x = ReadKey(line, "x=");
    g.y = ReadKey(line, "y=");
    g.width = ReadKey(line, "width=");
    g.height = ReadKey(line, "height=");
    g.xoffset = ReadKey(line, "xoffset=");
    g.yoffset = ReadKey(line, "yoffset=");
    g.xadvance = ReadKey(line, "xadvance=");
}

// List `listBase + code`: the glyph's textured quad, then a step of xadvance + 1 to the right.
// The glyph's textured quad, `pen` pixels right of the current position, inside an open
// glBegin(GL_QUADS). The glyph lists and DrawText's batch both draw through here.
void EmitGlyph(const GlyphQuad& q, float pen) {
    float left = pen + static_cast<float>(q.left);
    float right = pen + static_cast<float>(q.right);
    float top = static_cast<float>(q.top);
    float bottom = static_cast<float>(q.bottom);
    glTexCoord2f(q.s0, q.t0);
    glVertex2f(left, top);
    glTexCoord2f(q.s1, q.t0);
    glVertex2f(right, top);
    glTexCoord2f(q.s1, q.t1);
    glVertex2f(right, bottom);
    glTexCoord2f(q.s0, q.t1);
    glVertex2f(left, bottom);
}

void CompileGlyph(const GlyphQuad& q, GLuint list) {
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    EmitGlyph(q, 0.0f);
    glEnd();
    glTranslatef(q.advance, 0.0f, 0.0f);
    glEndList();
}

// The glyph's quad and texture corners as its list draws them.
GlyphQuad QuadOf(const Glyph& g, float pageWidth, float pageHeight) {
    GlyphQuad q;
    q.s0 = static_cast<float>(g.x) / pageWidth;
    q.t0 = static_cast<float>(g.y) / pageHeight;
    q.s1 = q.s0 + static_cast<float>(g.width) / pageWidth;
    q.t1 = q.t0 + static_cast<float>(g.height) / pageHeight;
    q.left = g.xoffset;
    q.top = g.yoffset;
    q.right = ClampToInt(static_cast<long long>(g.xoffset) + g.width);
    q.bottom = ClampToInt(static_cast<long long>(g.yoffset) + g.height);
    q.advance = static_cast<float>(g.xadvance) + 1.0f;
    return q;
}

void SetCapability(GLenum capability, GLboolean enabled) {
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}
}  // namespace

FontStore* CreateFontStore() {
    return new FontStore();
}

void ReadFontDescriptor(const unsigned char* data, unsigned long size, FontStore* store) {
    if (data == nullptr || store == nullptr) return;
    char line[kLineBytes];
    unsigned long pos = 0;
    // Line 0 "info", 2 "page" and 3 "chars count=" carry nothing the game uses.
    for (int number = 0; pos < size; number++) {
        if (ReadLine(data, size, &pos, line) == 0) continue;
        if (number == 1) {
            ReadCommonLine(line, store);
        } else if (number >= 4) {
            ReadCharLine(line, store);
        }
    }
}

bool AddFont() {
    LogFile::Write("Add font %s: ", kFontAsset.logName);
    if (fontStore == nullptr) {
        LogFile::Write("Error!\n\n");
        return false;
    }
    if (fontStore->texture != 0) {
        LogFile::Write("Already exists!\n\n");
        return false;
    }
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!LockEmbeddedResource(kFontAsset.descriptorId, kFontAsset.descriptorType, &data, &size)) {
        LogFile::Write("Error!\n\n");
        return false;
    }
    ReadFontDescriptor(data, size, fontStore);
    sf::Image page;
    if (!DecodePicture(kFontAsset.pageId, kFontAsset.pageType, &page)) {
        LogFile::Write("Error!\n\n");
        return false;
    }
    GLuint lists = glGenLists(kGlyphCount);
    if (lists == 0) {
        LogFile::Write("Error!\n\n");
        return false;
    }
    GLuint texture = UploadPicture(page);
    if (texture == 0) {
        glDeleteLists(lists, kGlyphCount);
        LogFile::Write("Error!\n\n");
        return false;
    }
    fontStore->texture = texture;
    fontStore->listBase = lists;
    float pageWidth = static_cast<float>(page.getSize().x);
    float pageHeight = static_cast<float>(page.getSize().y);
    for (int code = 0; code < kGlyphCount; code++) {
        fontStore->quads[code] = QuadOf(fontStore->glyphs[code], pageWidth, pageHeight);
        CompileGlyph(fontStore->quads[code], fontStore->listBase + code);
    }
    LogFile::Write("OK.\n\n");
    return true;
}

void BeginText() {
    if (fontStore == nullptr) return;
    glGetBooleanv(GL_DEPTH_TEST, &fontStore->savedDepthTest);
    glGetBooleanv(GL_LIGHTING, &fontStore->savedLighting);
    glGetBooleanv(GL_TEXTURE_2D, &fontStore->savedTexture2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, fontStore->texture);
    glListBase(fontStore->listBase);
}

int TextWidth(const char* text) {
    if (fontStore == nullptr || text == nullptr) return 0;
    long long width = 0;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; c++) {
        width += static_cast<long long>(fontStore->glyphs[*c].xadvance) + 1;
    }
    return ClampToInt(width);
}

void DrawText(const char* text, int x, int y, unsigned char r, unsigned char g, unsigned char b,
              unsigned char a) {
    if (fontStore == nullptr || text == nullptr || text[0] == '\0') return;
    size_t length = strlen(text);
    if (length > INT_MAX) length = INT_MAX;
    glLoadIdentity();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
    glColor4ub(r, g, b, a);
    // The glyph lists' quads at the positions their steps would reach, in one glBegin/glEnd:
    // the driver then draws the whole string at once instead of one draw per character.
    // Unsigned bytes, so codes 128..255 reach their own glyphs.
    float pen = 0.0f;  // the lists' accumulated step, summed in the same float order
    glBegin(GL_QUADS);
    for (size_t i = 0; i < length; i++) {
        const GlyphQuad& q = fontStore->quads[static_cast<unsigned char>(text[i])];
        EmitGlyph(q, pen);
        pen += q.advance;
    }
    glEnd();
    glTranslatef(pen, 0.0f, 0.0f);  // where the lists would have left the position
}

void EndText() {
    if (fontStore == nullptr) return;
    SetCapability(GL_DEPTH_TEST, fontStore->savedDepthTest);
    SetCapability(GL_LIGHTING, fontStore->savedLighting);
    SetCapability(GL_TEXTURE_2D, fontStore->savedTexture2D);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void Destroy(FontStore* store) {
    if (store == nullptr) return;
    if (store->texture != 0) glDeleteTextures(1, &store->texture);
    if (store->listBase != 0) glDeleteLists(store->listBase, kGlyphCount);
    delete store;
}
