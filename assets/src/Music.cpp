// The background loop: late-night minor blues. Time is counted in swung triplet steps, three
// to a beat and twelve to a bar; the two eighths of a beat fall on steps 0 and 2.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assets/src/Prng.h"
#include "assets/src/SoundModel.h"

namespace assetgen::sound {

namespace {

constexpr int kRate = 44100;
constexpr int kStepSamples = 10000;  // a third of a beat: 88.2 beats a minute
constexpr int kStepsPerBar = 12;
constexpr int kBars = 12;
constexpr std::size_t kLoopSamples = static_cast<std::size_t>(kStepSamples) * kStepsPerBar * kBars;
static_assert(kLoopSamples % 1152 == 0, "the loop fills whole MP3 frames");

constexpr double kStepSeconds = static_cast<double>(kStepSamples) / kRate;

double atStep(double step) { return step * kStepSeconds; }

// Chord voicings without the root (the bass plays it), as MIDI notes.
using Voicing = std::array<int, 4>;
constexpr Voicing kCm9{51, 55, 58, 62};
constexpr Voicing kFm9{56, 60, 63, 67};
constexpr Voicing kC7b9{52, 58, 61, 67};
constexpr Voicing kAb13{54, 58, 60, 65};
constexpr Voicing kG7alt{53, 59, 63, 70};
constexpr Voicing kDm7b5{50, 53, 56, 60};
constexpr Voicing kG7b9{53, 56, 59, 63};

struct Hit {
    int step;  // within the bar
    int steps;
    const Voicing* chord;
};

struct Bar {
    std::array<int, 4> bass;  // the walking line, one note a beat
    std::array<Hit, 2> comp;  // the piano's two stabs
};

// Comping moves between the Charleston (1, and-of-2), pushes (and-of-1, and-of-3) and a held
// chord, so no two neighbouring bars sound alike.
constexpr std::array<Bar, kBars> kForm{{
    {{36, 38, 39, 40}, {{{0, 5, &kCm9}, {5, 6, &kCm9}}}},
    {{41, 43, 44, 35}, {{{2, 4, &kFm9}, {8, 4, &kFm9}}}},
    {{36, 39, 43, 46}, {{{0, 5, &kCm9}, {5, 6, &kCm9}}}},
    {{48, 46, 43, 42}, {{{3, 3, &kC7b9}, {8, 4, &kC7b9}}}},
    {{41, 43, 44, 46}, {{{0, 11, &kFm9}, {11, 1, &kFm9}}}},
    {{48, 44, 41, 37}, {{{2, 4, &kFm9}, {8, 4, &kFm9}}}},
    {{36, 38, 39, 43}, {{{0, 5, &kCm9}, {5, 6, &kCm9}}}},
    {{46, 43, 39, 45}, {{{3, 3, &kCm9}, {8, 4, &kCm9}}}},
    {{44, 48, 46, 44}, {{{0, 5, &kAb13}, {5, 6, &kAb13}}}},
    {{43, 47, 44, 37}, {{{2, 4, &kG7alt}, {8, 4, &kG7alt}}}},
    {{36, 43, 39, 37}, {{{0, 5, &kCm9}, {5, 6, &kCm9}}}},
    {{38, 41, 43, 35}, {{{0, 5, &kDm7b5}, {6, 5, &kG7b9}}}},
}};

struct MelodyNote {
    int step;  // from the start of the loop
    int steps;
    int note;
};

// The vibraphone's tune: a question over the first four bars, its answer over the next four,
// and a turnaround whose leading note rings into the top of the loop.
constexpr std::array<MelodyNote, 39> kMelody{{
    {5, 1, 67},   {6, 2, 70},   {8, 1, 72},   {9, 12, 75},  {21, 2, 74},  {23, 1, 72},  {24, 3, 70},  {27, 2, 67},
    {29, 1, 65},  {30, 6, 67},  {44, 1, 64},  {45, 2, 67},  {47, 1, 70},  {48, 6, 68},  {54, 2, 72},  {56, 1, 75},
    {57, 3, 77},  {60, 2, 75},  {62, 1, 72},  {63, 9, 68},  {72, 3, 67},  {77, 1, 66},  {78, 2, 65},  {80, 1, 63},
    {81, 6, 60},  {93, 1, 67},  {95, 1, 70},  {96, 6, 72},  {102, 2, 70}, {104, 1, 68}, {105, 3, 66}, {108, 3, 65},
    {111, 2, 68}, {113, 1, 71}, {114, 6, 75}, {120, 9, 74}, {129, 2, 72}, {131, 5, 67}, {138, 6, 71},
}};

void walkBass(Track& track, Prng& feel) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            const double step = bar * kStepsPerBar + beat * 3;
            // Beats 1 and 3 a little heavier; each note let go just before the next.
            const double level = (beat % 2 == 0 ? 0.95 : 0.8) * feel.uniform(0.9, 1.05);
            playBass(track, atStep(step), atStep(2.6),
                     kForm[static_cast<std::size_t>(bar)].bass[static_cast<std::size_t>(beat)], level);
        }
    }
}

