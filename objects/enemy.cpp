// Enemy: a creature of one of two kinds. It counts its age, which drives the walk cycle and the
// blinking while it dies; the play state steers it and the collision pass kills it.
#include "objects/enemy.h"

#include <cstdlib>

#include "render/render_queue.h"

namespace {
const int kEnemySheet = 4;

// Frame of the enemy sheet for this enemy now, or -1 when it has no picture.
int EnemyFrame(const Enemy& enemy) {
    const bool firstStep = enemy.age % 10 < 5;
    switch (enemy.kind) {
        case 0:
            if (enemy.dying) return 0;
            switch (enemy.direction) {
                case Up:
                    return 4;
                case Right:
                    return 3;
                case Down:
                    return 1;
                case Left:
                    return 2;
                default:
                    return 5;  // looking straight ahead
            }
        case 1:
            if (enemy.dying) return 6;
            return firstStep ? 7 : 8;
        default:
            return -1;
    }
}
}  // namespace

Enemy::Enemy() : kind(std::rand() % 2) {
    direction = None;
    halfWidth = 25.0f;
    halfHeight = 3.0f;
}

void Enemy::Init() {
    Object::Init();
    dead = false;
    dying = false;
    dyingTicks = 0;
    hitPoints = 0;
    halfWidth = 25.0f;
    halfHeight = 3.0f;
    age = 0;
}

void Enemy::Update() {
    if (dead) return;
    age++;
    if (dying) {
        dyingTicks--;
        if (dyingTicks <= 0) dead = true;
    }
}

void Enemy::DrawShadow() {
    if (!dying) QueueGroundShadow();
}

void Enemy::Draw() {
    if (dead) return;
    if (dying && age % 10 < 5) return;  // blinks five ticks off, five on, in step with its age
    const int index = EnemyFrame(*this);
    if (index < 0) return;
    QueueSheetFrame(kEnemySheet, index, static_cast<int>(x),
                    static_cast<int>(y));  // nothing if the sheet lacks it
}
