// The sound calls whose form differs between SFML 2 (on OpenAL) and SFML 3 (on miniaudio),
// chosen by SFML_VERSION_MAJOR: the resource that holds the playback device, the upload of
// decoded samples, and the playing-sound slots.
#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Config.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>

// Opens the playback device by making the first resource that needs it, which is returned and
// holds the device while it lives. `open` tells whether a real device opened (SFML 3's stand-in
// device that discards every sample does not count).
struct AudioDeviceHold;
AudioDeviceHold* HoldAudioDevice(bool* open);
void ReleaseAudioDevice(AudioDeviceHold* hold);

// True when the open device takes these 16-bit samples as they are (SFML 2 does not say when
// OpenAL refuses them; SFML 3 converts whatever its reader decodes).
bool DeviceTakesSamples(const std::int16_t* samples, std::size_t count, unsigned channels, unsigned rate);

// Fills `buffer` with decoded 16-bit samples in one of SFML's channel layouts.
bool LoadBufferSamples(sf::SoundBuffer& buffer, const std::int16_t* samples, std::size_t count,
                       unsigned channels, unsigned rate);

// One playing-sound slot. SFML 3 makes a sound only together with its buffer, so a slot holds
// its sound once it was first started (on every SFML, so that the slot reads the same).
struct SoundSlot {
    std::unique_ptr<sf::Sound> sound;
};
bool SlotStopped(const SoundSlot& slot);  // never started, or its sound has ended
sf::SoundSource::Status SlotStatus(const SoundSlot& slot);
void StartSlot(SoundSlot& slot, const sf::SoundBuffer& buffer, float volume, bool loop);
void StopSlot(SoundSlot& slot);
// The slot's sound, null while a slot was never started on SFML 3; for checks of what plays.
const sf::Sound* SlotSound(const SoundSlot& slot);
sf::Sound* SlotSound(SoundSlot& slot);
bool SoundLoops(const sf::Sound& sound);
const sf::SoundBuffer* SoundBufferOf(const sf::Sound& sound);
