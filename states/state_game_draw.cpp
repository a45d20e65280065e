// The play state's drawing: the play field sorted by height (shadows before pictures) and
// the heads-up display with the Drunk-o-meter, the score and the ammunition counts.
#include <cstdio>

#include "app/application.h"
#include "assets/font.h"
#include "objects/enemy.h"
#include "objects/explosion.h"
#include "objects/shot.h"
#include "render/line.h"
#include "render/render_queue.h"
#include "states/state_game.h"

namespace {
const int kBackground = 3;
const int kAmmoSheet = 2;
const int kBottleIconFrame = 2;
const int kCanIconFrame = 4;
const int kMeterLeft = 145;  // the meter frame's outline
const int kMeterTop = 5;
const int kMeterRight = 251;
const int kMeterBottom = 26;
const int kFrameColour = static_cast<int>(0xFF000000u);
const char* const kScoreFormat = "Drunk-o-meter:                  score: %d";

// Inserts at index j, growing the list by its step when full; false when it cannot grow.
bool InsertAt(PtrArray& list, int j, Object* object) {
    if (list.count >= list.capacity && !list.Resize(list.capacity + list.growStep, list.growStep))
        return false;
    for (int k = list.count; k > j; k--) list.items[k] = list.items[k - 1];
    list.items[j] = object;
    list.count++;
    return true;
}

// Stable insertion keyed on y: the object goes after every entry at the same height.
void InsertSorted(PtrArray& list, Object* object) {
    int n = list.count;
    for (int j = 0; j < n; j++) {
        Object* entry = static_cast<Object*>(list.Get(j));
        if (entry != nullptr && entry->y > object->y) {
            InsertAt(list, j, object);
            return;
        }
        if (j == n - 1) {
            list.Push(object);
            return;
        }
    }
}

template <typename T>
void InsertAll(PtrArray& list, PtrArray& objects) {
    for (int i = 0; i < objects.count; i++) {
        Object* object = static_cast<T*>(objects.Get(i));
        if (object != nullptr) InsertSorted(list, object);
    }
}

void DrawMeterBar(int drunkLevel) {
    int right = 147 - static_cast<int>(drunkLevel * -1.03f);
    FillRect(146, 6, right, 25, static_cast<int>(MeterColour(drunkLevel)));
}

// Black two pixels lower first, then white: a drop shadow under every text.
void DrawShadowedText(const char* text, int x) {
    DrawText(text, x, 7, 0, 0, 0, 255);
    DrawText(text, x, 5, 255, 255, 255, 255);
}
}  // namespace

uint32_t MeterColour(int drunkLevel) {
    int c = static_cast<int>(drunkLevel / 100.0f * 255.0f);
    // Opaque, red for c and green for 255 - c: red when drunk, green when sober.
    return 0xFF000000u | static_cast<uint32_t>(c) << 16 | static_cast<uint32_t>(255 - c) << 8;
}

void StateGame::Draw() {
    QueuePicture(kBackground, app->logicalWidth >> 1, app->logicalHeight >> 1);

    drawList.Clear();
    drawList.Push(static_cast<Object*>(&player));
    InsertAll<Enemy>(drawList, enemies);
    InsertAll<Shot>(drawList, shots);
    InsertAll<Explosion>(drawList, explosions);
    for (int i = 0; i < drawList.count; i++) static_cast<Object*>(drawList.Get(i))->DrawShadow();
    for (int i = 0; i < drawList.count; i++) static_cast<Object*>(drawList.Get(i))->Draw();

    QueueSheetFrame(kAmmoSheet, kBottleIconFrame, 410, 13);
    QueueSheetFrame(kAmmoSheet, kCanIconFrame, 505, 13);
}

void StateGame::DrawOverlay() {
    DrawLine(kMeterLeft, kMeterTop, kMeterRight, kMeterTop, kFrameColour);
    DrawLine(kMeterRight, kMeterTop, kMeterRight, kMeterBottom, kFrameColour);
    DrawLine(kMeterRight, kMeterBottom, kMeterLeft, kMeterBottom, kFrameColour);
    DrawLine(kMeterLeft, kMeterBottom, kMeterLeft, kMeterTop, kFrameColour);
    DrawMeterBar(player.drunkLevel);

    char text[64];
    BeginText();
    snprintf(text, sizeof(text), kScoreFormat, score);
    DrawShadowedText(text, 5);
    snprintf(text, sizeof(text), "%d", bottles);
    DrawShadowedText(text, 435);
    snprintf(text, sizeof(text), "%d", cans);
    DrawShadowedText(text, 525);
    EndText();
}
