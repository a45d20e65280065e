// StateGameOver: the play field's background with the animations left over from play,
// a centred "Game Over Sober Dude!", and Space or Escape back to the menu.
#include "states/state_game_over.h"

#include "app/application.h"
#include "app/keyboard.h"
#include "app/log_file.h"
#include "assets/font.h"
#include "render/animation_store.h"
#include "render/render_queue.h"

namespace {
const char* const kGameOverText = "Game Over Sober Dude!";
const int kBackground = 3;  // the play field's picture

// Release-triggered latches, kept for the whole run.
bool spaceHeld = false;
bool escapeHeld = false;
}  // namespace

StateGameOver::StateGameOver() : State(2) {}

void StateGameOver::Start() {
    LogFile::Write("StateGameOver::Start()\n\n");
    SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void StateGameOver::HandleInput() {
    if (KeyReleased(sf::Keyboard::Space, spaceHeld)) app->nextState = 0;
    if (KeyReleased(sf::Keyboard::Escape, escapeHeld)) app->nextState = 0;
}

void StateGameOver::Update(float /*elapsedSeconds*/) {}

void StateGameOver::Draw() {
    QueuePicture(kBackground, app->logicalWidth >> 1, app->logicalHeight >> 1);
    DrawAllAnimations();
}

void StateGameOver::DrawOverlay() {
    if (fontStore == nullptr) return;
    // Arithmetic shifts: the halving rounds toward minus infinity, also for negative widths.
    int x = (app->logicalWidth - TextWidth(kGameOverText)) >> 1;
    int y = (app->logicalHeight - fontStore->lineHeight) >> 1;
    BeginText();
    DrawText(kGameOverText, x, y, 255, 255, 255, 255);
    EndText();
}

void StateGameOver::End() {
    LogFile::Write("StateGameOver::End()\n\n");
    ClearAll();
}
