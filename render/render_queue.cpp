// The render queue: one fixed pool of sprite commands, filled in call order by QueueSprite,
// drawn and consumed by the frame's single Flush and freed again by Recycle.
#include "render/render_queue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "app/application.h"
#include "assets/texture_sheet.h"
#include "assets/texture_store.h"
#include "render/gl.h"
#include "render/line.h"

RenderQueue* renderQueue = nullptr;

namespace {
const unsigned kAssetTextures = 12;  // texture ids 0..11 of the asset table
// Each sprite in a scissor box of its own is a draw of its own. A play field holds a few dozen
// sprites, where the saved fragments win; past this many the extra draws and state changes cost
// more than they save (a stress wave of a hundred enemies drew slower with 128).
const int kMostClippedSprites = 32;

// Placement arithmetic wraps like the machine does instead of overflowing: no input is
// rejected for its size, so extreme values must not be undefined behaviour.
int WrapAdd(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
int WrapSub(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}

// The rectangle's left and top edge for a point (x, y) and an anchor mode; unknown modes centre.
void Place(int anchor, int x, int y, int w, int h, int* left, int* top) {
    switch (static_cast<unsigned>(anchor)) {
        case 0:
            *left = x;
            *top = y;
            break;
        case 1:
            *left = WrapSub(x, w / 2);
            *top = y;
            break;
        case 2:
            *left = WrapSub(x, w);
            *top = y;
            break;
        case 3:
            *left = WrapSub(x, w);
            *top = WrapSub(y, h / 2);
            break;
        case 4:
            *left = WrapSub(x, w);
            *top = WrapSub(y, h);
            break;
        case 5:
            *left = WrapSub(x, w / 2);
            *top = WrapSub(y, h);
            break;
        case 6:
            *left = x;
            *top = WrapSub(y, h);
            break;
        case 7:
            *left = x;
            *top = WrapSub(y, h / 2);
            break;
        default:
            *left = WrapSub(x, w / 2);
            *top = WrapSub(y, h / 2);
            break;
    }
}

// Lowest free slot at or after firstFree, or -1 when the pool is exhausted.
int FindFreeSlot(const RenderQueue* queue) {
    int start = queue->firstFree;
    if (start < 0 || start >= kRenderQueueSlots) return -1;
    const void* hit = memchr(queue->isFree + start, 1, static_cast<size_t>(kRenderQueueSlots - start));
    if (hit == nullptr) return -1;
    return static_cast<int>(static_cast<const uint8_t*>(hit) - queue->isFree);
}

// Source extent along one axis: a zero size reaches from the offset to the texture's edge.
void SourceSpan(int offset, int size, int textureSize, int* sizeOut, float* start, float* span) {
    *start = static_cast<float>(offset) / static_cast<float>(textureSize);
    if (size == 0) {
        *sizeOut = WrapSub(textureSize, offset);
        *span = 1.0f - *start;
    } else {
        *sizeOut = size;
        *span = static_cast<float>(size) / static_cast<float>(textureSize);
    }
}

// The sprite's four corners, inside a glBegin(GL_QUADS) that the caller holds open.
void EmitSprite(const DrawCommand& c) {
    float s0 = c.u, s1 = c.u + c.uSpan;
    float t0 = c.v, t1 = c.v + c.vSpan;
    if (c.flip & 1) std::swap(s0, s1);
    if (c.flip & 2) std::swap(t0, t1);
    SetColour(c.colour);
    glTexCoord2f(s0, t0);
    glVertex2i(c.left, c.top);
    glTexCoord2f(s1, t0);
    glVertex2i(c.right, c.top);
    glTexCoord2f(s1, t1);
    glVertex2i(c.right, c.bottom);
    glTexCoord2f(s0, t1);
    glVertex2i(c.left, c.bottom);
}

// What Flush has set so far. Sprites that share a texture, a blending mode, an alpha test and a
// texture mode go into one glBegin/glEnd: the driver draws them in order, as separate quads, at a
// fraction of the cost.
struct FlushState {
    int boundName;         // -1 until the first bind of this flush
    bool mayUnblend;       // blending was on when the flush began, so opaque sprites may skip it
    bool blending;         // GL_BLEND as last set
    bool mayReplace;       // the texture mode was GL_MODULATE when the flush began
    bool replacing;        // the texture mode is GL_REPLACE
    bool mayTest;          // the alpha test was off when the flush began, so sprites may use it
    bool testing;          // GL_ALPHA_TEST as last set
    GLint testFunc;        // the alpha test's function when the flush began
    GLfloat testRef;       // and its reference value
    bool mayClip;          // the scissor test was off when the flush began, so sprites may use it
    bool clipping;         // GL_SCISSOR_TEST as last set
    GLint savedBox[4];     // the scissor box when the flush began
    GLint box[4];          // the scissor box as last set
    GLint viewport[4];     // where the logical screen lies in the window
    int screenW, screenH;  // the logical screen
    int clipsLeft;         // how many more sprites of this flush may have a box of their own
    bool open;             // a glBegin(GL_QUADS) is waiting for its glEnd
};

void CloseBatch(FlushState* state) {
    if (!state->open) return;
    glEnd();
    state->open = false;
}

// Opaque sprites are drawn with blending off: the same pixels, without reading the frame back.
void SetBlending(bool wanted, FlushState* state) {
    if (!state->mayUnblend || wanted == state->blending) return;
    CloseBatch(state);
    if (wanted) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    state->blending = wanted;
}

// Fragments of alpha 0 change nothing under blending, and pictures whose alpha is only 0 or 255
// change nothing where they are transparent: the alpha test (alpha greater than 0) drops those
// fragments before the driver reads the frame back. Opaque sprites go without it, so that the
// driver may still write them without reading what lies beneath.
void SetTesting(bool wanted, FlushState* state) {
    if (!state->mayTest || wanted == state->testing) return;
    CloseBatch(state);
    if (wanted) {
        glAlphaFunc(GL_GREATER, 0.0f);
        glEnable(GL_ALPHA_TEST);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
    state->testing = wanted;
}

// Most of a sheet frame is clear. The scissor box keeps the driver to the window pixels around the
// frame's visible part (widened by a clear texel and a pixel on every side, so that rounding at
// any scale cannot reach a visible texel outside it): the same quad, the same pixels where it
// draws, far fewer fragments. Sprites drawn at another size than their source, and opaque ones,
// go without it, and so do the sprites past the first kMostClippedSprites. A flush that starts
// with blending off takes no boxes: there clear texels overwrite what lies beneath.
void SetClipping(const DrawCommand& c, FlushState* state) {
    if (!state->mayClip) return;
    bool wanted = c.opaque == 0 && c.width == c.srcWidth && c.height == c.srcHeight && state->clipsLeft > 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (wanted) {
        VisibleBox(textureStore, c.textureId, c.srcX, c.srcY, c.srcWidth, c.srcHeight, &left, &top, &right,
                   &bottom);
        wanted = left > 0 || top > 0 || right < c.srcWidth || bottom < c.srcHeight;
    }
    if (!wanted) {
        if (state->clipping) {
            CloseBatch(state);
            glDisable(GL_SCISSOR_TEST);
            state->clipping = false;
        }
        return;
    }
    if (c.flip & 1) {
        int mirrored = c.srcWidth - right;
        right = c.srcWidth - left;
        left = mirrored;
    }
    if (c.flip & 2) {
        int mirrored = c.srcHeight - bottom;
        bottom = c.srcHeight - top;
        top = mirrored;
    }
    const GLint* v = state->viewport;
    double sx = static_cast<double>(v[2]) / state->screenW;
    double sy = static_cast<double>(v[3]) / state->screenH;
    double x0 = v[0] + (static_cast<double>(c.left) + left - 1) * sx;
    double x1 = v[0] + (static_cast<double>(c.left) + right + 1) * sx;
    double y0 = v[1] + v[3] - (static_cast<double>(c.top) + bottom + 1) * sy;  // window rows count upwards
    double y1 = v[1] + v[3] - (static_cast<double>(c.top) + top - 1) * sy;
    GLint box[4] = {static_cast<GLint>(std::floor(x0)) - 1, static_cast<GLint>(std::floor(y0)) - 1, 0, 0};
    box[2] = std::max(0, static_cast<GLint>(std::ceil(x1)) + 1 - box[0]);
    box[3] = std::max(0, static_cast<GLint>(std::ceil(y1)) + 1 - box[1]);
    state->clipsLeft--;
    if (state->clipping && memcmp(box, state->box, sizeof(box)) == 0) return;
    CloseBatch(state);
    if (!state->clipping) {
        glEnable(GL_SCISSOR_TEST);
        state->clipping = true;
    }
    glScissor(box[0], box[1], box[2], box[3]);
    memcpy(state->box, box, sizeof(box));
}

// Untinted sprites take the texture's colour as it is (GL_REPLACE): modulating by opaque white
// gives exactly the same pixels, but the driver's plain copy of the texture is much faster.
void SetReplacing(bool wanted, FlushState* state) {
    if (!state->mayReplace || wanted == state->replacing) return;
    CloseBatch(state);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, wanted ? GL_REPLACE : GL_MODULATE);
    state->replacing = wanted;
}

// Consumes one waiting command and draws it unless it lies wholly off the logical screen.
// Touching an edge is not off screen.
void FlushSlot(DrawCommand& c, int screenW, int screenH, FlushState* state) {
    if (c.left >= screenW || c.right < 0 || c.top >= screenH || c.bottom < 0) return;
    if (c.glName != state->boundName) {
        CloseBatch(state);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(c.glName));
        state->boundName = c.glName;
    }
    SetBlending(c.opaque == 0 && (c.sharp == 0 || !state->mayTest), state);
    SetTesting(c.opaque == 0, state);
    SetReplacing(c.colour == 0xFFFFFFFFu, state);
    SetClipping(c, state);
    if (!state->open) {
        glBegin(GL_QUADS);
        state->open = true;
    }
    EmitSprite(c);
}
}  // namespace

