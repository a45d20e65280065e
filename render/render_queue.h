// RenderQueue: the one pool of sprite commands. Sprites are queued during a state's Draw
// and drawn in queue order by the frame's single Flush.
#pragma once

#include <cstdint>

const int kRenderQueueSlots = 100000;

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
void Recycle();
