// SoundBank: the decoded sounds (the music) and 32 playing-sound slots.
#pragma once

#include <SFML/Audio/SoundBuffer.hpp>

#include "assets/audio_compat.h"

const int kSoundBuffers = 1;
const int kSoundSlots = 32;

// The buffers and slots are OpenAL resources, made only when the audio device is open: without
// it every SFML call on them fails, and while an opening is left behind, making one would wait
// for it.
struct SoundBank {
    sf::SoundBuffer* buffers = nullptr;  // kSoundBuffers decoded sounds; index 0 is the music
    SoundSlot* sounds = nullptr;         // kSoundSlots playing-sound slots
    int slotBuffer[kSoundSlots];         // buffer a slot was last started with; -1 = free
    bool deviceOpen = false;             // an audio device was opened; without one nothing is played
};

extern SoundBank* soundBank;

// Opens the audio device (assets/audio_device.h), decodes the music and checks it the same way
// with or without a device, and logs the result.
SoundBank* LoadSounds();
void PlaySound(int bufferIndex, float volume, bool loop);
void Destroy(SoundBank* bank);  // stops every slot, then frees the bank