RenderQueue* CreateRenderQueue() {
    // One block for the whole pool: zeroed (nothing in use, every keep flag 0), then all slots free.
    RenderQueue* queue = static_cast<RenderQueue*>(calloc(1, sizeof(RenderQueue)));
    if (queue == nullptr) return nullptr;
    memset(queue->isFree, 1, sizeof(queue->isFree));
    queue->firstFree = 0;
    return queue;
}

void Destroy(RenderQueue* queue) {
    free(queue);
}

bool QueueSprite(int textureId, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                 int srcHeight, int flip, int colour, int anchor) {
    RenderQueue* queue = renderQueue;
    if (queue == nullptr || textureStore == nullptr) return false;
    int slot = FindFreeSlot(queue);
    if (slot < 0) return false;
    if (static_cast<unsigned>(textureId) >= kAssetTextures) return false;
    int glName = textureStore->glName[textureId];
    int texW = textureStore->width[textureId];
    int texH = textureStore->height[textureId];
    if (glName <= 0 || texW <= 0 || texH <= 0) return false;

    DrawCommand& c = queue->commands[slot];
    SourceSpan(srcX, srcWidth, texW, &c.srcWidth, &c.u, &c.uSpan);
    SourceSpan(srcY, srcHeight, texH, &c.srcHeight, &c.v, &c.vSpan);
    c.width = width == 0 ? c.srcWidth : width;
    c.height = height == 0 ? c.srcHeight : height;
    Place(anchor, x, y, c.width, c.height, &c.left, &c.top);
    c.right = WrapAdd(c.left, c.width);
    c.bottom = WrapAdd(c.top, c.height);
    c.kind = kSpriteCommand;
    c.textureId = textureId;
    c.glName = glName;
    c.x = x;
    c.y = y;
    c.srcX = srcX;
    c.srcY = srcY;
    c.flip = flip;
    c.colour = static_cast<uint32_t>(colour);
    c.anchor = anchor;
    c.keep = 0;
    bool solidColour = (static_cast<uint32_t>(colour) >> 24) == 0xFFu;
    c.opaque = textureStore->opaque[textureId] && solidColour ? 1 : 0;
    c.sharp = textureStore->sharpAlpha[textureId] && solidColour ? 1 : 0;

    queue->inUse[slot] = 1;
    queue->isFree[slot] = 0;
    queue->firstFree = slot + 1;
    return true;
}

