// Player: the drunk character. Ten animations show it standing or walking in four directions,
// knocked out, and sober; Update wraps it around the screen edges and runs the knock-out.
#include "objects/player.h"

#include "app/application.h"
#include "render/animation_store.h"

namespace {
const int kPlayerSheet = 1;
const int kSoberSheet = 10;
const float kWrapInside = 16.0f;    // where a wrapped player reappears, beyond the opposite edge
const float kWrapVertical = 25.0f;  // extra distance the box must leave the screen vertically

struct FrameRef {
    int texture;
    int index;  // SheetFrame index in that texture's frame list
    int flip;   // 1 mirrors left-right
};

struct AnimationRecipe {
    int Player::*field;
    int capacity;
    int ticksPerFrame;
    bool loop;
    int frameCount;
    FrameRef frames[4];
};

// Creation order decides the slot ids the animations receive.
const AnimationRecipe kRecipes[] = {
    {&Player::animBackStill, 1, 2, false, 1, {{kPlayerSheet, 1, 0}}},
    {&Player::animBackWalk, 2, 6, true, 2, {{kPlayerSheet, 2, 0}, {kPlayerSheet, 3, 0}}},
    {&Player::animFrontStill, 1, 2, false, 1, {{kPlayerSheet, 4, 0}}},
    {&Player::animFrontWalk, 2, 6, true, 2, {{kPlayerSheet, 5, 0}, {kPlayerSheet, 6, 0}}},
    {&Player::animLeftStill, 1, 2, false, 1, {{kPlayerSheet, 7, 1}}},
    {&Player::animLeftWalk,
     4,
     6,
     true,
     4,
     {{kPlayerSheet, 8, 1}, {kPlayerSheet, 7, 1}, {kPlayerSheet, 9, 1}, {kPlayerSheet, 7, 1}}},
    {&Player::animRightStill, 1, 2, false, 1, {{kPlayerSheet, 7, 0}}},
    {&Player::animRightWalk,
     4,
     6,
     true,
     4,
     {{kPlayerSheet, 8, 0}, {kPlayerSheet, 7, 0}, {kPlayerSheet, 9, 0}, {kPlayerSheet, 7, 0}}},
    {&Player::animSober, 3, 20, true, 3, {{kSoberSheet, 0, 0}, {kSoberSheet, 1, 0}, {kSoberSheet, 2, 0}}},
    {&Player::animHit, 1, 120, false, 1, {{kPlayerSheet, 0, 0}}},
};

// Builds one animation. A frame the sheet lacks is skipped; an animation that got no frame at
// all answers -1, because its slot is still free and the next animation would be handed the same id.
int BuildAnimation(const AnimationRecipe& recipe) {
    int id = AddAnimation(recipe.capacity, recipe.ticksPerFrame, recipe.loop);
    bool anyFrame = false;
    for (int i = 0; i < recipe.frameCount; i++) {
        const FrameRef& ref = recipe.frames[i];
        if (AddSheetFrame(id, ref.texture, ref.index, ref.flip))
            anyFrame = true;  // a missing frame is skipped
    }
    return anyFrame ? id : -1;
}

// Hides what the player showed and shows `id` from its start at the player's position.
void ShowAnimation(Player& player, int id, bool backwards) {
    ::SetVisible(player.currentAnim, false);
    player.currentAnim = id;
    ::SetVisible(id, true);
    ::SetPosition(id, static_cast<int>(player.x), static_cast<int>(player.y));
    ::Rewind(id);
    if (backwards) ::RewindReverse(id);
    ::Play(id);
}

// Past an edge the player reappears beyond the opposite one; vertically the box must first
// leave the screen by a further 25 pixels.
void WrapAroundScreen(Player& player) {
    const float width = static_cast<float>(app != nullptr ? app->logicalWidth : 0);
    const float height = static_cast<float>(app != nullptr ? app->logicalHeight : 0);
    if (player.x + player.halfWidth < 0.0f) {
        player.x = width + kWrapInside;
    } else if (player.x - player.halfWidth >= width) {
        player.x = -kWrapInside;
    }
    if (player.y + player.halfHeight < -kWrapVertical) {
        player.y = height + kWrapInside;
    } else if (player.y - player.halfHeight >= height + kWrapVertical) {
        player.y = -kWrapInside;
    }
}
}  // namespace

Player::Player() {
    Init();
}

void Player::Init() {
    drunkLevel = 0;
    direction = None;
    const int width = app != nullptr ? app->logicalWidth : 0;
    const int height = app != nullptr ? app->logicalHeight : 0;
    x = static_cast<float>(width >> 1);
    y = static_cast<float>(height >> 1);
    halfWidth = 25.0f;
    halfHeight = 3.0f;
    currentAnim = -1;
    walking = false;
    sober = false;
    for (const AnimationRecipe& recipe : kRecipes) this->*recipe.field = BuildAnimation(recipe);
}

void Player::SetDirection(int newDirection) {
    direction = newDirection;
    ::SetVisible(currentAnim, false);
    int chosen;
    switch (newDirection) {
        case Up:
            chosen = walking ? animBackWalk : animBackStill;
            break;
        case Right:
            chosen = walking ? animRightWalk : animRightStill;
            break;
        case Down:
            chosen = walking ? animFrontWalk : animFrontStill;
            break;
        case Left:
            chosen = walking ? animLeftWalk : animLeftStill;
            break;
        default:
            return;  // no direction: stay hidden, keep the old id
    }
    // A new direction starts its animation at the last frame, running backwards.
    ShowAnimation(*this, chosen, true);
}

void Player::SetPosition(float newX, float newY) {
    x = newX;
    y = newY;
    ::SetPosition(currentAnim, static_cast<int>(x), static_cast<int>(y));
}

void Player::Update() {
    // The wrap moves only the fields; the animation follows at the next SetPosition or SetDirection.
    WrapAroundScreen(*this);
    if (drunkLevel > 0) return;
    if (IsPlaying(animSober)) return;
    if (!sober) {
        if (IsPlaying(animHit)) return;
        sober = true;
        ShowAnimation(*this, animHit, false);
    }
    // Knocked out: the sober character follows once the knock-out picture has stopped.
    if (IsPlaying(animHit)) return;
    ShowAnimation(*this, animSober, false);
}

void Player::DrawShadow() {
    QueueGroundShadow();
}

void Player::Draw() {
    DrawAnimation(currentAnim);
}
