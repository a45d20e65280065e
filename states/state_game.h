// StateGame: the play screen. Owns the enemies, shots and explosions and embeds the player.
#pragma once

#include <cstdint>
#include <vector>

#include "app/ptr_array.h"
#include "app/state.h"
#include "objects/player.h"

// One play-field object with its height, the key of the drawing order. The sort works on these
// records, so it reads one contiguous array instead of chasing every object.
struct DrawKey {
    float y;
    Object* object;
};

class StateGame : public State {
public:
    StateGame();
    ~StateGame() override;
    void Start() override;
    void HandleInput() override;
    void Update(float elapsedSeconds) override;
    void Draw() override;
    void DrawOverlay() override;
    void End() override;

    void SpawnShot(int kind);
    void SpawnWave();
    void CheckCollisions();

    int ticks = 0;  // ticks since Start
    int score = 0;
    int bottles = 0;
    int cans = 0;
    int waveSize = 0;  // enemies in the next wave
    Player player;
    PtrArray enemies;                // owned Enemy pointers
    PtrArray shots;                  // owned Shot pointers: projectiles and pickups
    PtrArray explosions;             // owned Explosion pointers
    PtrArray drawList;               // borrowed Object pointers, rebuilt by every Draw
    std::vector<DrawKey> drawKeys;   // drawList's entries while they are sorted; kept between frames
    std::vector<DrawKey> drawMerge;  // the merge sort's second buffer; kept between frames
};

// The Drunk-o-meter bar's colour (0xAARRGGBB) at a drunk level of 0 to 100: opaque, red when
// full and green when empty. The help page's picture of the meter shows the same colours.
uint32_t MeterColour(int drunkLevel);