void Flush() {
    RenderQueue* queue = renderQueue;
    if (queue == nullptr || app == nullptr) return;
    int screenW = app->logicalWidth;
    int screenH = app->logicalHeight;
    FlushState state = {};
    state.boundName = -1;
    state.mayUnblend = state.blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    GLint textureMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureMode);
    state.mayReplace = textureMode == GL_MODULATE;
    // Without blending every sprite overwrites what lies beneath, its clear pixels too.
    state.mayTest = state.blending && glIsEnabled(GL_ALPHA_TEST) == GL_FALSE;
    if (state.mayTest) {
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &state.testFunc);
        glGetFloatv(GL_ALPHA_TEST_REF, &state.testRef);
    }
    // A box keeps clear texels from being drawn, which is the same only while they blend to nothing.
    state.mayClip = state.blending && glIsEnabled(GL_SCISSOR_TEST) == GL_FALSE && screenW > 0 && screenH > 0;
    if (state.mayClip) {
        glGetIntegerv(GL_SCISSOR_BOX, state.savedBox);
        glGetIntegerv(GL_VIEWPORT, state.viewport);
        state.screenW = screenW;
        state.screenH = screenH;
        state.clipsLeft = kMostClippedSprites;
    }
    // The in-use bytes are scanned eight at a time; a frame's sprites fill only a short prefix.
    const int wordBytes = static_cast<int>(sizeof(uint64_t));
    for (int base = 0; base < kRenderQueueSlots; base += wordBytes) {
        int end = base + wordBytes < kRenderQueueSlots ? base + wordBytes : kRenderQueueSlots;
        if (end - base == wordBytes) {
            uint64_t word;
            memcpy(&word, queue->inUse + base, sizeof(word));
            if (word == 0) continue;
        }
        for (int i = base; i < end; i++) {
            if (queue->isFree[i] == 1 || queue->inUse[i] == 0) continue;
            queue->inUse[i] = 0;  // consumed, drawn or culled; the slot stays taken until Recycle
            FlushSlot(queue->commands[i], screenW, screenH, &state);
        }
    }
    CloseBatch(&state);
    SetBlending(true, &state);    // put blending back as the flush found it
    SetReplacing(false, &state);  // and the texture mode
    if (state.mayTest) {          // and the alpha test, off, with its function and reference
        SetTesting(false, &state);
        glAlphaFunc(static_cast<GLenum>(state.testFunc), state.testRef);
    }
    if (state.mayClip) {  // and the scissor test, off, with its box
        if (state.clipping) glDisable(GL_SCISSOR_TEST);
        glScissor(state.savedBox[0], state.savedBox[1], state.savedBox[2], state.savedBox[3]);
    }
}

