// The sound bank: the decoded music and 32 playing-sound slots on SFML's audio module.
// WAV bytes are checked before SFML sees them: its WAV reader divides by zero when "data" comes
// before "fmt ", and trusts a "data" size that runs past the end of the file.
#include "assets/sound_bank.h"

#include <cstring>
#include <type_traits>

#include "app/log_file.h"
#include "assets/asset_table.h"
#include "assets/embedded_resource.h"

SoundBank* soundBank = nullptr;

namespace {
const int kBufferCount = static_cast<int>(std::extent<decltype(SoundBank::buffers)>::value);
const unsigned long kChunkHeader = 8;  // four-byte id, four-byte little-endian size
const unsigned long kMinFormatSize = 16;

unsigned long ReadLittleEndian32(const unsigned char* p) {
    return static_cast<unsigned long>(p[0]) | (static_cast<unsigned long>(p[1]) << 8) |
           (static_cast<unsigned long>(p[2]) << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

// True when the bytes are a RIFF/WAVE file whose chunks, walked the way SFML walks them (no pad
// bytes), stay inside the data and give a "fmt " chunk of at least 16 bytes before "data".
bool WavLayoutSafe(const unsigned char* data, unsigned long size) {
    if (size < 12 || memcmp(data, "RIFF", 4) != 0 || memcmp(data + 8, "WAVE", 4) != 0) return false;
    bool formatSeen = false;
    unsigned long pos = 12;
    while (size - pos >= kChunkHeader) {
        const unsigned char* chunk = data + pos;
        unsigned long chunkSize = ReadLittleEndian32(chunk + 4);
        pos += kChunkHeader;
        if (chunkSize > size - pos) return false;
        if (memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < kMinFormatSize) return false;
            formatSeen = true;
        } else if (memcmp(chunk, "data", 4) == 0) {
            return formatSeen;  // SFML stops at the first "data" chunk
        }
        pos += chunkSize;
    }
    return false;  // no "data" chunk
}

bool DecodeMusic(sf::SoundBuffer* buffer) {
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!LockEmbeddedResource(kSoundAsset.resourceId, kSoundAsset.resourceType, &data, &size)) return false;
    if (!WavLayoutSafe(data, size)) return false;
    return buffer->loadFromMemory(data, size);
}
}  // namespace

SoundBank* LoadSounds() {
    SoundBank* bank = new SoundBank();
    for (int& slot : bank->slotBuffer) slot = -1;
    LogFile::Write("Loading sound %s: ", kSoundAsset.logName);
    LogFile::Write(DecodeMusic(&bank->buffers[0]) ? "OK.\n\n" : "Error!\n\n");
    return bank;
}

void PlaySound(int bufferIndex, float volume, bool loop) {
    if (soundBank == nullptr || static_cast<unsigned>(bufferIndex) >= static_cast<unsigned>(kBufferCount)) {
        return;
    }
    // The lowest slot that was never started or whose sound has ended; playing and paused
    // slots are passed over. With every slot busy the sound is not played.
    for (int i = 0; i < kSoundSlots; i++) {
        sf::Sound& sound = soundBank->sounds[i];
        if (soundBank->slotBuffer[i] != -1 && sound.getStatus() != sf::SoundSource::Stopped) continue;
        sound.setBuffer(soundBank->buffers[bufferIndex]);
        sound.setVolume(volume);
        sound.setLoop(loop);
        sound.play();
        soundBank->slotBuffer[i] = bufferIndex;
        return;
    }
}

void Destroy(SoundBank* bank) {
    if (bank == nullptr) return;
    for (int i = 0; i < kSoundSlots; i++) {
        bank->sounds[i].stop();
        bank->slotBuffer[i] = -1;
    }
    // The sounds are declared after the buffer, so they are destroyed first.
    delete bank;
}
