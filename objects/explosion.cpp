// Explosion: plays the six-frame burst once where a shot hit, then gives its animation slot
// back and asks to be removed.
#include "objects/explosion.h"

#include "render/animation_store.h"

namespace {
const int kExplosionSheet = 11;
const int kExplosionFrames = 6;
const int kTicksPerFrame = 2;
}  // namespace

Explosion::Explosion() {
    Init();
}

void Explosion::Init() {
    Object::Init();
    finished = false;
    animation = AddAnimation(kExplosionFrames, kTicksPerFrame, false);
    bool anyFrame = false;
    for (int i = 0; i < kExplosionFrames; i++) {
        if (AddSheetFrame(animation, kExplosionSheet, i, 0)) anyFrame = true;  // a missing frame is skipped
    }
    // Without a frame the slot is still free and may go to someone else: keep no claim on it.
    if (!anyFrame) animation = -1;
    ::SetVisible(animation, true);
    ::SetPosition(animation, static_cast<int>(x), static_cast<int>(y));
    ::Rewind(animation);
    ::Play(animation);
}

void Explosion::SetPosition(float newX, float newY) {
    x = newX;
    y = newY;
    ::SetPosition(animation, static_cast<int>(x), static_cast<int>(y));
}

void Explosion::Update() {
    if (static_cast<unsigned>(animation) < static_cast<unsigned>(kAnimationSlots)) {
        if (IsPlaying(animation)) return;
        ClearAnimation(animation);
        animation = -1;  // the slot is free now and may be handed to another owner
    }
    finished = true;
}

void Explosion::DrawShadow() {
    NoShadow();
}

void Explosion::Draw() {
    DrawAnimation(animation);
}
