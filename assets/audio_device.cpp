// Opening SFML's audio device with a time limit. SFML opens its device for the first audio
// resource made and closes it with the last; a helper thread makes that first resource and
// keeps it, so the device stays open for the run. A helper that does not come back in time is
// left behind: it shares nothing with the game but a record it co-owns and SFML's error
// stream, which stays discarded from then on.
#include "assets/audio_device.h"

#include <SFML/System/Err.hpp>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "assets/audio_compat.h"

namespace {
enum class DeviceState { NotTried, Open, Failed, Abandoned };

DeviceState deviceState = DeviceState::NotTried;  // main thread only
AudioDeviceHold* keeper = nullptr;                // the resource that holds the device; main thread only

// A stream buffer that takes every character and keeps none. It has no state of its own, so
// two threads may write to it at once.
class DiscardBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Never freed: a helper left behind may write to it until the process ends.
std::streambuf* Discard() {
    static DiscardBuffer* buffer = new DiscardBuffer();
    return buffer;
}

// What the helper reports, shared by both threads; the helper's own reference keeps it alive
// when the main thread has gone on without it.
struct Opening {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;              // guarded by mutex, like the two below
    bool open = false;                  // a real playback device opened
    AudioDeviceHold* keeper = nullptr;  // the first audio resource
};

// Makes the first audio resource, which opens SFML's device. A helper that comes back after
// the main thread gave up leaves the resource as it is: freeing it would close the device.
void OpenDevice(std::shared_ptr<Opening> opening) {
    bool open = false;
    AudioDeviceHold* resource = HoldAudioDevice(&open);
    std::lock_guard<std::mutex> lock(opening->mutex);
    opening->keeper = resource;
    opening->open = open;
    opening->finished = true;
    opening->done.notify_all();
}

// Waits for the helper until it reports, the time limit passes or `giveUp` answers true.
bool WaitForHelper(Opening& opening, bool (*giveUp)()) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAudioOpenLimitMs);
    const auto slice = std::chrono::milliseconds(50);  // how often `giveUp` is asked
    std::unique_lock<std::mutex> lock(opening.mutex);
    while (!opening.finished) {
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline || (giveUp != nullptr && giveUp())) return false;
        opening.done.wait_until(lock, std::min(deadline, now + slice));
    }
    return true;
}
}  // namespace

bool OpenAudioDevice(bool (*giveUp)()) {
    if (deviceState != DeviceState::NotTried) return deviceState == DeviceState::Open;
    if (giveUp != nullptr && giveUp()) {
        deviceState = DeviceState::Failed;  // given up before it began: no device for this run
        return false;
    }
    // A device that does not open is reported on SFML's error stream; the log says it once.
    std::streambuf* saved = sf::err().rdbuf(Discard());
    auto opening = std::make_shared<Opening>();
    bool helped = true;
    try {
        std::thread(OpenDevice, opening).detach();
    } catch (const std::system_error&) {
        helped = false;  // no thread to be had: open it here, without a time limit
    }
    if (!helped) OpenDevice(opening);
    if (!WaitForHelper(*opening, giveUp)) {
        deviceState = DeviceState::Abandoned;
        return false;  // the error stream stays discarded: the helper may still write to it
    }
    sf::err().rdbuf(saved);
    keeper = opening->keeper;  // a failed device is kept too, so that SFML never tries again
    deviceState = opening->open ? DeviceState::Open : DeviceState::Failed;
    return deviceState == DeviceState::Open;
}

void CloseAudioDevice() {
    if (deviceState != DeviceState::Open) return;
    ReleaseAudioDevice(
        keeper);  // the last audio resource when the sound bank is gone: SFML closes the device
    keeper = nullptr;
    deviceState = DeviceState::NotTried;
}

bool AudioDeviceAbandoned() {
    return deviceState == DeviceState::Abandoned;
}

SfmlErrorsOff::SfmlErrorsOff(bool quiet) : saved(nullptr) {
    if (quiet && sf::err().rdbuf() != Discard()) saved = sf::err().rdbuf(Discard());
}

SfmlErrorsOff::~SfmlErrorsOff() {
    if (saved != nullptr) sf::err().rdbuf(saved);
}
