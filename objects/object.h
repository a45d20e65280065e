// Object: the base of everything on the play field (player, shots, enemies, explosions):
// a position, a direction and a collision box given by two half extents.
#pragma once

enum Direction { None = -1, Up = 0, Right = 1, Down = 2, Left = 3 };

class Object {
public:
    Object() {}
    virtual ~Object() {}
    virtual void Init();
    virtual void SetDirection(int newDirection);
    virtual void SetPosition(float newX, float newY);
    virtual void Update() = 0;
    virtual void DrawShadow() = 0;
    virtual void Draw() = 0;

    int direction = None;
    float x = 0.0f;
    float y = 0.0f;
    float halfWidth = 0.0f;  // collision box half extents
    float halfHeight = 0.0f;

protected:
    void QueueGroundShadow() const;  // the shadow picture 38 px below the position
    void NoShadow() {}
};

// The closed-rectangle collision test: touching edges collide.
bool BoxesOverlap(const Object& a, const Object& b);
