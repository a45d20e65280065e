// Start-up and shut-down: the window, the global stores and the three states, created in a
// fixed order and torn down in a fixed order while the OpenGL context still exists.
#include "app/startup.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <cstdio>
#include <cstdlib>
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include "app/application.h"
#include "app/display_mode.h"
#include "app/log_file.h"
#include "app/log_folder.h"
#include "app/main_loop.h"
#include "app/quit_signal.h"
#include "app/sfml_compat.h"
#include "app/state.h"
#include "app/window_system.h"
#include "assets/asset_table.h"
#include "assets/audio_device.h"
#include "assets/font.h"
#include "assets/picture.h"
#include "assets/sound_bank.h"
#include "assets/texture_sheet.h"
#include "assets/texture_store.h"
#include "render/animation_store.h"
#include "render/render_queue.h"
#include "states/state_game.h"
#include "states/state_game_over.h"
#include "states/state_menu.h"

namespace {
// A window without its icon still plays, so a bad icon only costs a log line.
void SetWindowIcon() {
    sf::Image icon;
    if (!DecodePicture(kIconAsset.pictureId, kIconAsset.pictureType, &icon)) {
        LogFile::Write("Add window icon %s: Error!\n\n", kIconAsset.logName);
        return;
    }
    SetWindowIconFrom(*app->window, icon);
}

void OpenWindow() {
    sf::VideoMode mode =
        MakeVideoMode(static_cast<unsigned>(app->screenWidth), static_cast<unsigned>(app->screenHeight),
                      static_cast<unsigned>(app->bitsPerPixel));
    CreateGameWindow(*app->window, mode, "Vantrosk", app->fullscreen);
    app->window->setVerticalSyncEnabled(false);
    ActivateWindow(*app->window);
    app->window->setMouseCursorVisible(!app->fullscreen);
    SetWindowIcon();

    ContextReport got = WindowContext(*app->window);
    LogFile::Write("OpenGL info:\n");
    LogFile::Write("Depth bits:%d\n", got.depthBits);
    LogFile::Write("Stencil bits:%d\n", got.stencilBits);
    LogFile::Write("Antialiasing level:%d\n", got.antialiasingLevel);
    LogFile::Write("Version:%d.%d\n\n", got.majorVersion, got.minorVersion);
}

void LoadTextures() {
    // Plain pictures and sheets interleaved in texture-id order; failures leave a slot empty.
    static const bool isSheet[12] = {false, true,  true,  false, true, false,
                                     false, false, false, false, true, true};
    for (int id = 0; id < 12 && !QuitSignalled(); id++) {
        if (isSheet[id]) {
            AddTextureSheet(id);
        } else {
            AddTexture(textureStore, id);
        }
    }
}

// Ends the process without the clean-up that runs at exit: static destructors, and the sound
// library's own, which on Windows runs as its library is unloaded.
[[noreturn]] void EndProcessNow(int exitCode) {
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
#endif
    std::_Exit(exitCode);
}

// Shut-down skips a store that start-up never reached.
template <typename Store>
void DestroyIfCreated(Store*& store) {
    if (store == nullptr) return;
    Destroy(store);
    store = nullptr;
}

void RegisterState(State* state) {
    if (app->states.Push(state) < 0) delete state;  // an unregistered state is silently missing
}

// A quit signal ends start-up after the step that was running: the game then shuts down as
// after a quit request in the first frame, and exits with 0.
bool StopForQuitSignal() {
    if (!QuitSignalled()) return false;
    LogFile::Write("Quit signal: start-up stopped, shutting down.\n\n");
    app->quit = true;
    return true;
}

bool initLineOpen = false;  // "Init SFML: " is written and waits for its result

// A display without usable OpenGL: one line in the log and on standard error.
void WriteNoOpenGl(const char* problem) {
    if (initLineOpen) LogFile::Write("Error!\n\n");
    initLineOpen = false;
    LogFile::Write("%s\n\n", problem);
    fprintf(stderr, "%s\n", problem);
}

bool ReportNoOpenGl(const char* problem) {
    WriteNoOpenGl(problem);
    ReleaseWindowSystem();
    return false;
}

// An X error while SFML makes the window (inside Xlib's error handling, so no more X calls):
// nothing was started yet that needs an orderly end.
[[noreturn]] void WindowFailed(const char* problem) {
    WriteNoOpenGl(problem);
    EndProcessNow(1);
}

// The pause before the music, cut short by a quit signal.
void PauseBeforeMusic(int milliseconds) {
    sf::Clock clock;
    for (int left = milliseconds; left > 0 && !QuitSignalled();
         left = milliseconds - clock.getElapsedTime().asMilliseconds()) {
        sf::sleep(sf::milliseconds(left < 50 ? left : 50));
    }
}
}  // namespace

