// Shot: one class for the thrown bottle, the dropped can and the three pickups. Only the thrown
// bottle moves; it dies once its box has fully left the screen.
#include "objects/shot.h"

#include "app/application.h"
#include "render/render_queue.h"

namespace {
const int kAmmoSheet = 2;
const float kBottleSpeed = 3.0f;  // pixels per tick
const int kGroundDrop = 30;       // things lying on the ground are drawn this far below their box
const int kShotKinds = 5;
const int kFrameOfKind[kShotKinds] = {2, 4, 1, 3, 0};  // ammo sheet frame per ShotKind
}  // namespace

Shot::Shot(int shotKind) : kind(shotKind) {
    direction = None;
    halfWidth = 6.0f;
    halfHeight = 4.0f;
}

void Shot::Init() {
    Object::Init();
    dead = false;
    damage = 0;
    halfWidth = 6.0f;
    halfHeight = 4.0f;
}

void Shot::Update() {
    if (dead || kind != ThrownBottle) return;
    switch (direction) {
        case Up:
            y -= kBottleSpeed;
            break;
        case Right:
            x += kBottleSpeed;
            break;
        case Down:
            y += kBottleSpeed;
            break;
        case Left:
            x -= kBottleSpeed;
            break;
        default:
            break;
    }
    const float width = static_cast<float>(app != nullptr ? app->logicalWidth : 0);
    const float height = static_cast<float>(app != nullptr ? app->logicalHeight : 0);
    if (x + halfWidth < 0.0f || x - halfWidth >= width || y + halfHeight < 0.0f || y - halfHeight >= height) {
        dead = true;
    }
}

void Shot::DrawShadow() {
    NoShadow();
}

void Shot::Draw() {
    if (dead) return;
    if (static_cast<unsigned>(kind) >= static_cast<unsigned>(kShotKinds)) return;  // no picture for it
    const int drawY = kind == ThrownBottle ? static_cast<int>(y) : static_cast<int>(y + kGroundDrop);
    QueueSheetFrame(kAmmoSheet, kFrameOfKind[kind], static_cast<int>(x),
                    drawY);  // nothing if the sheet lacks it
}
