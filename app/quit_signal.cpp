// The quit signals only set a flag: start-up reads it after each step and the main loop each
// frame, so the running state's End and the shut-down run as after a window close. A second
// quit signal ends the process at once, for a step that does not come back.
#include "app/quit_signal.h"

#include <atomic>
#include <csignal>
#ifndef _WIN32
#include <signal.h>
#endif

namespace {
// Lock-free, so the handler may touch it, on whichever thread the signal lands.
std::atomic<int> quitSignals{0};
static_assert(std::atomic<int>::is_always_lock_free, "the quit flag must be safe in a signal handler");

#ifdef _WIN32
// The C runtime puts a signal back to its default action before it calls the handler, so the
// same signal a second time already ends the process; after the other one, this ends it.
void OnQuitSignal(int signal) {
    if (quitSignals.fetch_add(1) == 0) return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Catch(int signal) {
    if (std::signal(signal, SIG_IGN) != SIG_IGN) std::signal(signal, OnQuitSignal);
}
#else
void OnQuitSignal(int signal) {
    if (quitSignals.fetch_add(1) == 0) return;
    // The second: the default action, which ends the process as soon as this handler returns.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}

// One call reads the disposition and another sets it, so the signal is never left ignored or
// unhandled in between.
void Catch(int signal) {
    struct sigaction old = {};
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // the system calls a signal interrupts carry on
    sigaction(signal, &action, nullptr);
}
#endif
}  // namespace

void CatchQuitSignals() {
    Catch(SIGTERM);
    Catch(SIGINT);
}

bool QuitSignalled() {
    return quitSignals.load() != 0;
}
