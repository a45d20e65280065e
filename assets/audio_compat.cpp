// The SFML 2 (OpenAL) and SFML 3 (miniaudio) forms of the calls in assets/audio_compat.h.
#include "assets/audio_compat.h"

#if SFML_VERSION_MAJOR >= 3
#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/PlaybackDevice.hpp>
#include <vector>
#else
#include <al.h>
#include <alc.h>
#endif

#if SFML_VERSION_MAJOR >= 3

// A music stream is the plainest resource that needs the device: SFML 3 opens the device for
// the first one made and closes it with the last.
struct AudioDeviceHold {
    sf::Music stream;
};

// Without a playback device SFML 3 either opens none (it names no device) or, when miniaudio
// finds no device at all, falls back to its null device, which discards every sample. Neither
// is the system's default device, which is the one SFML opens when it can.
AudioDeviceHold* HoldAudioDevice(bool* open) {
    AudioDeviceHold* hold = new AudioDeviceHold();
    *open = sf::PlaybackDevice::getDevice().has_value() && sf::PlaybackDevice::isDefaultDevice();
    return hold;
}

void ReleaseAudioDevice(AudioDeviceHold* hold) {
    delete hold;
}

bool DeviceTakesSamples(const std::int16_t*, std::size_t, unsigned, unsigned) {
    return true;
}

namespace {
// SFML 2's channel layouts for each channel count, as OpenAL orders them.
std::vector<sf::SoundChannel> ChannelMap(unsigned channels) {
    using C = sf::SoundChannel;
    switch (channels) {
        case 1:
            return {C::Mono};
        case 2:
            return {C::FrontLeft, C::FrontRight};
        case 4:
            return {C::FrontLeft, C::FrontRight, C::BackLeft, C::BackRight};
        case 6:
            return {C::FrontLeft,           C::FrontRight, C::FrontCenter,
                    C::LowFrequencyEffects, C::BackLeft,   C::BackRight};
        case 7:
            return {C::FrontLeft,  C::FrontRight, C::FrontCenter, C::LowFrequencyEffects,
                    C::BackCenter, C::SideLeft,   C::SideRight};
        case 8:
            return {C::FrontLeft, C::FrontRight, C::FrontCenter, C::LowFrequencyEffects,
                    C::BackLeft,  C::BackRight,  C::SideLeft,    C::SideRight};
        default:
            return {};
    }
}
}  // namespace

bool LoadBufferSamples(sf::SoundBuffer& buffer, const std::int16_t* samples, std::size_t count,
                       unsigned channels, unsigned rate) {
    std::vector<sf::SoundChannel> map = ChannelMap(channels);
    if (map.empty()) return false;
    return buffer.loadFromSamples(samples, count, channels, rate, map);
}

namespace {
// The slot's sound on BUFFER: a new one, or the slot's own.
sf::Sound& SoundOn(SoundSlot& slot, const sf::SoundBuffer& buffer) {
    if (slot.sound == nullptr) {
        slot.sound = std::make_unique<sf::Sound>(buffer);
    } else {
        slot.sound->setBuffer(buffer);
    }
    return *slot.sound;
}

void SetLooping(sf::Sound& sound, bool loop) {
    sound.setLooping(loop);
}
}  // namespace

bool SoundLoops(const sf::Sound& sound) {
    return sound.isLooping();
}

const sf::SoundBuffer* SoundBufferOf(const sf::Sound& sound) {
    return &sound.getBuffer();
}

#else

// SFML 2 opens OpenAL's device for its first resource; a current context means it opened.
struct AudioDeviceHold {
    sf::SoundBuffer buffer;
};

AudioDeviceHold* HoldAudioDevice(bool* open) {
    AudioDeviceHold* hold = new AudioDeviceHold();
    *open = alcGetCurrentContext() != nullptr;
    return hold;
}

void ReleaseAudioDevice(AudioDeviceHold* hold) {
    delete hold;
}

namespace {
// The OpenAL format SFML uploads decoded samples with: 16-bit, one of its channel layouts.
ALenum SampleFormat(unsigned channels) {
    switch (channels) {
        case 1:
            return AL_FORMAT_MONO16;
        case 2:
            return AL_FORMAT_STEREO16;
        case 4:
            return alGetEnumValue("AL_FORMAT_QUAD16");
        case 6:
            return alGetEnumValue("AL_FORMAT_51CHN16");
        case 7:
            return alGetEnumValue("AL_FORMAT_61CHN16");
        case 8:
            return alGetEnumValue("AL_FORMAT_71CHN16");
        default:
            return 0;
    }
}
}  // namespace

// Hands the same samples to a buffer of our own and asks OpenAL whether it took them.
bool DeviceTakesSamples(const std::int16_t* samples, std::size_t count, unsigned channels, unsigned rate) {
    ALenum format = SampleFormat(channels);
    if (format == 0 || format == -1) return false;
    alGetError();  // clear any earlier error
    ALuint probe = 0;
    alGenBuffers(1, &probe);
    alBufferData(probe, format, samples, static_cast<ALsizei>(count * sizeof(std::int16_t)),
                 static_cast<ALsizei>(rate));
    bool taken = alGetError() == AL_NO_ERROR;
    alDeleteBuffers(1, &probe);
    return taken;
}

bool LoadBufferSamples(sf::SoundBuffer& buffer, const std::int16_t* samples, std::size_t count,
                       unsigned channels, unsigned rate) {
    return buffer.loadFromSamples(samples, count, channels, rate);
}

namespace {
sf::Sound& SoundOn(SoundSlot& slot, const sf::SoundBuffer& buffer) {
    if (slot.sound == nullptr) slot.sound = std::make_unique<sf::Sound>();
    slot.sound->setBuffer(buffer);
    return *slot.sound;
}

void SetLooping(sf::Sound& sound, bool loop) {
    sound.setLoop(loop);
}
}  // namespace

bool SoundLoops(const sf::Sound& sound) {
    return sound.getLoop();
}

const sf::SoundBuffer* SoundBufferOf(const sf::Sound& sound) {
    return sound.getBuffer();
}

#endif

// The slot calls that read the same on every SFML, on SoundOn and SetLooping above.
bool SlotStopped(const SoundSlot& slot) {
    return slot.sound == nullptr || slot.sound->getStatus() == sf::SoundSource::Status::Stopped;
}

sf::SoundSource::Status SlotStatus(const SoundSlot& slot) {
    return slot.sound == nullptr ? sf::SoundSource::Status::Stopped : slot.sound->getStatus();
}

void StartSlot(SoundSlot& slot, const sf::SoundBuffer& buffer, float volume, bool loop) {
    sf::Sound& sound = SoundOn(slot, buffer);
    sound.setVolume(volume);
    SetLooping(sound, loop);
    sound.play();
}

void StopSlot(SoundSlot& slot) {
    if (slot.sound != nullptr) slot.sound->stop();
}

const sf::Sound* SlotSound(const SoundSlot& slot) {
    return slot.sound.get();
}

sf::Sound* SlotSound(SoundSlot& slot) {
    return slot.sound.get();
}
