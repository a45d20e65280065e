// Enemy: a creature steered towards the player by the play state; blinks for 60 ticks when killed.
#pragma once

#include "objects/object.h"

class Enemy : public Object {
public:
    Enemy();  // draws its kind from rand()
    void Init() override;
    void Update() override;
    void DrawShadow() override;
    void Draw() override;

    int kind = 0;        // 0 coffee cup, 1 broccoli
    bool dead = false;   // dying phase over; the play state removes it
    bool dying = false;  // hit points ran out: neither steered nor collided with
    int dyingTicks = 0;  // ticks left of the dying phase
    int hitPoints = 20;
    int age = 0;  // Update calls since construction
};
