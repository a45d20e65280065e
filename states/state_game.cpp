// StateGame: the play screen's life cycle, keyboard handling, per-tick update and the
// spawning of pickups and enemy waves. Collisions and drawing live in their own files.
#include "states/state_game.h"

#include <cmath>
#include <cstdlib>

#include "app/application.h"
#include "app/keyboard.h"
#include "app/log_file.h"
#include "objects/enemy.h"
#include "objects/explosion.h"
#include "objects/shot.h"
#include "render/animation_store.h"

namespace {
const int kFirstWaveSize = 10;
const int kWaveGrowthPercent = 20;
const int kCanPickupPeriod = 240;        // a can pickup on every multiple of this tick count
const int kBottlePickupPeriod = 480;     // a bottle pickup at ticks 480k + 1
const int kSixPackPickupPeriod = 12000;  // a six-pack pickup at ticks 12000k + 2
const float kSteerDeadZone = 5.0f;       // enemies this close on an axis stop closing in on it
const float kSteerStep = 0.5f;

// Press-triggered latches for Space and C, release-triggered for Escape; kept for the whole run.
bool spaceHeld = false;
bool cHeld = false;
bool escapeHeld = false;
bool wasMoving = false;  // a movement key was acted on in the previous HandleInput

// Runs the action once per press; a press that finds nothing to spend is used up all the same.
void PressOnce(sf::Keyboard::Key key, bool& held, int& ammunition, StateGame& game, int kind) {
    if (!KeyPressed(key, held)) return;
    if (ammunition > 0) {
        ammunition--;
        game.SpawnShot(kind);
    }
}

// The first held arrow in the order Up, Down, Left, Right moves the player; no diagonals.
void MoveByArrows(StateGame& game, float speed) {
    Player& player = game.player;
    static const struct {
        sf::Keyboard::Key key;
        int direction;
        float dx, dy;  // unit step, scaled by speed
    } arrows[] = {{sf::Keyboard::Up, Up, 0.0f, -1.0f},
                  {sf::Keyboard::Down, Down, 0.0f, 1.0f},
                  {sf::Keyboard::Left, Left, -1.0f, 0.0f},
                  {sf::Keyboard::Right, Right, 1.0f, 0.0f}};
    for (const auto& arrow : arrows) {
        if (!IsKeyDown(arrow.key)) continue;
        // Only a start or a turn restarts the walk; a held key keeps its cycle running.
        if (!wasMoving || player.direction != arrow.direction) {
            wasMoving = true;
            player.walking = true;
            player.SetDirection(arrow.direction);
        }
        player.SetPosition(player.x + arrow.dx * speed, player.y + arrow.dy * speed);
        return;
    }
    if (wasMoving) {
        wasMoving = false;
        player.walking = false;
        player.SetDirection(player.direction);  // the standing picture of the same direction
    }
}

// At most one pickup per tick, the can taking precedence.
void SpawnPickups(StateGame& game) {
    int ticks = game.ticks;
    if (ticks % kCanPickupPeriod == 0) {
        game.SpawnShot(CanPickup);
    } else if (ticks % kBottlePickupPeriod == 1) {
        game.SpawnShot(BottlePickup);
    } else if (ticks % kSixPackPickupPeriod == 2) {
        game.SpawnShot(SixPackPickup);
    }
}

// Living enemies close in at half a pixel per tick on each axis outside the dead zone;
// the vertical move decides the facing when both axes move.
void SteerEnemies(StateGame& game) {
    float px = game.player.x;
    float py = game.player.y;
    for (int i = 0; i < game.enemies.count; i++) {
        Enemy* e = static_cast<Enemy*>(game.enemies.Get(i));
        if (e == nullptr || e->dead || e->dying) continue;
        if (px - kSteerDeadZone > e->x) {
            e->SetDirection(Right);
            e->SetPosition(e->x + kSteerStep, e->y);
        } else if (e->x > px + kSteerDeadZone) {
            e->SetDirection(Left);
            e->SetPosition(e->x - kSteerStep, e->y);
        }
        if (py - kSteerDeadZone > e->y) {
            e->SetDirection(Down);
            e->SetPosition(e->x, e->y + kSteerStep);
        } else if (e->y > py + kSteerDeadZone) {
            e->SetDirection(Up);
            e->SetPosition(e->x, e->y - kSteerStep);
        }
    }
}

template <typename T>
void DeleteAll(PtrArray& list) {
    for (int i = 0; i < list.count; i++) delete static_cast<T*>(list.Get(i));
    list.Clear();
}

// Updates every element and removes, in place, those that ask to go.
template <typename T, typename Done>
void UpdateAndRemove(PtrArray& list, Done done) {
    for (int i = 0; i < list.count;) {
        T* item = static_cast<T*>(list.Get(i));
        if (item != nullptr) {
            item->Update();
            if (done(item)) {
                delete item;
                list.RemoveAt(i);
                continue;  // the next element has moved into this index
            }
        }
        i++;
    }
}
}  // namespace

