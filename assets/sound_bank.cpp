// The sound bank: the decoded music and 32 playing-sound slots on SFML's audio module.
// WAV bytes are rewritten into a canonical file before SFML sees them (assets/wav_file.h), the
// decoded samples are checked against what OpenAL takes, and with a device OpenAL is asked as
// well. Without an audio device the same checks run and the bank stays silent.
#include "assets/sound_bank.h"

#include <al.h>

#include <SFML/Audio/InputSoundFile.hpp>
#include <climits>
#include <vector>

#include "app/log_file.h"
#include "assets/asset_table.h"
#include "assets/audio_device.h"
#include "assets/embedded_resource.h"
#include "assets/wav_file.h"

SoundBank* soundBank = nullptr;

namespace {
struct Samples {
    std::vector<sf::Int16> data;
    unsigned channels = 0;
    unsigned rate = 0;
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

// What OpenAL takes from SFML, known without a device: one of SFML's channel layouts (mono,
// stereo, quad, 5.1, 6.1, 7.1), a sample rate that is a positive 32-bit size, and a whole
// number of frames whose byte count is such a size too.
bool FitsOpenAl(const Samples& s) {
    bool layout = s.channels == 1 || s.channels == 2 || s.channels == 4 || s.channels == 6 ||
                  s.channels == 7 || s.channels == 8;
    if (!layout || s.rate == 0 || s.rate > static_cast<unsigned>(INT_MAX)) return false;
    size_t count = s.data.size();
    return count != 0 && count % s.channels == 0 && count <= static_cast<size_t>(INT_MAX) / sizeof(sf::Int16);
}

// SFML does not tell when OpenAL refuses its samples. With a device, hands the same samples to
// a buffer of our own and asks OpenAL whether it took them.
bool OpenAlTakes(const Samples& s) {
    ALenum format = SampleFormat(s.channels);
    if (format == 0 || format == -1) return false;
    alGetError();  // clear any earlier error
    ALuint probe = 0;
    alGenBuffers(1, &probe);
    alBufferData(probe, format, s.data.data(), static_cast<ALsizei>(s.data.size() * sizeof(sf::Int16)),
                 static_cast<ALsizei>(s.rate));
    bool taken = alGetError() == AL_NO_ERROR;
    alDeleteBuffers(1, &probe);
    return taken;
}

// Decodes the whole file with SFML's reader, which needs no device.
bool Decode(const std::vector<unsigned char>& wav, Samples* out) {
    SfmlErrorsOff quiet(true);
    sf::InputSoundFile file;
    if (!file.openFromMemory(wav.data(), wav.size())) return false;
    out->channels = file.getChannelCount();
    out->rate = file.getSampleRate();
    sf::Uint64 count = file.getSampleCount();
    if (count > static_cast<sf::Uint64>(INT_MAX)) return false;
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
    if (!bank->deviceOpen) return true;
    sf::SoundBuffer& music = bank->buffers[0];
    if (OpenAlTakes(samples) &&
        music.loadFromSamples(samples.data.data(), samples.data.size(), samples.channels, samples.rate)) {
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
        bank->sounds = new sf::Sound[kSoundSlots];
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
        if (bank->sounds != nullptr) bank->sounds[i].stop();
        bank->slotBuffer[i] = -1;
    }
    // Sounds always go before the buffers they may be attached to.
    delete[] bank->sounds;
    delete[] bank->buffers;
    delete bank;
}
