// AnimationStore: up to 100 frame animations, each a list of sprite templates plus playback state.
// Ids are slot indexes 0..99; -1 means none and every operation on an invalid id does nothing.
#pragma once

#include <cstdint>

#include "app/ptr_array.h"

const int kAnimationSlots = 100;

struct AnimationSlot {
    uint8_t playing = 0;
    uint8_t visible = 0;
    uint8_t reverse = 0;
    PtrArray frames;  // owned DrawCommand templates in play order
    int current = 0;
    int ticksPerFrame = 0;
    int countdown = 0;  // ticks left before the next frame change
    uint8_t loop = 0;
    int x = 0;
    int y = 0;
};

struct AnimationStore {
    AnimationSlot slots[kAnimationSlots];
};

extern AnimationStore* animationStore;

AnimationStore* CreateAnimationStore();
void Destroy(AnimationStore* store);

int AddAnimation(int capacity, int ticksPerFrame, bool loop);
bool AddFrame(int id, int textureId, int srcX, int srcY, int srcWidth, int srcHeight, int flip);
// AddFrame with the rectangle of frame `index` of sheet `textureId`; false when the sheet lacks it.
bool AddSheetFrame(int id, int textureId, int index, int flip);
void TickAnimations();
void DrawAnimation(int id);
void DrawAllAnimations();
void SetVisible(int id, bool visible);
void SetPosition(int id, int x, int y);
void Rewind(int id);
void RewindReverse(int id);
void Play(int id);
bool IsPlaying(int id);
void ClearAnimation(int id);
void ClearAll();
