// WAV files as audio editors write them, rewritten into the one layout SFML's reader handles.
#pragma once

#include <vector>

// Walks the RIFF chunks of a WAVE file as the format lays them out (a pad byte after each
// odd-sized chunk; LIST, fact, cue and other unknown chunks skipped), takes the first "fmt " and
// the first "data" chunk in either order, and writes `out` as a canonical file: the RIFF header,
// "fmt ", then "data", nothing else. False, with `out` untouched, when the bytes are not
// RIFF/WAVE, a chunk runs past the end, "fmt " is missing or shorter than 16 bytes, or "data" is
// missing.
bool CanonicalWav(const unsigned char* data, unsigned long size, std::vector<unsigned char>* out);

// The number of whole samples the "data" chunk of a canonical file (from CanonicalWav) holds,
// by the format's bits per sample; 0 when the bits are not a whole number of bytes. SFML 2's
// reader decodes exactly these; SFML 3's only whole frames of them.
unsigned long CanonicalSampleCount(const std::vector<unsigned char>& wav);
