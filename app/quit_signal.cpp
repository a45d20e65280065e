// The quit signals only set a flag: the main loop turns it into a quit request, so the frame,
// the running state's End and the shut-down all run as after a window close.
#include "app/quit_signal.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t quitSignalled = 0;

void OnQuitSignal(int) {
    quitSignalled = 1;
}

void Catch(int signal) {
    if (std::signal(signal, SIG_IGN) != SIG_IGN) std::signal(signal, OnQuitSignal);
}
}  // namespace

void CatchQuitSignals() {
    Catch(SIGTERM);
    Catch(SIGINT);
}

bool QuitSignalled() {
    return quitSignalled != 0;
}
