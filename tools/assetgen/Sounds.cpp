// Synthesised sounds, written as 16-bit WAV files that the build encodes to MP3.
// Music is rendered circularly (note tails wrap to the start) so each track loops without a seam.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Noise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Every duration becomes a sample count through this rate, and writeWav puts the same number in
// the header, so pitch and length stay right together if it changes.
constexpr int kRate = 44100;
constexpr double kTau = 2 * M_PI;

using Buffer = std::vector<float>;

// Writes 16-bit mono PCM. The header and samples go out as raw memory, so the host must be
// little-endian to give the byte order WAV needs. A stream keeps its failed state, so the single
// test at the end also reports a file that could not be opened.
bool writeWav(const std::string& path, const Buffer& b) {
    makeDirs(path);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(b.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data chunk's header make the 36.
    f.write("RIFF", 4); u32(36 + bytes); f.write("WAVEfmt ", 8);
    // In order: fmt chunk size, PCM format, channel count, sample rate, bytes per second, bytes
    // per sample frame, bits per sample. The byte counts must follow if the channels or the bit
    // depth change.
    u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
    f.write("data", 4); u32(bytes);
    for (float s : b) {
        // Clamping comes before scaling so that the cast cannot overflow; full scale 1.0 becomes
        // 32000, a little under the 16-bit limit of 32767.
        const int16_t v = int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000));
        f.write(reinterpret_cast<const char*>(&v), 2);
    }
    return bool(f);
}

// Scales the buffer so that its loudest sample, of either sign, lands on peak. The tiny starting
// value of m avoids a division by zero, so a silent buffer stays silent.
void normalise(Buffer& b, double peak) {
    float m = 1e-6f;
    for (float s : b) m = std::max(m, std::fabs(s));
    for (float& s : b) s = float(s / m * peak);
}

// Equal temperament from A4: note 69 is 440 Hz and 12 semitones halve or double it, so note 57
// gives 220 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Adds a note into a circular buffer (wraps past the end).
template <class Voice>
void addNote(Buffer& b, double start, double len, double gain, Voice v, bool wrap) {
    const long s0 = long(start * kRate), n = long(len * kRate);
    for (long i = 0; i < n; ++i) {
        long idx = s0 + i;
        if (idx >= long(b.size())) {
            if (!wrap) break;
            // The modulo carries a tail on from sample 0, where it mixes with the notes already
            // there.
            idx %= long(b.size());
        }
        // The voice gets seconds since the note's own start, so its phase and envelope begin
        // afresh with each note. Adding rather than assigning lets layers overlap.
        b[size_t(idx)] += float(gain * v(double(i) / kRate, len));
    }
}

double env(double t, double len, double a, double r) {
    if (t < a) return t / a;
    if (t > len - r) return std::max(0.0, (len - t) / r);
    return 1.0;
}

// Xorshift state, which must not be zero because zero only produces zero. All sounds draw from
// this one sequence, so adding, removing or reordering a noisy sound changes the noise in those
// after it.
uint32_t g_noise = 1;
// Maps the low 16 bits to the range from -1 up to just under 1.
double noise() {
    g_noise ^= g_noise << 13; g_noise ^= g_noise >> 17; g_noise ^= g_noise << 5;
    return (g_noise & 0xffff) / 32768.0 - 1.0;
}

// Bars index chords and minor modulo each list's own length, so a four-entry progression repeats
// through 16 bars. Neither list may be empty.
struct Song {
    int bpm;
    int bars;
    int root;                // midi note of the key
    std::vector<int> chords; // per bar, semitone offset of the chord root
    std::vector<bool> minor;
    int lead;                // lead pattern variant
};

