// The sound bank: the decoded music and 32 playing-sound slots on SFML's audio module.
// WAV bytes are rewritten into a canonical file before SFML sees them (assets/wav_file.h), and
// OpenAL is asked whether it takes the decoded samples. Without an audio device the bank stays
// silent and keeps SFML's failing OpenAL calls off standard error.
#include "assets/sound_bank.h"

#include <al.h>
#include <alc.h>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/Err.hpp>
#include <type_traits>
#include <vector>

#include "app/log_file.h"
#include "assets/asset_table.h"
#include "assets/embedded_resource.h"
#include "assets/wav_file.h"

SoundBank* soundBank = nullptr;

namespace {
const int kBufferCount = static_cast<int>(std::extent<decltype(SoundBank::buffers)>::value);

// Discards SFML's error stream while it lives, when `quiet`. With no audio device every OpenAL
// call SFML makes fails and is reported there: hundreds of lines for one bank.
class SfmlErrorsOff {
public:
    explicit SfmlErrorsOff(bool quiet) : saved(quiet ? sf::err().rdbuf(nullptr) : nullptr), quiet(quiet) {}
    ~SfmlErrorsOff() {
        if (quiet) sf::err().rdbuf(saved);  // also clears the failure state the null buffer set
    }
    SfmlErrorsOff(const SfmlErrorsOff&) = delete;
    SfmlErrorsOff& operator=(const SfmlErrorsOff&) = delete;

private:
    std::streambuf* saved;
    bool quiet;
};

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

// SFML does not tell when OpenAL refuses its samples (a sample rate past OpenAL's range, a sample
// count that is not a whole number of frames). Hands the same samples to a buffer of our own and
// asks OpenAL whether it took them.
bool OpenAlTakes(const sf::SoundBuffer& buffer) {
    ALenum format = SampleFormat(buffer.getChannelCount());
    if (format == 0 || format == -1) return false;
    alGetError();  // clear any earlier error
    ALuint probe = 0;
    alGenBuffers(1, &probe);
    alBufferData(probe, format, buffer.getSamples(),
                 static_cast<ALsizei>(buffer.getSampleCount() * sizeof(sf::Int16)),
                 static_cast<ALsizei>(buffer.getSampleRate()));
    bool taken = alGetError() == AL_NO_ERROR;
    alDeleteBuffers(1, &probe);
    return taken;
}

// Without a device the samples are only decoded, not kept: a sound buffer would ask OpenAL about
// its formats, and SFML opens a throwaway device for that, which fails as loudly as the first.
bool DecodesWithoutDevice(const std::vector<unsigned char>& wav) {
    SfmlErrorsOff quiet(true);
    sf::InputSoundFile file;
    if (!file.openFromMemory(wav.data(), wav.size())) return false;
    if (file.getChannelCount() == 0 || file.getSampleRate() == 0) return false;
    sf::Int16 chunk[4096];
    sf::Uint64 total = 0;
    for (sf::Uint64 n; (n = file.read(chunk, 4096)) > 0;) total += n;
    return total == file.getSampleCount();
}

bool DecodeMusic(sf::SoundBuffer* buffer, bool device) {
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!LockEmbeddedResource(kSoundAsset.resourceId, kSoundAsset.resourceType, &data, &size)) return false;
    std::vector<unsigned char> wav;
    if (!CanonicalWav(data, size, &wav)) return false;
    if (!device) return DecodesWithoutDevice(wav);
    if (buffer->loadFromMemory(wav.data(), wav.size()) && OpenAlTakes(*buffer)) return true;
    *buffer = sf::SoundBuffer();  // leave the empty buffer of a failed load
    return false;
}

}  // namespace

SoundBank* LoadSounds() {
    SoundBank* bank = nullptr;
    {
        // The first OpenAL resource opens SFML's device; a current context shows it worked.
        SfmlErrorsOff quiet(true);
        bank = new SoundBank();
        bank->deviceOpen = alcGetCurrentContext() != nullptr;
    }
    for (int& slot : bank->slotBuffer) slot = -1;
    LogFile::Write("Loading sound %s: ", kSoundAsset.logName);
    LogFile::Write(DecodeMusic(&bank->buffers[0], bank->deviceOpen) ? "OK.\n\n" : "Error!\n\n");
    if (!bank->deviceOpen) LogFile::Write("No audio device: the music is off.\n\n");
    return bank;
}

void PlaySound(int bufferIndex, float volume, bool loop) {
    if (soundBank == nullptr || static_cast<unsigned>(bufferIndex) >= static_cast<unsigned>(kBufferCount)) {
        return;
    }
    if (!soundBank->deviceOpen) return;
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
    SfmlErrorsOff quiet(!bank->deviceOpen);
    for (int i = 0; i < kSoundSlots; i++) {
        bank->sounds[i].stop();
        bank->slotBuffer[i] = -1;
    }
    // The sounds are declared after the buffer, so they are destroyed first.
    delete bank;
}