bool FirstSpriteCoversScreen() {
    RenderQueue* queue = renderQueue;
    if (queue == nullptr || app == nullptr || queue->firstFree <= 0) return false;
    // Slots fill from 0 in call order, so slot 0 is drawn first when it is still waiting.
    if (queue->isFree[0] == 1 || queue->inUse[0] == 0) return false;
    const DrawCommand& c = queue->commands[0];
    return c.opaque == 1 && c.left <= 0 && c.top <= 0 && c.right >= app->logicalWidth &&
           c.bottom >= app->logicalHeight;
}

void Recycle() {
    RenderQueue* queue = renderQueue;
    if (queue == nullptr) return;
    memset(queue->inUse, 0, sizeof(queue->inUse));
    memset(queue->isFree, 1, sizeof(queue->isFree));  // no command is ever kept across frames
    queue->firstFree = 0;
}

bool QueuePicture(int textureId, int x, int y) {
    return QueueSprite(textureId, x, y, 0, 0, 0, 0, 0, 0, 0, kOpaqueWhite, kAnchorCentre);
}

bool QueueSheetFrame(int textureId, int index, int x, int y) {
    const SheetFrame* frame = GetSheetFrame(textureId, index);
    if (frame == nullptr) return false;
    return QueueSprite(textureId, x, y, 0, 0, frame->x, frame->y, frame->w, frame->h, 0, kOpaqueWhite,
                       kAnchorCentre);
}
