#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "assets/src/Prng.h"

// The sound toolkit: a sample track that can wrap round for loops, a few filters, a small
// reverb and the instrument voices the music and the effects are played on. Everything is plain
// arithmetic on doubles (noise from the fixed-seed Prng), so a build gives the same samples on
// every run.

namespace assetgen::sound {

// Mono samples in -1..1 at a sample rate.
struct Pcm {
    int sampleRate = 0;
    std::vector<float> samples;

    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// Equal-tempered pitch of a MIDI note number (69 = the A above middle C, 440 Hz).
double midiHz(double midiNote);
double decibelsToGain(double decibels);

// Where the voices play. A looping track wraps every sample written past its end round to its
// start, so a note that rings over the loop's end is heard again at its beginning; a plain one
// grows to take a tail.
class Track {
public:
    Track(int sampleRate, std::size_t length, bool loops);

    int sampleRate() const { return rate_; }
    std::size_t size() const { return samples_.size(); }
    bool loops() const { return loops_; }
    std::size_t at(double seconds) const;

    void add(std::size_t index, double value);
    std::vector<double>& samples() { return samples_; }
    const std::vector<double>& samples() const { return samples_; }

private:
    int rate_;
    bool loops_;
    std::vector<double> samples_;
};

// The RBJ cookbook's two-pole filters, run in direct form I.
class Biquad {
public:
    static Biquad lowPass(double hz, double q, int sampleRate);
    static Biquad highPass(double hz, double q, int sampleRate);
    static Biquad bandPass(double hz, double q, int sampleRate);
    // A bell-shaped boost (gain > 0 dB) or cut around hz.
    static Biquad peak(double hz, double q, double decibels, int sampleRate);

    double process(double x);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// A Schroeder room: eight damped combs in parallel, then four all-passes. `decaySeconds` is the
// time the tail takes to fall 60 dB.
class Reverb {
public:
    Reverb(int sampleRate, double decaySeconds, double damping, double roomScale = 1.0);
    double process(double x);

private:
    struct Comb {
        std::vector<double> line;
        std::size_t at = 0;
        double feedback = 0.0;
        double stored = 0.0;
    };
    struct AllPass {
        std::vector<double> line;
        std::size_t at = 0;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    double damping_;
};

// Runs `filter` over the track in place. On a looping track the filter first hears the last
// `warmUpSeconds` of the loop, so its state at the start is the one the loop's end leaves and
// the filtered loop stays seamless.
template <typename Filter>
void filterTrack(Track& track, Filter& filter, double warmUpSeconds) {
    std::vector<double>& s = track.samples();
    if (track.loops() && !s.empty()) {
        const std::size_t warm = std::min(s.size(), static_cast<std::size_t>(warmUpSeconds * track.sampleRate()));
        for (std::size_t i = s.size() - warm; i < s.size(); ++i) {
            filter.process(s[i]);
        }
    }
    for (double& x : s) {
        x = filter.process(x);
    }
}

// Adds a reverberated copy of the track to itself (`wet` of it), the dry sound kept.
void addReverb(Track& track, Reverb reverb, double wet);

// Scales the whole track so its loudest sample sits at `peakDecibels` below full scale, and
// returns it as float samples.
Pcm finish(const Track& track, double peakDecibels);

// Drops the quiet start and end (below `floorDecibels` under the peak), keeping `marginSeconds`
// of each, then fades both ends over a few milliseconds.
void trimQuietEnds(Pcm& pcm, double floorDecibels, double marginSeconds);

double peakOf(std::span<const float> samples);

// ---------------------------------------------------------------------------------------------
// Voices. Each adds one note into a track from `start` (seconds); `seconds` is how long the
// note is held, `level` its loudness (about 0..1). Every voice begins and ends at zero, so none
// clicks.

// Upright bass: a thumb-plucked string, warm fundamental, the overtones dying first.
void playBass(Track& track, double start, double seconds, double midiNote, double level);
// Electric piano: two-operator FM, a bright bark at the hammer that mellows as it rings.
void playKeys(Track& track, double start, double seconds, double midiNote, double level);
// Vibraphone: a sine bar with its 4th and 10th partials, and the motor's slow tremolo.
void playVibes(Track& track, double start, double seconds, double midiNote, double level);
// Glass bell: inharmonic FM, for sparkle.
void playBell(Track& track, double start, double seconds, double midiNote, double level);
// A soft felt pluck with a little wooden knock: the "found it" tone.
void playPluck(Track& track, double start, double seconds, double midiNote, double level);
// A buzzy reed: a band-limited saw through a soft low-pass, with a falling pitch.
void playBuzz(Track& track, double start, double seconds, double midiNote, double fallSemitones, double level);
// Filtered noise shaped by an envelope: brush strokes, taps and breaths. The noise comes from
// `seed`, so every stroke can differ and still be the same on every run.
struct NoiseStroke {
    double attackSeconds;
    double decaySeconds;  // time constant of the fall after the attack
    double lowHz;         // band kept
    double highHz;
    double level;
    std::uint64_t seed;
};
void playNoise(Track& track, double start, double seconds, const NoiseStroke& stroke);
// A soft, low drum thump (a falling sine), for the feathered bass drum and the tap's body.
void playThump(Track& track, double start, double hz, double decaySeconds, double level);

}  // namespace assetgen::sound
