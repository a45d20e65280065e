// RenderQueue: the one pool of sprite commands. Sprites are queued during a state's Draw
// and drawn in queue order by the frame's single Flush.
#pragma once

#include <cstdint>

const int kRenderQueueSlots = 100000;
const int kSpriteCommand = 7;  // the kind of every command QueueSprite stores
const int kOpaqueWhite = -1;   // 0xFFFFFFFF: the picture drawn unchanged
const int kAnchorCentre = 8;   // the position is the centre of the sprite

struct DrawCommand {
    int kind;  // 7 = sprite
    int textureId;
    int glName;         // copied from the TextureStore when queued
    int x, y;           // position passed to QueueSprite
    int width, height;  // drawn size after defaults
    int srcX, srcY;
    int srcWidth, srcHeight;       // source size after defaults
    int flip;                      // bit 0 mirrors left-right, bit 1 top-bottom
    uint32_t colour;               // 0xAARRGGBB
    int anchor;                    // placement mode 0..8; others centre
    uint8_t keep;                  // always 0
    int left, top, right, bottom;  // placed rectangle
    float u, v, uSpan, vSpan;      // normalised source rectangle
    uint8_t opaque;                // 1 = opaque texture and colour: blending would change nothing
    uint8_t sharp;                 // 1 = alpha only 0 or 255, opaque colour: the alpha test suffices
};

struct RenderQueue {
    uint8_t inUse[kRenderQueueSlots];   // 1 = waiting to be drawn
    uint8_t isFree[kRenderQueueSlots];  // 1 = QueueSprite may fill the slot
    int firstFree;                      // where QueueSprite starts its search
    DrawCommand commands[kRenderQueueSlots];
};

extern RenderQueue* renderQueue;

RenderQueue* CreateRenderQueue();
void Destroy(RenderQueue* queue);

bool QueueSprite(int textureId, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                 int srcHeight, int flip, int colour, int anchor);
void Flush();

// True when the first waiting sprite is opaque and covers the whole logical screen: Flush will
// then paint every pixel of the logical screen before anything else, whatever was there.
bool FirstSpriteCoversScreen();
void Recycle();

// The whole picture at its own size, centred on (x, y), untinted.
bool QueuePicture(int textureId, int x, int y);

// Frame `index` of sheet `textureId` at its own size, centred on (x, y), untinted; false when
// the sheet lacks that frame.
bool QueueSheetFrame(int textureId, int index, int x, int y);