StateGame::StateGame() : State(1) {
    shots.Resize(10, 5);
    explosions.Resize(10, 5);
    drawList.Resize(20, 10);
}

StateGame::~StateGame() {
    drawList.Release();
    explosions.Release();
    shots.Release();
    enemies.Release();
}

void StateGame::Start() {
    LogFile::Write("StateGame::Start()\n\n");
    ticks = 0;
    score = 0;
    bottles = 0;
    cans = 0;
    player.Init();
    player.drunkLevel = 100;
    player.SetDirection(Down);
    waveSize = kFirstWaveSize;
    SpawnWave();
    SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void StateGame::HandleInput() {
    float speed = (player.drunkLevel + 10) * 1.5f / 50.0f;
    if (player.drunkLevel > 0 || !player.sober) {
        PressOnce(sf::Keyboard::Space, spaceHeld, bottles, *this, ThrownBottle);
        PressOnce(sf::Keyboard::C, cHeld, cans, *this, DroppedCan);
        MoveByArrows(*this, speed);
    }
    if (KeyReleased(sf::Keyboard::Escape, escapeHeld)) {
        app->nextState = 0;
        ClearAll();  // the animation store: the menu shows none of play's pictures
    }
}

void StateGame::Update(float /*elapsedSeconds*/) {
    ticks++;
    SpawnPickups(*this);
    player.Update();
    UpdateAndRemove<Enemy>(enemies, [](Enemy* e) { return e->dead; });
    if (enemies.count <= 0) {
        waveSize = waveSize + waveSize * kWaveGrowthPercent / 100;
        SpawnWave();
    }
    SteerEnemies(*this);
    UpdateAndRemove<Shot>(shots, [](Shot* s) { return s->dead; });
    UpdateAndRemove<Explosion>(explosions, [](Explosion* e) { return e->finished; });
    CheckCollisions();
    if (player.drunkLevel < 1 && player.sober && IsPlaying(player.animSober)) app->nextState = 2;
}

void StateGame::End() {
    LogFile::Write("StateGame::End()\n\n");
    DeleteAll<Enemy>(enemies);
    DeleteAll<Shot>(shots);
    DeleteAll<Explosion>(explosions);
}

void StateGame::SpawnShot(int kind) {
    Shot* shot = new Shot(kind);
    shot->SetDirection(player.direction);
    if (kind == BottlePickup || kind == CanPickup || kind == SixPackPickup) {
        int r1 = rand();  // the first draw gives y, the second x
        int r2 = rand();
        shot->SetPosition(static_cast<float>(r2 % app->logicalWidth),
                          static_cast<float>(r1 % app->logicalHeight));
    } else {
        shot->SetPosition(player.x, player.y);
    }
    if (shots.Push(shot) < 0) delete shot;
}

// Enemies on ellipses around the centre, radii 110 % to 134 % of the half sizes, drawn per
// axis. The draws per enemy come in a fixed order: kind, direction, angle, x radius, y radius.
void StateGame::SpawnWave() {
    enemies.Resize(waveSize, 5);
    int halfWidth = app->logicalWidth >> 1;
    int halfHeight = app->logicalHeight >> 1;
    // The capacity is read again on every pass: a failed Resize leaves the old one.
    for (int i = 0; i < enemies.capacity; i++) {
        Enemy* enemy = new Enemy();  // draws its kind first
        enemy->SetDirection(rand() % 4);
        int degrees = rand() % 360;
        float angle = static_cast<float>(static_cast<float>(degrees) / 180.0f * 3.141592653589793);
        float rx = static_cast<float>(rand() % 25 + 110) * static_cast<float>(halfWidth) / 100.0f;
        float ry = static_cast<float>(rand() % 25 + 110) * static_cast<float>(halfHeight) / 100.0f;
        float y = cosf(angle) * ry + static_cast<float>(halfHeight);  // angle 0 is straight below
        float x = sinf(angle) * rx + static_cast<float>(halfWidth);
        enemy->SetPosition(x, y);
        if (enemies.Push(enemy) < 0) delete enemy;
    }
}