bool Init() {
    LogFile::Write("Init SFML: ");
    if (!HoldWindowSystem()) {
        // Without a display there is no game: say so where a terminal or a service log sees it.
        LogFile::Write("Error!\n\n");
        fprintf(stderr,
                "Vantrosk could not open a display: set DISPLAY to a running X display "
                "(for example DISPLAY=:0).\n");
        return false;
    }
    initLineOpen = true;
    const char* noOpenGl = CheckOpenGl(WindowFailed);
    if (noOpenGl != nullptr) return ReportNoOpenGl(noOpenGl);
    if (app->window == nullptr) app->window = new sf::RenderWindow();
    LogFile::Write("OK.\n\n");
    initLineOpen = false;

    SelectDisplayMode(app);
    OpenWindow();
    noOpenGl = WindowHasOpenGl();
    if (noOpenGl != nullptr) return ReportNoOpenGl(noOpenGl);
    IdentifyWindow(WindowNativeHandle(*app->window));
    ForwardOuterCloses(WindowNativeHandle(*app->window));
    ReleaseWindowSystem();  // the window has its own connection now
    SetUpProjection(app);
    if (StopForQuitSignal()) return true;

    fontStore = CreateFontStore();
    if (!AddFont()) return false;
    if (StopForQuitSignal()) return true;

    textureStore = CreateTextureStore();
    LoadTextures();
    if (StopForQuitSignal()) return true;

    renderQueue = CreateRenderQueue();
    animationStore = CreateAnimationStore();
    // The device first, with its time limit, which a quit signal cuts short.
    OpenAudioDevice(QuitSignalled);
    soundBank = LoadSounds();
    if (StopForQuitSignal()) return true;

    LogFile::Write("Start!\n\n");
    RegisterState(new StateMenu());
    RegisterState(new StateGame());
    RegisterState(new StateGameOver());
    app->nextState = 0;

    PauseBeforeMusic(1000);
    if (StopForQuitSignal()) return true;
    PlaySound(0, 100, true);
    return true;
}

void Shutdown() {
    for (int i = 0; i < app->states.count; i++) {
        State* state = static_cast<State*>(app->states.Get(i));
        if (state == nullptr) continue;
        if (state->GetId() == app->currentState) state->End();
        delete state;
        app->states.Get(i) = nullptr;
    }
    // The GL objects go while the window's context still exists.
    DestroyIfCreated(soundBank);
    CloseAudioDevice();
    DestroyIfCreated(fontStore);
    DestroyIfCreated(animationStore);
    DestroyIfCreated(renderQueue);
    DestroyIfCreated(textureStore);
    delete app->window;
    app->window = nullptr;
    app->states.Release();
}

namespace {
// Says where the log went when the current folder could not take it: first in the log itself,
// and on standard error for a terminal.
void ReportLogFolder(const LogFolder& log) {
    const char* current = log.started.c_str();
    if (log.result == LogFolderResult::kMoved) {
        LogFile::Write("log.txt cannot be written in %s (%s): log.txt and screenshot.png go to %s\n\n",
                       current, log.reason.c_str(), log.folder.c_str());
        fprintf(stderr,
                "vantrosk: log.txt cannot be written in %s (%s): log.txt and screenshot.png go to %s\n",
                current, log.reason.c_str(), log.folder.c_str());
    } else if (log.result == LogFolderResult::kNowhere) {
        fprintf(stderr,
                "vantrosk: log.txt cannot be written in %s (%s) nor in a folder of the player's: "
                "the game runs without a log\n",
                current, log.reason.c_str());
    }
}
}  // namespace

int RunProgram() {
    CatchQuitSignals();
    // The log is locked before it is emptied: a second game in the same folder leaves it alone.
    LogFolder log = ClaimLogFolder();
    if (log.result == LogFolderResult::kBusy) {
        ReportAlreadyRunning(log.folder);
        return 1;
    }
    ReportLogFolder(log);
    app = new Application();
    int exitCode = 1;
    if (Init()) {
        if (!app->quit) Run();  // a quit signal stopped start-up
        exitCode = 0;
    }
    Shutdown();
    delete app;
    app = nullptr;
    // A helper thread still inside the sound library must not see its library torn down under
    // it: the process ends here, its log complete.
    if (AudioDeviceAbandoned()) EndProcessNow(exitCode);
    ReleaseLogFolder();
    return exitCode;
}
