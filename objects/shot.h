// Shot: a thrown bottle, a dropped can, or a pickup lying on the field.
#pragma once

#include "objects/object.h"

enum ShotKind { ThrownBottle = 0, DroppedCan = 1, BottlePickup = 2, CanPickup = 3, SixPackPickup = 4 };

class Shot : public Object {
public:
    explicit Shot(int shotKind);
    void Init() override;
    void Update() override;
    void DrawShadow() override;
    void Draw() override;

    int kind;
    bool dead = false;  // used up or off screen; the play state removes it
    int damage = 20;    // hit points taken from an enemy it hits
};
