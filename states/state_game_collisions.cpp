// The play state's collision pass: hits on enemies and scoring, pickups collected by the
// player, and the drunk level lost to enemy contact.
#include "objects/enemy.h"
#include "objects/explosion.h"
#include "objects/shot.h"
#include "states/state_game.h"

namespace {
const int kPointsPerKill = 50;
const int kDyingTicks = 60;  // an enemy blinks this long before it is removed
const int kDrunkLevelCap = 100;
const int kContactCost = 1;  // level lost per tick of enemy contact, however many touch

bool IsTarget(const Enemy* e) {
    return e != nullptr && !e->dead && !e->dying;
}

// The first living enemy, in list order, whose box overlaps the object's.
Enemy* FirstTargetTouching(PtrArray& enemies, const Object& object) {
    for (int i = 0; i < enemies.count; i++) {
        Enemy* e = static_cast<Enemy*>(enemies.Get(i));
        if (IsTarget(e) && BoxesOverlap(object, *e)) return e;
    }
    return nullptr;
}

void Hit(StateGame& game, Shot& shot, Enemy& enemy) {
    shot.dead = true;
    enemy.hitPoints -= shot.damage;
    if (enemy.hitPoints <= 0) {
        enemy.dying = true;
        enemy.dyingTicks = kDyingTicks;
        game.score += kPointsPerKill;
    }
    Explosion* explosion = new Explosion();
    explosion->SetPosition(shot.x, shot.y);
    if (game.explosions.Push(explosion) < 0) delete explosion;
}

void Collect(StateGame& game, Shot& pickup) {
    pickup.dead = true;
    Player& player = game.player;
    switch (pickup.kind) {
        case BottlePickup:
            game.bottles += 1;
            player.drunkLevel += 10;
            break;
        case CanPickup:
            game.cans += 1;
            player.drunkLevel += 5;
            break;
        case SixPackPickup:
            game.bottles += 6;
            player.drunkLevel += 60;
            break;
        default:
            break;
    }
    if (player.drunkLevel > kDrunkLevelCap) player.drunkLevel = kDrunkLevelCap;
}
}  // namespace

void StateGame::CheckCollisions() {
    for (int i = 0; i < shots.count; i++) {
        Shot* shot = static_cast<Shot*>(shots.Get(i));
        if (shot == nullptr || shot->dead) continue;
        if (shot->kind == ThrownBottle || shot->kind == DroppedCan) {
            Enemy* enemy = FirstTargetTouching(enemies, *shot);
            if (enemy != nullptr) Hit(*this, *shot, *enemy);
        } else if (BoxesOverlap(*shot, player)) {
            Collect(*this, *shot);
            break;  // one pickup per tick; the rest are tested in the next
        }
    }

    if (FirstTargetTouching(enemies, player) == nullptr) return;
    player.drunkLevel -= kContactCost;
    if (player.drunkLevel <= 0) {
        player.drunkLevel = 0;
        Object& knockedOut = player;
        knockedOut.Update();  // the knock-out starts in this same tick
    }
}
