// The music: a 20-bar punk chiptune at 150 BPM (exactly 32 s), written as note data and
// synthesised into an 8-bit mono 22050 Hz PCM WAV. Square lead, square bass, power-chord
// chugs and LFSR noise drums. Every note is enveloped to silence inside its own length, so
// the loop's last sample flows into its first.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "art.h"

namespace {
constexpr int kRate = 22050;
constexpr int kStepsPerBar = 16;
constexpr int kStepSamples = kRate * 60 / 150 / 4;  // a sixteenth note at 150 BPM: 2205
constexpr int kBars = 20;
constexpr int kLength = kBars * kStepsPerBar * kStepSamples;

// Noise from a 15-bit linear-feedback shift register with a fixed seed.
struct Lfsr {
    uint16_t state = 1;
    double Next() {
        uint16_t bit = (state ^ (state >> 1)) & 1;
        state = static_cast<uint16_t>((state >> 1) | (bit << 14));
        return (state & 1) ? 1.0 : -1.0;
    }
};

double NoteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// "E5", "F#4", "Bb3" to a MIDI number.
int ParseNote(const std::string& name) {
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int midi = semis[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') midi++, i++;
    else if (name[i] == 'b') midi--, i++;
    int octave = std::atoi(name.c_str() + i);
    return midi + (octave + 1) * 12;
}

// Attack, decay to a sustain level, and a release that reaches zero at the note's end.
double Envelope(int t, int length, double attack, double decay, double sustain, double release) {
    double time = static_cast<double>(t) / kRate;
    double left = static_cast<double>(length - t) / kRate;
    double level = time < attack ? time / attack
                                 : sustain + (1 - sustain) * std::exp(-(time - attack) / decay);
    if (left < release) level *= left / release;
    return level;
}

void AddSquare(std::vector<double>& mix, int start, int length, double freq, double duty, double volume,
               double vibrato) {
    double phase = 0;
    for (int t = 0; t < length && start + t < kLength; t++) {
        double time = static_cast<double>(t) / kRate;
        double wobble = time > 0.15 ? 1 + vibrato * std::sin(2 * M_PI * 5.5 * time) : 1;
        phase += freq * wobble / kRate;
        phase -= std::floor(phase);
        // Centred so a narrow pulse adds no DC offset to the mix.
        double wave = (phase < duty ? 1.0 : -1.0) - (2 * duty - 1);
        mix[start + t] += wave * volume * Envelope(t, length, 0.004, 0.09, 0.65, 0.02);
    }
}

// One voice line: 16 tokens a bar, each a note name, "-" to hold or "." for silence.
struct Voice {
    int octaveShift;
    double duty, volume, vibrato;
};

void RenderLine(std::vector<double>& mix, const std::vector<std::string>& bars, int firstBar, const Voice& v) {
    std::vector<std::string> tokens;
    for (const std::string& bar : bars) {
        std::istringstream in(bar);
        std::string token;
        while (in >> token) tokens.push_back(token);
    }
    for (size_t i = 0; i < tokens.size(); i++) {
        if (tokens[i] == "-" || tokens[i] == ".") continue;
        size_t end = i + 1;
        while (end < tokens.size() && tokens[end] == "-") end++;
        int start = (firstBar * kStepsPerBar + static_cast<int>(i)) * kStepSamples;
        int length = static_cast<int>(end - i) * kStepSamples;
        double freq = NoteFrequency(ParseNote(tokens[i]) + 12 * v.octaveShift);
        AddSquare(mix, start, length, freq, v.duty, v.volume, v.vibrato);
    }
}

// Chord roots of the 20 bars, one per bar.
const char* kRoots[kBars] = {"E", "E", "E", "E", "C", "C", "G", "G", "D", "D",
                             "C", "D", "E", "E", "C", "D", "B", "B", "E", "E"};

int RootMidi(int bar, int octave) { return ParseNote(std::string(kRoots[bar]) + std::to_string(octave)); }

// Driving eighth-note bass with an octave jump at the end of each bar.
void RenderBass(std::vector<double>& mix) {
    for (int bar = 0; bar < kBars; bar++) {
        for (int eighth = 0; eighth < 8; eighth++) {
            int midi = RootMidi(bar, 2) + (eighth == 6 ? 12 : 0);
            int start = (bar * kStepsPerBar + eighth * 2) * kStepSamples;
            AddSquare(mix, start, 2 * kStepSamples, NoteFrequency(midi), 0.5, 0.2, 0);
        }
    }
}

// Palm-muted power chords (root and fifth) on every eighth after the intro's first bar.
void RenderChugs(std::vector<double>& mix) {
    for (int bar = 1; bar < kBars; bar++) {
        for (int eighth = 0; eighth < 8; eighth++) {
            int start = (bar * kStepsPerBar + eighth * 2) * kStepSamples;
            int length = kStepSamples + kStepSamples / 2;
            int root = RootMidi(bar, 3);
            AddSquare(mix, start, length, NoteFrequency(root), 0.3, 0.07, 0);
            AddSquare(mix, start, length, NoteFrequency(root + 7), 0.3, 0.06, 0);
        }
    }
}

void AddKick(std::vector<double>& mix, int start) {
    double phase = 0;
    int length = kRate / 8;
    for (int t = 0; t < length && start + t < kLength; t++) {
        double time = static_cast<double>(t) / kRate;
        double freq = 50 + 110 * std::exp(-time / 0.03);
        double level = std::exp(-time / 0.06) * (1 - static_cast<double>(t) / length);
        mix[start + t] += std::sin(2 * M_PI * phase) * 0.55 * level;
        phase += freq / kRate;
    }
}

void AddSnare(std::vector<double>& mix, int start, Lfsr& noise) {
    int length = kRate / 7;
    double held = 0;
    for (int t = 0; t < length && start + t < kLength; t++) {
        double time = static_cast<double>(t) / kRate;
        if (t % 2 == 0) held = noise.Next();
        double level = std::exp(-time / 0.05) * (1 - static_cast<double>(t) / length);
        double body = std::sin(2 * M_PI * 185 * time) * std::exp(-time / 0.02);
        mix[start + t] += (held * 0.3 + body * 0.25) * level * std::fmin(1.0, t / 20.0);
    }
}

void AddHat(std::vector<double>& mix, int start, Lfsr& noise, double length_s, double volume) {
    int length = static_cast<int>(kRate * length_s);
    double last = 0;
    for (int t = 0; t < length && start + t < kLength; t++) {
        double n = noise.Next();
        double bright = n - last;  // first difference keeps only the hiss
        last = n;
        double level = std::exp(-static_cast<double>(t) / (kRate * 0.018)) * (1 - static_cast<double>(t) / length);
        mix[start + t] += bright * volume * level * std::fmin(1.0, t / 10.0);
    }
}

// Kick and snare pattern per bar: '.' nothing, 'k' kick, 's' snare, 'b' both.
void RenderDrums(std::vector<double>& mix) {
    Lfsr noise;
    const std::string groove = "k...s.k.k.k.s...";
    const std::string fill = "k...s.k.s.s.sss.";
    for (int bar = 0; bar < kBars; bar++) {
        const std::string& pattern = (bar == 9 || bar == 17 || bar == 19) ? fill : groove;
        for (int step = 0; step < kStepsPerBar; step++) {
            int start = (bar * kStepsPerBar + step) * kStepSamples;
            char hit = pattern[step];
            if (hit == 'k' || hit == 'b') AddKick(mix, start);
            if (hit == 's' || hit == 'b') AddSnare(mix, start, noise);
            if (step % 2 == 0) AddHat(mix, start, noise, step % 4 == 2 ? 0.09 : 0.05, step % 4 == 2 ? 0.12 : 0.08);
        }
    }
}

void RenderLead(std::vector<double>& mix) {
    const std::vector<std::string> verse = {
        "E5 - - E5 G5 - E5 - B5 - - - A5 - G5 -",   "E5 - - E5 G5 - A5 - B5 - A5 - G5 - F#5 -",
        "E5 - - E5 G5 - E5 - C6 - - - B5 - A5 -",   "G5 - - - E5 - - - G5 - A5 - G5 - E5 -",
        "D5 - - D5 G5 - D5 - B5 - - - A5 - G5 -",   "B5 - - - A5 - G5 - A5 - B5 - D6 - - -",
        "D6 - - D6 C6 - B5 - A5 - - - F#5 - A5 -", "F#5 - - - E5 - D5 - E5 - F#5 - G5 - A5 -",
    };
    const std::vector<std::string> chorus = {
        "G5 - G5 - G5 - E5 - G5 - - - A5 - - -",     "A5 - A5 - A5 - F#5 - A5 - - - B5 - - -",
        "B5 - - - B5 - - - E6 - - - D6 - B5 -",      "B5 - - - - - - - . . G5 - A5 - B5 -",
        "C6 - - - B5 - - - A5 - G5 - E5 - - -",      "D6 - - - C6 - - - B5 - A5 - F#5 - - -",
        "D#6 - - - - - B5 - - - F#5 - - - B5 -",     "D#6 - - - E6 - - - F#6 - - - . . . .",
    };
    const std::vector<std::string> turnaround = {
        "E6 - - - - - - - . . . . . . . .",
        ". . . . . . . . E5 - G5 - A5 - B5 -",
    };
    Voice lead{0, 0.25, 0.2, 0.006};
    RenderLine(mix, verse, 2, lead);
    RenderLine(mix, chorus, 10, lead);
    RenderLine(mix, turnaround, 18, lead);
    // A quieter echo an octave down doubles the chorus.
    RenderLine(mix, chorus, 10, Voice{-1, 0.5, 0.07, 0});
}

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> WavBytes(const std::vector<double>& mix) {
    double peak = 0;
    for (double s : mix) peak = std::fmax(peak, std::fabs(s));
    // A gentle tanh saturation tames the drum peaks so the whole mix can sit louder; the
    // result peaks at 118, so samples stay between 10 and 246 and never touch 0 or 255.
    const double drive = 1.8;
    double gain = peak > 0 ? 118.0 / std::tanh(drive) : 0;
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutLe(out, 36 + kLength, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, kRate, 4);
    PutLe(out, kRate, 4);  // bytes per second
    PutLe(out, 1, 2);      // block align
    PutLe(out, 8, 2);      // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, kLength, 4);
    for (double s : mix) {
        double shaped = peak > 0 ? std::tanh(drive * s / peak) : 0;
        out.push_back(static_cast<uint8_t>(128 + static_cast<int>(std::lround(shaped * gain))));
    }
    return out;
}
}  // namespace

void WriteMusic(const std::string& dir) {
    std::vector<double> mix(kLength, 0.0);
    RenderBass(mix);
    RenderChugs(mix);
    RenderDrums(mix);
    RenderLead(mix);
    std::vector<uint8_t> bytes = WavBytes(mix);
    std::string path = dir + "/music.wav";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fclose(file);
}
