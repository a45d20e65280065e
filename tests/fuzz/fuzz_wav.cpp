// Fuzz target: WAV bytes through the game's canonical rewrite and SFML's decoder behind it,
// on OpenAL Soft's null output.
#include <SFML/Audio/SoundBuffer.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "assets/wav_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> wav;
    if (!CanonicalWav(data, static_cast<unsigned long>(size), &wav)) return 0;
    sf::SoundBuffer buffer;
    buffer.loadFromMemory(wav.data(), wav.size());
    return 0;
}