// Mixes all layers bar by bar into a buffer of exactly the song's length, then levels it. At 128
// bpm a bar lasts 1.875 s, so 16 bars make 30 s or 1323000 samples.
Buffer renderSong(const Song& s) {
    const double beat = 60.0 / s.bpm, bar = beat * 4;
    Buffer b(size_t(std::lround(bar * s.bars * kRate)), 0.0f);
    for (int i = 0; i < s.bars; ++i) {
        const int ch = s.chords[i % s.chords.size()];
        const bool mn = s.minor[i % s.minor.size()];
        const int r = s.root + ch;
        const int third = mn ? 3 : 4;
        const double t0 = i * bar;
        // pad: detuned saws, soft
        for (int iv : {0, third, 7}) {
            const double hz = noteHz(r + 12 + iv);
            // The pad outlasts its bar by 0.3 s and so overlaps the next chord; in the last bar
            // that tail wraps into the first. Three saws 0.4 percent apart beat against each
            // other.
            addNote(b, t0, bar + 0.3, 0.05, [=](double t, double len) {
                double v = 0;
                for (double d : {-0.004, 0.0, 0.004}) v += std::fmod(t * hz * (1 + d), 1.0) * 2 - 1;
                return v * env(t, len, 0.25, 0.4) / 3;
            }, true);
        }
        // bass: eighth-note pulse
        for (int e = 0; e < 8; ++e) {
            // The fourth and eighth pulses of a bar jump up a fifth; the others stay on the chord
            // root.
            const double hz = noteHz(r - 12 + (e % 4 == 3 ? 7 : 0));
            addNote(b, t0 + e * beat / 2, beat / 2 * 0.9, 0.22, [=](double t, double len) {
                const double ph = std::fmod(t * hz, 1.0);
                return (ph < 0.5 ? 1.0 : -1.0) * 0.6 * env(t, len, 0.005, 0.05) * std::exp(-t * 4);
            }, true);
        }
        // drums: kick on 1 and 3, snare on 2 and 4, hats on eighths
        for (int q = 0; q < 4; ++q) {
            const double tq = t0 + q * beat;
            if (q % 2 == 0)
                addNote(b, tq, 0.3, 0.6, [](double t, double) {
                    // The sine's argument is the integral of 50 + 60 * exp(-30t), so the pitch
                    // drops smoothly from 110 Hz towards 50 Hz.
                    return std::sin(kTau * (50 * t + 60 * (1 - std::exp(-t * 30)) / 30)) * std::exp(-t * 9);
                }, true);
            else
                addNote(b, tq, 0.22, 0.28, [](double t, double) {
                    return (noise() * 0.8 + std::sin(kTau * 190 * t) * 0.3) * std::exp(-t * 18);
                }, true);
            for (int h = 0; h < 2; ++h)
                addNote(b, tq + h * beat / 2, 0.05, 0.07, [](double t, double) { return noise() * std::exp(-t * 70); }, true);
        }
        // lead arpeggio on the second half of the song, pattern by variant
        if (i >= s.bars / 2) {
            static const int pats[3][8] = {{0, 7, 12, 7, 3, 7, 12, 15}, {12, 10, 7, 3, 7, 10, 12, 19}, {0, 3, 7, 10, 12, 10, 7, 3}};
            for (int e = 0; e < 8; ++e) {
                int iv = pats[s.lead % 3][e];
                // The patterns are written for minor chords. In a major bar the thirds, 3 and 15,
                // are raised to 4 and 16.
                if (!mn && (iv % 12) == 3) iv += 1;
                const double hz = noteHz(r + 24 + iv);
                addNote(b, t0 + e * beat / 2, beat / 2 * 0.8, 0.07, [=](double t, double len) {
                    const double ph = std::fmod(t * hz, 1.0);
                    // A triangle wave: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
                    return (std::fabs(ph * 4 - 2) - 1) * env(t, len, 0.005, 0.08);
                }, true);
            }
        }
    }
    normalise(b, 0.85);
    // The circular render makes the loop continuous, but an MP3 frames it with encoder padding:
    // short fades at both ends turn that gap into a soft dip instead of a click.
    const size_t fade = kRate / 50;
    // The fade covers 882 samples, or 20 ms; the second test guards a buffer shorter than that.
    for (size_t i = 0; i < fade && i < b.size(); ++i) {
        const float k = float(i) / fade;
        b[i] *= k;
        b[b.size() - 1 - i] *= k;
    }
    return b;
}

Buffer effect(double seconds) { return Buffer(size_t(seconds * kRate), 0.0f); }

template <class F>
Buffer synth(double seconds, double peak, F f) {
    // The samples are computed in ascending time, one call each, which the callers' running phases
    // and filters depend on. Only peak sets the final level, since normalise cancels any overall
    // gain inside f.
    Buffer b = effect(seconds);
    for (size_t i = 0; i < b.size(); ++i) b[i] = float(f(double(i) / kRate, seconds));
    normalise(b, peak);
    return b;
}

} // namespace

