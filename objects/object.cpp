// Object: the defaults every play-field object starts from, the ground shadow shared by the
// player and the enemies, and the one collision test of the game.
#include "objects/object.h"

#include <cmath>

#include "render/render_queue.h"

namespace {
const int kShadowTexture = 9;
const int kShadowDrop = 38;  // the shadow sits this far below the position, under the feet

// The point lies inside the closed rectangle, edges included.
bool PointInBox(float px, float py, float left, float top, float right, float bottom) {
    return left <= px && px <= right && top <= py && py <= bottom;
}
}  // namespace

void Object::Init() {
    direction = None;
    x = 0.0f;
    y = 0.0f;
    halfWidth = 0.0f;
    halfHeight = 0.0f;
}

void Object::SetDirection(int newDirection) {
    direction = newDirection;
}

void Object::SetPosition(float newX, float newY) {
    x = newX;
    y = newY;
}

void Object::QueueGroundShadow() const {
    // Whole texture at its own size; the coordinates are truncated toward zero.
    QueuePicture(kShadowTexture, static_cast<int>(x), static_cast<int>(y + kShadowDrop));
}

bool BoxesOverlap(const Object& a, const Object& b) {
    const float l1 = a.x - a.halfWidth, r1 = a.x + a.halfWidth;
    const float t1 = a.y - a.halfHeight, b1 = a.y + a.halfHeight;
    const float l2 = b.x - b.halfWidth, r2 = b.x + b.halfWidth;
    const float t2 = b.y - b.halfHeight, b2 = b.y + b.halfHeight;

    // A corner of a inside b answers at once.
    if (PointInBox(l1, t1, l2, t2, r2, b2)) return true;
    if (PointInBox(r1, t1, l2, t2, r2, b2) || PointInBox(r1, b1, l2, t2, r2, b2)) return true;
    if (PointInBox(l1, b1, l2, t2, r2, b2)) return true;

    // Otherwise compare the centre distance with the summed half sizes on both axes.
    const float hw1 = (r1 - l1) * 0.5f, hh1 = (b1 - t1) * 0.5f;
    const float hw2 = (r2 - l2) * 0.5f, hh2 = (b2 - t2) * 0.5f;
    return std::fabs((l1 + hw1) - (l2 + hw2)) <= hw1 + hw2 && std::fabs((t1 + hh1) - (t2 + hh2)) <= hh1 + hh2;
}
