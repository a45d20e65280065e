// SoundBank: the decoded sounds (the music) and 32 playing-sound slots.
#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

const int kSoundSlots = 32;

struct SoundBank {
    sf::SoundBuffer buffers[1];  // index 0 is the music
    sf::Sound sounds[kSoundSlots];
    int slotBuffer[kSoundSlots];  // buffer a slot was last started with; -1 = free
    bool deviceOpen = false;      // an audio device was opened; without one nothing is played
};

extern SoundBank* soundBank;

SoundBank* LoadSounds();
void PlaySound(int bufferIndex, float volume, bool loop);
void Destroy(SoundBank* bank);  // stops every slot, then frees the bank
