// The sound bank: the decoded music and 32 playing-sound slots on SFML's audio module.
// WAV bytes are rewritten into a canonical file before SFML sees them (assets/wav_file.h), the
// decoded samples are checked against what OpenAL takes, and with a device OpenAL is asked as
// well. Without an audio device the same checks run and the bank stays silent.
#include "assets/sound_bank.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <climits>
#include <cstdint>
#include <vector>

#include "app/log_file.h"
#include "assets/asset_table.h"
#include "assets/audio_compat.h"
#include "assets/audio_device.h"
#include "assets/embedded_resource.h"
#include "assets/wav_file.h"

SoundBank* soundBank = nullptr;

namespace {
struct Samples {
    std::vector<std::int16_t> data;
    unsigned channels = 0;
    unsigned rate = 0;
};

// What OpenAL takes from SFML, known without a device: one of SFML's channel layouts (mono,
// stereo, quad, 5.1, 6.1, 7.1), a sample rate that is a positive 32-bit size, and a whole
// number of frames whose byte count is such a size too.
bool FitsOpenAl(const Samples& s) {
    bool layout = s.channels == 1 || s.channels == 2 || s.channels == 4 || s.channels == 6 ||
                  s.channels == 7 || s.channels == 8;
    if (!layout || s.rate == 0 || s.rate > static_cast<unsigned>(INT_MAX)) return false;
    size_t count = s.data.size();
    return count != 0 && count % s.channels == 0 &&
           count <= static_cast<size_t>(INT_MAX) / sizeof(std::int16_t);
}

// Decodes the whole file with SFML's reader, which needs no device.
bool Decode(const std::vector<unsigned char>& wav, Samples* out) {
    SfmlErrorsOff quiet(true);
    sf::InputSoundFile file;
    if (!file.openFromMemory(wav.data(), wav.size())) return false;
    out->channels = file.getChannelCount();
    out->rate = file.getSampleRate();
    std::uint64_t count = file.getSampleCount();
    if (count > static_cast<std::uint64_t>(INT_MAX)) return false;
    out->data.resize(static_cast<size_t>(count));
    return count == 0 || file.read(out->data.data(), count) == count;
}

bool DecodeMusic(SoundBank* bank) {
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!LockEmbeddedResource(kSoundAsset.resourceId, kSoundAsset.resourceType, &data, &size)) return false;
    std::vector<unsigned char> wav;
    if (!CanonicalWav(data, size, &wav)) return false;
    Samples samples;
    if (!Decode(wav, &samples) || !FitsOpenAl(samples)) return false;
    // Every sample the file holds was decoded: a last frame cut short is a broken file on every SFML.
    if (samples.data.size() != CanonicalSampleCount(wav)) return false;
    if (!bank->deviceOpen) return true;
    sf::SoundBuffer& music = bank->buffers[0];
    if (DeviceTakesSamples(samples.data.data(), samples.data.size(), samples.channels, samples.rate) &&
        LoadBufferSamples(music, samples.data.data(), samples.data.size(), samples.channels, samples.rate)) {
        return true;
    }
    music = sf::SoundBuffer();  // leave the empty buffer of a failed load
    return false;
}
}  // namespace

SoundBank* LoadSounds() {
    SoundBank* bank = new SoundBank();
    for (int& slot : bank->slotBuffer) slot = -1;
    bank->deviceOpen = OpenAudioDevice();
    if (bank->deviceOpen) {
        bank->buffers = new sf::SoundBuffer[kSoundBuffers];
        bank->sounds = new SoundSlot[kSoundSlots];
    }
    LogFile::Write("Loading sound %s: ", kSoundAsset.logName);
    LogFile::Write(DecodeMusic(bank) ? "OK.\n\n" : "Error!\n\n");
    if (!bank->deviceOpen) LogFile::Write("No audio device: the music is off.\n\n");
    return bank;
}

void PlaySound(int bufferIndex, float volume, bool loop) {
    if (soundBank == nullptr || static_cast<unsigned>(bufferIndex) >= static_cast<unsigned>(kSoundBuffers)) {
        return;
    }
    if (!soundBank->deviceOpen) return;
    // The lowest slot that was never started or whose sound has ended; playing and paused
    // slots are passed over. With every slot busy the sound is not played.
    for (int i = 0; i < kSoundSlots; i++) {
        SoundSlot& slot = soundBank->sounds[i];
        if (soundBank->slotBuffer[i] != -1 && !SlotStopped(slot)) continue;
        StartSlot(slot, soundBank->buffers[bufferIndex], volume, loop);
        soundBank->slotBuffer[i] = bufferIndex;
        return;
    }
}

void Destroy(SoundBank* bank) {
    if (bank == nullptr) return;
    for (int i = 0; i < kSoundSlots; i++) {
        if (bank->sounds != nullptr) StopSlot(bank->sounds[i]);
        bank->slotBuffer[i] = -1;
    }
    // Sounds always go before the buffers they may be attached to.
    delete[] bank->sounds;
    delete[] bank->buffers;
    delete bank;
}