void compChords(Track& track, Prng& feel) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Hit& hit : kForm[static_cast<std::size_t>(bar)].comp) {
            const double step = bar * kStepsPerBar + hit.step;
            // A soft roll: the notes of a chord leave the fingers a few milliseconds apart.
            double roll = 0.0;
            for (const int note : *hit.chord) {
                playKeys(track, atStep(step) + roll, atStep(hit.steps) - roll, note, 0.2 * feel.uniform(0.85, 1.0));
                roll += feel.uniform(0.004, 0.012);
            }
        }
    }
}

void playMelody(Track& track, Prng& feel) {
    for (const MelodyNote& n : kMelody) {
        const double lean = feel.uniform(-0.006, 0.01);  // laid back behind the beat
        playVibes(track, atStep(n.step) + 0.01 + lean, atStep(n.steps), n.note, 0.33 * feel.uniform(0.85, 1.0));
    }
}

// Brushes: a sweep across the head through every beat, a slap on 2 and 4 with a light tap on
// the swung eighth after it, and a feathered bass drum under beats 1 and 3.
void playBrushes(Track& brushes, Track& drum, Prng& feel) {
    const double beat = atStep(3);
    for (int bar = 0; bar < kBars; ++bar) {
        for (int b = 0; b < 4; ++b) {
            const double at = atStep(bar * kStepsPerBar + b * 3);
            const double jitter = feel.uniform(-0.003, 0.003);
            playNoise(brushes, at + jitter, 0.95 * beat,
                      {0.55 * beat, 0.12, 1200.0, 6500.0, 0.13 * feel.uniform(0.85, 1.1), feel.next()});
            if (b % 2 == 1) {
                playNoise(brushes, at + jitter, 0.3,
                          {0.002, 0.07, 700.0, 6000.0, 0.32 * feel.uniform(0.85, 1.05), feel.next()});
                playNoise(brushes, at + atStep(2) + jitter, 0.15,
                          {0.002, 0.035, 1500.0, 7000.0, 0.11 * feel.uniform(0.7, 1.1), feel.next()});
            } else {
                playThump(drum, at, 52.0, 0.14, b == 0 ? 0.42 : 0.3);
            }
        }
    }
}

}  // namespace

Pcm backgroundMusic() {
    Prng feel(0x9017B1E5u);
    // The bass and drum stay dry and close; piano, vibes and brushes share a dim room.
    Track dry(kRate, kLoopSamples, true);
    Track room(kRate, kLoopSamples, true);
    walkBass(dry, feel);
    compChords(room, feel);
    playMelody(room, feel);
    playBrushes(room, dry, feel);
    addReverb(room, Reverb(kRate, 2.2, 0.45, 1.3), 0.9);

    // The master: mixed, rumble and fizz trimmed, a little warmth on the low mids, then soft
    // saturation to glue it, all wrapped so the loop stays seamless.
    Track mix(kRate, kLoopSamples, true);
    double peak = 0.0;
    for (std::size_t i = 0; i < kLoopSamples; ++i) {
        mix.samples()[i] = dry.samples()[i] + room.samples()[i];
        peak = std::max(peak, std::fabs(mix.samples()[i]));
    }
    // Into the saturation at a level where only the loudest moments bend.
    for (double& x : mix.samples()) {
        x *= 0.7 / peak;
    }
    struct Master {
        Biquad rumble = Biquad::highPass(35.0, 0.707, kRate);
        Biquad fizz = Biquad::lowPass(8500.0, 0.707, kRate);
        Biquad warmth = Biquad::peak(220.0, 0.8, 2.0, kRate);
        double process(double x) { return std::tanh(1.2 * warmth.process(fizz.process(rumble.process(x)))); }
    } master;
    filterTrack(mix, master, 2.0);
    return finish(mix, -8.0);
}

}  // namespace assetgen::sound