void makeSounds(const std::string& dir) {
    const Song songs[3] = {
        {128, 16, 45, {0, 8, 3, 10}, {true, false, false, false}, 0},        // A minor drive, 30 s
        {120, 16, 50, {0, 5, 8, 7}, {true, true, false, false}, 1},          // D minor, 32 s
        {140, 24, 52, {0, 8, 10, 7, 0, 5, 8, 10}, {true, false, false, false, true, true, false, false}, 2}, // E minor, 41 s
    };
    for (int i = 0; i < 3; ++i) writeWav(dir + "/gamebg" + std::to_string(i) + ".wav", renderSong(songs[i]));

    // Running phase for the gliding tones. Adding up small steps keeps the wave continuous while
    // its frequency changes; it is set back to 0 between sounds.
    double ph = 0;
    // the gun: a short soft blip, quiet because it repeats several times a second
    writeWav(dir + "/planeshoot0.wav", synth(0.09, 0.35, [&](double t, double len) {
        // The pitch falls from 1400 Hz to 590 Hz over the 0.09 s.
        ph += kTau * (1400 - 9000 * t) / kRate;
        return std::sin(ph) * std::exp(-t * 45) * env(t, len, 0.002, 0.02);
    }));
    writeWav(dir + "/blast0.wav", synth(0.9, 0.9, [&](double t, double len) {
        static double lp = 0;
        // A one-pole low-pass on noise, static because it needs its previous output. The factor
        // shrinks from 0.38 towards 0.03, so the blast turns duller as it fades.
        lp += (noise() - lp) * (0.35 * std::exp(-t * 3) + 0.03);
        return (lp * 1.6 + std::sin(kTau * (60 * t - 20 * t * t)) * 0.6 * std::exp(-t * 6)) * std::exp(-t * 4.5) *
               env(t, len, 0.003, 0.2);
    }));
    ph = 0;
    writeWav(dir + "/bosswaring.wav", synth(2.4, 0.8, [&](double t, double len) {
        // The siren swings between 260 and 780 Hz every 0.6 s, four times in all, starting from
        // the lowest pitch.
        const double f = 520 + 260 * std::sin(kTau * t / 0.6 - M_PI / 2);
        ph += kTau * f / kRate;
        return (std::fmod(ph / kTau, 1.0) < 0.5 ? 0.7 : -0.7) * 0.6 + std::sin(ph) * 0.4 * env(t, len, 0.02, 0.3);
    }));
    ph = 0;
    writeWav(dir + "/flyaway.wav", synth(1.3, 0.75, [&](double t, double len) {
        static double lp = 0;
        const double cut = 0.02 + 0.4 * (t / len);
        lp += (noise() - lp) * cut;
        ph += kTau * (200 + 900 * t * t) / kRate;
        return (lp * 1.2 + std::sin(ph) * 0.25) * env(t, len, 0.3, 0.5);
    }));
    ph = 0;
    writeWav(dir + "/sheildlose.wav", synth(0.7, 0.75, [&](double t, double len) {
        ph += kTau * (1800 * std::exp(-t * 3.5) + 120) / kRate;
        const double crackle = noise() * std::exp(-t * 14) * 0.5;
        return (std::sin(ph) * 0.6 + std::sin(ph * 2.01) * 0.3 + crackle) * env(t, len, 0.002, 0.25);
    }));
    writeWav(dir + "/shuijing.wav", synth(0.45, 0.6, [&](double t, double len) {
        double v = 0;
        for (auto [hz, d] : {std::pair{2093.0, 0.0}, {3136.0, 0.06}, {4186.0, 0.11}})
            if (t >= d) v += std::sin(kTau * hz * (t - d)) * std::exp(-(t - d) * 11);
        return v * env(t, len, 0.001, 0.1);
    }));
    writeWav(dir + "/upgrade0.wav", synth(0.9, 0.7, [&](double t, double len) {
        const int notes[5] = {60, 64, 67, 72, 76};
        // A new note starts every 0.12 s and the last one is held. At t = 0.3 k is 2, so note 67
        // plus an octave plays, 0.06 s into its decay.
        const int k = std::min(4, int(t / 0.12));
        const double tt = t - k * 0.12, hz = noteHz(notes[k] + 12);
        return (std::sin(kTau * hz * tt) + 0.35 * std::sin(kTau * hz * 2 * tt)) * std::exp(-tt * 6) * env(t, len, 0.002, 0.2);
    }));
    writeWav(dir + "/win.wav", synth(2.6, 0.8, [&](double t, double len) {
        const struct { double at, dur; int note; } seq[] = {
            {0.0, 0.18, 67}, {0.2, 0.18, 72}, {0.4, 0.18, 76}, {0.6, 0.5, 79}, {1.15, 0.2, 76}, {1.35, 1.2, 84}};
        double v = 0;
        for (const auto& n : seq) {
            // Notes ring 0.3 s past dur, so neighbours can overlap and are summed. The last one
            // would run to 2.85 s, so the outer envelope closes it by 2.6 s.
            if (t < n.at || t > n.at + n.dur + 0.3) continue;
            const double tt = t - n.at, hz = noteHz(n.note);
            const double brass = std::sin(kTau * hz * tt) + 0.5 * std::sin(kTau * hz * 2 * tt) + 0.25 * std::sin(kTau * hz * 3 * tt);
            v += brass * env(tt, n.dur + 0.3, 0.02, 0.3);
        }
        return v * env(t, len, 0.001, 0.3);
    }));
}

} // namespace assetgen
