// Explosion: a six-frame burst played once where a shot hit an enemy.
#pragma once

#include "objects/object.h"

class Explosion : public Object {
public:
    Explosion();  // runs Init
    void Init() override;
    void SetPosition(float newX, float newY) override;
    void Update() override;
    void DrawShadow() override;
    void Draw() override;

    bool finished = false;  // animation over; the play state removes it
    int animation = -1;     // animation slot, or -1 when none was free
};
