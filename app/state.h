// State: the abstract screen that the main loop runs. Ids: 0 menu, 1 play, 2 game over.
#pragma once

class State {
public:
    virtual ~State() {}
    virtual void Start() = 0;
    virtual void HandleInput() = 0;
    virtual void Update(float elapsedSeconds) = 0;
    virtual void Draw() = 0;         // queues sprites only
    virtual void DrawOverlay() = 0;  // draws text and meters over the flushed sprites
    virtual void End() = 0;
    int GetId() const { return id; }

protected:
    explicit State(int stateId) : id(stateId) {}
    int id;
};

// The first registered state whose id matches, or null.
State* FindState(int id);
