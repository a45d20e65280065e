// The audio device, opened once per run with a time limit. A sound server that takes the
// connection and never answers would otherwise hold start-up for the sound library's own
// half-minute time-out, with a black window that no quit signal can end.
#pragma once

#include <streambuf>

// How long start-up waits for the device before it goes on without sound.
const int kAudioOpenLimitMs = 4000;

// The first call opens SFML's audio device on a helper thread and waits for it at most
// kAudioOpenLimitMs, or until `giveUp` (when given) answers true. True when the device is open.
// A device that is not open in time is left behind: later calls answer false at once, and
// nothing touches the device again in this run. Main thread only.
bool OpenAudioDevice(bool (*giveUp)() = nullptr);

// Closes an open device (shut-down); the next OpenAudioDevice opens it again. A device that
// did not open, or was left behind, stays as it is.
void CloseAudioDevice();

// True once the helper thread was left waiting inside the sound library. The process must then
// end without static destructors and the library's own clean-up running under that thread
// (std::_Exit after the shut-down).
bool AudioDeviceAbandoned();

// Discards SFML's error stream while it lives, when `quiet`. With no audio device every OpenAL
// call SFML makes fails and is reported there: hundreds of lines for one bank. Once the opening
// was left behind the stream stays discarded for the rest of the run, since the helper thread
// may still write to it, and this does nothing.
class SfmlErrorsOff {
public:
    explicit SfmlErrorsOff(bool quiet);
    ~SfmlErrorsOff();
    SfmlErrorsOff(const SfmlErrorsOff&) = delete;
    SfmlErrorsOff& operator=(const SfmlErrorsOff&) = delete;

private:
    std::streambuf* saved;  // the stream's buffer to put back; null when nothing was changed
};
