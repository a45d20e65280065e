// StateMenu: the splash, the blinking title screen, the story and help pages, and the keys
// that move between them, start play or quit.
#include "states/state_menu.h"

#include "app/application.h"
#include "app/keyboard.h"
#include "app/log_file.h"
#include "assets/font.h"
#include "render/render_queue.h"

namespace {
const int kSplashTicks = 240;     // the splash shows while ticks is at most this
const int kTitleBlinkTicks = 40;  // each title picture stays this long
const char* const kVersionText = "v1.1";

// Release-triggered latches, kept for the whole run (a new visit does not reset them).
bool spaceHeld = false;
bool escapeHeld = false;
bool hHeld = false;

}  // namespace

StateMenu::StateMenu() : State(0) {}

void StateMenu::Start() {
    LogFile::Write("StateMenu::Start()\n\n");
    ticks = 0;
    storyShown = false;
    helpShown = false;
    SetClearColor(0.38f, 0.38f, 0.38f, 1.0f);
}

void StateMenu::HandleInput() {
    bool onSplash = ticks <= kSplashTicks;
    if (KeyReleased(sf::Keyboard::Space, spaceHeld) && !helpShown) {
        if (onSplash || storyShown) {
            app->nextState = 1;
        } else {
            storyShown = true;
        }
    }
    if (KeyReleased(sf::Keyboard::Escape, escapeHeld)) {
        if (helpShown) {
            helpShown = false;
        } else {
            app->quit = true;
        }
    }
    // H is watched only on the title and help pages; during the splash it is not even latched.
    if (!storyShown && !onSplash && KeyReleased(sf::Keyboard::H, hHeld)) helpShown = true;
}

void StateMenu::Update(float /*elapsedSeconds*/) {
    ticks++;
}

void StateMenu::Draw() {
    int texture;
    if (ticks <= kSplashTicks) {
        texture = 0;
    } else if (helpShown) {
        texture = 8;
    } else if (storyShown) {
        texture = 7;
    } else {
        texture = (ticks % (2 * kTitleBlinkTicks)) < kTitleBlinkTicks ? 5 : 6;
    }
    QueuePicture(texture, app->logicalWidth >> 1, app->logicalHeight >> 1);
}

void StateMenu::DrawOverlay() {
    if (storyShown || fontStore == nullptr) return;
    int x = app->logicalWidth - TextWidth(kVersionText) - 5;
    int y = app->logicalHeight - fontStore->lineHeight - 5;
    BeginText();
    DrawText(kVersionText, x, y, 0, 0, 0, 255);
    EndText();
}

void StateMenu::End() {
    LogFile::Write("StateMenu::End()\n\n");
}
