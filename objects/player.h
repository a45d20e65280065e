// Player: the drunk character the user steers, drawn through ten animations.
#pragma once

#include "objects/object.h"

class Player : public Object {
public:
    Player();
    void Init() override;
    void SetDirection(int newDirection) override;
    void SetPosition(float newX, float newY) override;
    void Update() override;
    void DrawShadow() override;
    void Draw() override;

    int drunkLevel = 0;    // the Drunk-o-meter, 0 to 100
    bool walking = false;  // a movement key is held
    bool sober = false;    // the knock-out sequence has begun
    int animBackStill = -1;
    int animBackWalk = -1;
    int animFrontStill = -1;
    int animFrontWalk = -1;
    int animLeftStill = -1;
    int animLeftWalk = -1;
    int animRightStill = -1;
    int animRightWalk = -1;
    int animHit = -1;
    int animSober = -1;
    int currentAnim = -1;  // animation shown; -1 for none
};
