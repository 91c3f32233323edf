#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "assets/src/Mp3Encoder.h"
#include "assets/src/ToneSynth.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

constexpr int kSampleRate = 22050;
constexpr int kMusicKbps = 64;
constexpr int kEffectKbps = 48;

// Equal-tempered pitch, counted in semitones from the A above middle C.
double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Tone plucked(int semitones, double seconds, double gain, Wave wave = Wave::Sine) {
    return {note(semitones), note(semitones), seconds, gain, wave, 6.0};
}

// Eight seconds in A minor, four chords of two seconds (Am F C G): a plucked bass on the beat
// and a soft arpeggio in eighths above it. Ends where it began, so it loops.
std::vector<float> backgroundMusic(const ToneSynth& synth) {
    struct Chord {
        int root;
        std::array<int, 4> arpeggio;
    };
    constexpr std::array<Chord, 4> kChords{{
        {-24, {0, 3, 7, 12}},
        {-28, {-4, 0, 3, 8}},
        {-21, {3, 7, 10, 15}},
        {-26, {-2, 2, 5, 10}},
    }};
    std::vector<Tone> bass;
    std::vector<Tone> melody;
    for (const Chord& chord : kChords) {
        for (int beat = 0; beat < 4; ++beat) {
            bass.push_back(plucked(chord.root, 0.5, 0.35, Wave::Triangle));
        }
        for (int step = 0; step < 8; ++step) {
            const int pitch = chord.arpeggio[static_cast<std::size_t>(step % 4)] + (step >= 4 ? 12 : 0);
            melody.push_back(plucked(pitch, 0.25, 0.18));
        }
    }
    std::vector<float> mix = synth.sequence(bass);
    ToneSynth::mixInto(mix, synth.sequence(melody));
    return mix;
}

std::vector<float> tapButton(const ToneSynth& synth) {
    const std::array<Tone, 1> tones{{{1200.0, 900.0, 0.07, 0.6, Wave::Sine, 40.0}}};
    return synth.sequence(tones);
}

std::vector<float> objectTap(const ToneSynth& synth) {
    const std::array<Tone, 2> tones{{plucked(7, 0.08, 0.5), plucked(14, 0.14, 0.5)}};
    return synth.sequence(tones);
}

// A rising shimmer with a breath of noise under it.
std::vector<float> toolParticle(const ToneSynth& synth) {
    const std::array<Tone, 1> shimmer{{{800.0, 2400.0, 0.35, 0.4, Wave::Triangle, 4.0}}};
    const std::array<Tone, 1> breath{{{1.0, 1.0, 0.35, 0.08, Wave::Noise, 8.0}}};
    std::vector<float> mix = synth.sequence(shimmer);
    ToneSynth::mixInto(mix, synth.sequence(breath));
    return mix;
}

std::vector<float> wrong(const ToneSynth& synth) {
    const std::array<Tone, 1> tones{{{300.0, 170.0, 0.35, 0.35, Wave::Square, 2.0}}};
    return synth.sequence(tones);
}

std::vector<float> tryAgain(const ToneSynth& synth) {
    const std::array<Tone, 3> tones{{plucked(0, 0.22, 0.45, Wave::Triangle), {0.0, 0.0, 0.04},
                                     plucked(-5, 0.4, 0.45, Wave::Triangle)}};
    return synth.sequence(tones);
}

// Praise jingles: a rising major arpeggio, longer and higher the bigger the praise.
std::vector<float> praise(const ToneSynth& synth, int level) {
    constexpr std::array<int, 6> kMajorSteps{0, 4, 7, 12, 16, 19};
    std::vector<Tone> tones;
    const int notes = 3 + level / 3;
    for (int i = 0; i < notes; ++i) {
        const bool last = i == notes - 1;
        tones.push_back(plucked(level + kMajorSteps[static_cast<std::size_t>(i)], last ? 0.4 : 0.11, 0.45));
    }
    return synth.sequence(tones);
}

template <int Level>
std::vector<float> praiseAt(const ToneSynth& synth) {
    return praise(synth, Level);
}

struct Sound {
    std::string_view file;
    std::vector<float> (*make)(const ToneSynth&);
    int kbps;
};

constexpr std::array<Sound, 12> kSounds{{
    {"BackGroundMusic.mp3", backgroundMusic, kMusicKbps},
    {"Tap Button.mp3", tapButton, kEffectKbps},
    {"ObjectTap.mp3", objectTap, kEffectKbps},
    {"tool_particle.mp3", toolParticle, kEffectKbps},
    {"wrong.mp3", wrong, kEffectKbps},
    {"Try again.mp3", tryAgain, kEffectKbps},
    {"appriciate1.mp3", praiseAt<1>, kEffectKbps},
    {"appriciate2.mp3", praiseAt<2>, kEffectKbps},
    {"appriciate3.mp3", praiseAt<3>, kEffectKbps},
    {"appriciate5.mp3", praiseAt<5>, kEffectKbps},
    {"appriciate7.mp3", praiseAt<7>, kEffectKbps},
    {"appriciate9.mp3", praiseAt<9>, kEffectKbps},
}};

}  // namespace

void writeSounds(const PackFolder& pack) {
    const ToneSynth synth(kSampleRate);
    for (const Sound& sound : kSounds) {
        const std::vector<float> samples = sound.make(synth);
        pack.writeFile(sound.file, encodeMp3(samples, synth.sampleRate(), sound.kbps));
    }
}

}  // namespace assetgen
