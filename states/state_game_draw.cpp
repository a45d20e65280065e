// The play state's drawing: the play field sorted by height (shadows before pictures) and
// the heads-up display with the Drunk-o-meter, the score and the ammunition counts.
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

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

template <typename T>
void CollectKeys(std::vector<DrawKey>& keys, PtrArray& objects) {
    for (int i = 0; i < objects.count; i++) {
        Object* object = static_cast<T*>(objects.Get(i));
        if (object != nullptr) keys.push_back(DrawKey{object->y, object});
    }
}

// Stable bottom-up merge sort by y, smallest first: at equal heights the earlier entry stays first.
// Runs of 1, 2, 4... are merged back and forth between the two buffers; the result ends in `keys`.
void SortByHeight(std::vector<DrawKey>& keys, std::vector<DrawKey>& merge) {
    size_t n = keys.size();
    merge.resize(n);
    std::vector<DrawKey>* from = &keys;
    std::vector<DrawKey>* to = &merge;
    for (size_t width = 1; width < n; width *= 2) {
        const DrawKey* in = from->data();
        DrawKey* out = to->data();
        for (size_t left = 0; left < n; left += 2 * width) {
            size_t mid = std::min(left + width, n);
            size_t right = std::min(left + 2 * width, n);
            size_t i = left, j = mid, k = left;
            while (i < mid && j < right) out[k++] = in[j].y < in[i].y ? in[j++] : in[i++];
            while (i < mid) out[k++] = in[i++];
            while (j < right) out[k++] = in[j++];
        }
        std::swap(from, to);
    }
    if (from != &keys) keys.swap(merge);
}

// Grows the list by whole steps until it holds `needed` entries; false when it cannot grow.
bool ReserveSteps(PtrArray& list, int needed) {
    if (needed <= list.capacity) return true;
    int steps = (needed - list.capacity + list.growStep - 1) / list.growStep;
    return list.Resize(list.capacity + steps * list.growStep, list.growStep);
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

    // The player first, then enemies, shots and explosions in list order (dead, dying and finished
    // ones included): the order that equal heights keep.
    drawKeys.clear();
    drawKeys.push_back(DrawKey{player.y, &player});
    CollectKeys<Enemy>(drawKeys, enemies);
    CollectKeys<Shot>(drawKeys, shots);
    CollectKeys<Explosion>(drawKeys, explosions);
    SortByHeight(drawKeys, drawMerge);
    drawList.Clear();
    int count = static_cast<int>(drawKeys.size());
    if (!ReserveSteps(drawList, count)) count = drawList.capacity;  // the rest is not drawn this frame
    for (int i = 0; i < count; i++) drawList.items[i] = drawKeys[static_cast<size_t>(i)].object;
    drawList.count = count;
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
