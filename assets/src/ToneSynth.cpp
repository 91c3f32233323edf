/*
 * Synthesises notes sample by sample, mixes them in a Track and turns the mix into scaled float
 * samples. A voice sets up an Envelope and its oscillators, then hands render a function of time
 * whose values are added to the Track, so overlapping notes simply sum. Oscillator and filter
 * state lasts for one note; only the Track carries over between calls. Track-wide steps such as
 * addReverb act on what has been mixed so far, so they belong after the notes, with finish and
 * then trimQuietEnds last.
 */
#include "assets/src/ToneSynth.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen::sound {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A raised-cosine rise from 0 to 1 over `seconds`.
double rise(double t, double seconds) {
    // Tested before the division below, so a rise of zero seconds is a plain step and never
    // divides by zero.
    if (t >= seconds) {
        return 1.0;
    }
    return t <= 0.0 ? 0.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds);
}

// A note's loudness: up over `attack`, falling with time constant `decay` while held, then
// down to exactly zero over `release` once `held` has passed.
struct Envelope {
    double attack;
    double decay;
    double release;

    // The decay runs from t = 0, under the attack as well. At t = held the release factor is still
    // 1, so the two branches meet without a jump.
    double at(double t, double held) const {
        const double body = rise(t, attack) * std::exp(-t / decay);
        return t < held ? body : body * (1.0 - rise(t - held, release));
    }
    double length(double held) const { return held + release; }
};

// Calls voice(t) for every sample of a note from `start` and adds what it returns.
template <typename Voice>
void render(Track& track, double start, double seconds, Voice&& voice) {
    const std::size_t first = track.at(start);
    const auto count = static_cast<std::size_t>(std::ceil(seconds * track.sampleRate()));
    const double step = 1.0 / track.sampleRate();
    // The voice is called once per sample and in order; voices rely on this because their phases,
    // filters and noise advance with each call. Time counts from the note's own first sample, so t
    // starts at exactly 0 wherever the note lands.
    for (std::size_t i = 0; i < count; ++i) {
        track.add(first + i, voice(static_cast<double>(i) * step));
    }
}

// A phase that keeps its place while the pitch moves.
struct Phase {
    double turns = 0.0;
    // Returns the phase from before the step, so a note's first sample has phase 0 and its sine
    // starts at zero. The phase is in turns, kept in 0..1 so that precision does not fade over a
    // long note.
    double advance(double hz, int rate) {
        const double now = turns;
        turns += hz / rate;
        turns -= std::floor(turns);
        return now;
    }
};

}  // namespace

// Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
double midiHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

// This is an amplitude gain, 20 dB to a factor of ten: -3 dB gives about 0.708.
double decibelsToGain(double decibels) { return std::pow(10.0, decibels / 20.0); }

Track::Track(int sampleRate, std::size_t length, bool loops) : rate_(sampleRate), loops_(loops), samples_(length, 0.0) {
    // add() takes the index modulo the length, which must therefore not be zero.
    if (loops && length == 0) {
        throw std::invalid_argument("a loop needs a length");
    }
}

// Rounds to the nearest sample; times before zero land on sample 0.
std::size_t Track::at(double seconds) const {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * rate_));
}

void Track::add(std::size_t index, double value) {
    // The modulo folds in a tail of any length, even one longer than the loop: in a loop of 1000
    // samples, index 2003 lands on sample 3.
    if (loops_) {
        samples_[index % samples_.size()] += value;
        return;
    }
    // Any gap between the old end and the index is filled with silence.
    if (index >= samples_.size()) {
        samples_.resize(index + 1, 0.0);
    }
    samples_[index] += value;
}

// ---------------------------------------------------------------------------------------------
// Filters.

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

// Passes 0 Hz at gain 1 and blocks half the sample rate entirely. As in the other designs, hz must
// lie between 0 and half the sample rate: above that sin(w) turns negative and the filter's output
// grows without bound.
Biquad Biquad::lowPass(double hz, double q, int sampleRate) {
    const double w = kTwoPi * hz / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    return {(1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha};
}

// The numerator sums to zero, so a constant offset is removed; the gain reaches 1 at half the
// sample rate.
Biquad Biquad::highPass(double hz, double q, int sampleRate) {
    const double w = kTwoPi * hz / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    return {(1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha};
}

// The gain is 1 at hz and falls to zero at both 0 Hz and half the sample rate; a larger q narrows
// the band.
Biquad Biquad::bandPass(double hz, double q, int sampleRate) {
    const double w = kTwoPi * hz / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    return {alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha};
}

Biquad Biquad::peak(double hz, double q, double decibels, int sampleRate) {
    const double w = kTwoPi * hz / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    // Dividing by 40 gives the square root of the wanted gain, since the gain at hz comes out as a
    // * a: for 3 dB, a is 1.189 and the gain 1.413. A cut of the same size swaps numerator and
    // denominator, so it exactly undoes the boost.
    const double a = std::pow(10.0, decibels / 40.0);
    return {1.0 + alpha * a, -2.0 * c, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * c, 1.0 - alpha / a};
}

double Biquad::process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values move first; otherwise x1_ and y1_ would be overwritten before being passed
    // on.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

Reverb::Reverb(int sampleRate, double decaySeconds, double damping, double roomScale) : damping_(damping) {
    // Mutually prime delays (in samples at 44.1 kHz) so the echoes do not pile up on one pitch.
    constexpr std::array<int, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr std::array<int, 4> kAllPasses{556, 441, 341, 225};
    // Keeps the delays the same in time at other sample rates: at 22050 Hz with roomScale 0.55 the
    // scale is 0.275, and the 1116-sample delay becomes 307. The lower bound of one sample keeps
    // index 0 valid in every line.
    const double scale = roomScale * sampleRate / 44100.0;
    for (const int delay : kCombs) {
        Comb comb;
        comb.line.assign(static_cast<std::size_t>(std::max(1L, std::lround(delay * scale))), 0.0);
        const double delaySeconds = static_cast<double>(comb.line.size()) / sampleRate;
        // One trip round the line multiplies the echo by this, so the trips that fit in
        // decaySeconds multiply to 0.001, or -60 dB. A 307-sample line at 22050 Hz lasts 13.9 ms;
        // with a decay of 0.45 s its feedback is about 0.81.
        comb.feedback = std::pow(10.0, -3.0 * delaySeconds / decaySeconds);
        combs_.push_back(std::move(comb));
    }
    for (const int delay : kAllPasses) {
        AllPass pass;
        pass.line.assign(static_cast<std::size_t>(std::max(1L, std::lround(delay * scale))), 0.0);
        allPasses_.push_back(std::move(pass));
    }
}

double Reverb::process(double x) {
    double sum = 0.0;
    for (Comb& comb : combs_) {
        // The slot at `at` holds the oldest sample, so it is read before the new one replaces it.
        // The smoothing in `stored` sits inside the feedback loop, so high frequencies lose more
        // on every trip.
        const double out = comb.line[comb.at];
        comb.stored = out * (1.0 - damping_) + comb.stored * damping_;
        comb.line[comb.at] = x + comb.stored * comb.feedback;
        comb.at = comb.at + 1 == comb.line.size() ? 0 : comb.at + 1;
        sum += out;
    }
    double y = sum * 0.125;
    // The stages run in series through y. The line must take the incoming y before y becomes this
    // stage's output.
    for (AllPass& pass : allPasses_) {
        const double delayed = pass.line[pass.at];
        pass.line[pass.at] = y + delayed * 0.5;
        pass.at = pass.at + 1 == pass.line.size() ? 0 : pass.at + 1;
        y = delayed - y * 0.5;
    }
    return y;
}

// The reverb is taken by value, so the echoes left in its lines do not reach the caller's copy.
void addReverb(Track& track, Reverb reverb, double wet) {
    if (!track.loops()) {
        // Room for the tail to ring out.
        track.add(track.size() + track.at(1.5), 0.0);
    }
    struct Send {
        Reverb& room;
        double wet;
        double process(double x) { return x + wet * room.process(x); }
    } send{reverb, wet};
    // The warm-up counts only for looping tracks and is capped at the loop's length. It fills the
    // room with the loop's closing echoes, while its output is thrown away.
    filterTrack(track, send, 8.0);
}

double peakOf(std::span<const float> samples) {
    double peak = 0.0;
    for (const float s : samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    }
    return peak;
}

Pcm finish(const Track& track, double peakDecibels) {
    double peak = 0.0;
    for (const double s : track.samples()) {
        peak = std::max(peak, std::fabs(s));
    }
    // Also catches an empty track, and keeps the gain below from dividing by zero.
    if (peak == 0.0) {
        throw std::runtime_error("a sound came out silent");
    }
    // With a mix peaking at 2.0 and a target of -3 dB the gain is 0.354, so mixes may pass 1.0
    // freely before this point.
    const double gain = decibelsToGain(peakDecibels) / peak;
    Pcm pcm{track.sampleRate(), {}};
    pcm.samples.reserve(track.size());
    for (const double s : track.samples()) {
        pcm.samples.push_back(static_cast<float>(s * gain));
    }
    return pcm;
}

void trimQuietEnds(Pcm& pcm, double floorDecibels, double marginSeconds) {
    std::vector<float>& s = pcm.samples;
    // The floor is relative to the sound's own peak: -42 dB is about 0.8% of it. For empty or
    // silent input nothing exceeds the floor, and the samples are left as they are.
    const double floor = peakOf(s) * decibelsToGain(floorDecibels);
    const auto loud = [floor](float x) { return std::fabs(x) > floor; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end()) {
        return;
    }
    // base() of the reverse iterator points one past the last loud sample, which makes it a ready
    // end for the range.
    const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    const auto margin = static_cast<std::ptrdiff_t>(marginSeconds * pcm.sampleRate);
    const auto from = std::max<std::ptrdiff_t>(0, (first - s.begin()) - margin);
    const auto to = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(s.size()), (last - s.begin()) + margin);
    // Fade only the ends that were cut; a sound that starts from silence keeps its attack.
    const bool cutHead = from > 0;
    // Both flags must be set before s is replaced, because they compare with the old length.
    const bool cutTail = to < static_cast<std::ptrdiff_t>(s.size());
    s = std::vector<float>(s.begin() + from, s.begin() + to);
    // 4 ms is 88 samples at 22050 Hz. The cap at half the length keeps the two fades from
    // overlapping in a very short sound.
    const std::size_t fade = std::min(s.size() / 2, static_cast<std::size_t>(0.004 * pcm.sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const auto g = static_cast<float>(rise(static_cast<double>(i), static_cast<double>(fade)));
        s[i] *= cutHead ? g : 1.0f;
        s[s.size() - 1 - i] *= cutTail ? g : 1.0f;
    }
}

// ---------------------------------------------------------------------------------------------
// Voices.

void playBass(Track& track, double start, double seconds, double midiNote, double level) {
    constexpr std::array<double, 6> kPartials{1.0, 0.55, 0.3, 0.16, 0.08, 0.04};
    const Envelope envelope{0.006, 1.1, 0.07};
    const double hz = midiHz(midiNote);
    const int rate = track.sampleRate();
    Phase phase;
    render(track, start, envelope.length(seconds), [&](double t) {
        // The string is pulled a little sharp and settles as it rings.
        const double bend = 1.0 + 0.012 * std::exp(-t / 0.03);
        // All partials share one phase, so they bend together; whole multiples of it stay
        // continuous when it wraps. The bend starts 1.2% sharp, about a fifth of a semitone.
        const double p = kTwoPi * phase.advance(hz * bend, rate);
        double sum = 0.0;
        for (std::size_t k = 0; k < kPartials.size(); ++k) {
            const double n = static_cast<double>(k + 1);
            // Skips partials that would come near half the sample rate and fold back as false
            // tones. At 44100 Hz the limit is 17640 Hz, which leaves room for the bend.
            if (hz * n < rate / 2.5) {
                sum += kPartials[k] * std::exp(-t * (n - 1.0) * 3.5) * std::sin(n * p);
            }
        }
        return level * envelope.at(t, seconds) * sum * 0.6;
    });
}

void playKeys(Track& track, double start, double seconds, double midiNote, double level) {
    const double hz = midiHz(midiNote);
    // Low notes ring longer, as on the real instrument.
    const Envelope envelope{0.004, 2.4 * std::pow(2.0, -(midiNote - 60.0) / 24.0), 0.3};
    const int rate = track.sampleRate();
    Phase carrier;
    Phase tine;
    render(track, start, envelope.length(seconds), [&](double t) {
        // The modulation depth sets the brightness and grows with level, so a hard note differs in
        // tone as well as loudness: at level 1 it falls from 1.65 towards 0.25.
        const double index = 0.25 + 1.4 * level * std::exp(-t / 0.18);
        const double c = kTwoPi * carrier.advance(hz, rate);
        // The level enters here and again in the return below, so at half level the bell has a
        // quarter of its strength.
        const double bell = 0.12 * level * std::exp(-t / 0.04) * std::sin(kTwoPi * tine.advance(hz * 7.0, rate));
        return level * envelope.at(t, seconds) * (std::sin(c + index * std::sin(c)) + bell);
    });
}

void playVibes(Track& track, double start, double seconds, double midiNote, double level) {
    const double hz = midiHz(midiNote);
    const Envelope envelope{0.003, 1.6, 0.45};
    const int rate = track.sampleRate();
    Phase bar;
    render(track, start, envelope.length(seconds), [&](double t) {
        const double p = kTwoPi * bar.advance(hz, rate);
        const double partials = std::sin(p) + 0.22 * std::exp(-t / 0.25) * std::sin(3.93 * p) +
                                0.06 * std::exp(-t / 0.06) * std::sin(9.85 * p);
        // Swings between 1.0 and 0.78 at 5.5 Hz. It counts from the note's start, so each note
        // begins at full loudness with its own cycle.
        const double tremolo = 1.0 - 0.22 * (0.5 - 0.5 * std::cos(kTwoPi * 5.5 * t));
        return level * envelope.at(t, seconds) * tremolo * partials;
    });
}

// The ratios 3.5 and 2.76 are not whole numbers, which gives the inharmonic ring. Each oscillator
// therefore keeps its own Phase rather than multiplying one that wraps every turn.
void playBell(Track& track, double start, double seconds, double midiNote, double level) {
    const double hz = midiHz(midiNote);
    const Envelope envelope{0.0015, 0.45, 0.5};
    const int rate = track.sampleRate();
    Phase carrier;
    Phase modulator;
    Phase shimmer;
    render(track, start, envelope.length(seconds), [&](double t) {
        const double index = 2.2 * std::exp(-t / 0.12);
        const double m = std::sin(kTwoPi * modulator.advance(hz * 3.5, rate));
        const double c = std::sin(kTwoPi * carrier.advance(hz, rate) + index * m);
        const double high = 0.25 * std::exp(-t / 0.2) * std::sin(kTwoPi * shimmer.advance(hz * 2.76, rate));
        return level * envelope.at(t, seconds) * (c + high);
    });
}

void playPluck(Track& track, double start, double seconds, double midiNote, double level) {
    const double hz = midiHz(midiNote);
    const Envelope envelope{0.002, 0.32, 0.25};
    const int rate = track.sampleRate();
    Phase string;
    render(track, start, envelope.length(seconds), [&](double t) {
        const double p = kTwoPi * string.advance(hz, rate);
        // A brief woody knock from FM at the attack, then a round tone.
        const double knock = 1.6 * std::exp(-t / 0.012);
        // The modulator runs at twice the same phase, so it stays locked to the tone; the knock's
        // time constant is 12 ms, after which little but the sine and its fading octave remains.
        const double tone = std::sin(p + knock * std::sin(2.0 * p)) + 0.3 * std::exp(-t / 0.08) * std::sin(2.0 * p);
        return level * envelope.at(t, seconds) * tone;
    });
}

void playBuzz(Track& track, double start, double seconds, double midiNote, double fallSemitones, double level) {
    const Envelope envelope{0.008, 1.5, 0.05};
    const int rate = track.sampleRate();
    Biquad soften = Biquad::lowPass(1600.0, 0.9, rate);
    Phase phase;
    render(track, start, envelope.length(seconds), [&](double t) {
        // The glide is even in semitones and reaches its lowest pitch when the hold ends, then
        // stays there through the release. Falling 6 from note 57 goes from 220 Hz to about 156
        // Hz.
        const double progress = std::min(1.0, t / seconds);
        const double hz = midiHz(midiNote - fallSemitones * progress);
        const double p = kTwoPi * phase.advance(hz, rate);
        double saw = 0.0;
        // The limit is checked against the current pitch, so harmonics may join as the tone falls,
        // up to 14.
        for (int k = 1; k <= 14 && hz * k < rate / 2.5; ++k) {
            saw += std::sin(k * p) / k;
        }
        // The envelope is applied after the filter, so the filter's ringing cannot outlast the
        // release.
        return level * envelope.at(t, seconds) * soften.process(saw * 0.7);
    });
}

void playNoise(Track& track, double start, double seconds, const NoiseStroke& stroke) {
    const int rate = track.sampleRate();
    const double release = 0.02;
    // Restarted for every call, so two strokes with equal settings and seed have identical noise.
    Prng noise(stroke.seed);
    Biquad high = Biquad::highPass(stroke.lowHz, 0.707, rate);
    Biquad low = Biquad::lowPass(stroke.highHz, 0.707, rate);
    render(track, start, seconds + release, [&](double t) {
        // Rise, then fall once the stroke has peaked.
        const double past = std::max(0.0, t - stroke.attackSeconds);
        // `past` stays 0 during the attack, so the shape reaches exactly 1 at attackSeconds before
        // it falls, unlike Envelope, whose decay starts at once.
        double shape = rise(t, stroke.attackSeconds) * std::exp(-past / stroke.decaySeconds);
        if (t >= seconds) {
            shape *= 1.0 - rise(t - seconds, release);
        }
        return stroke.level * shape * low.process(high.process(noise.uniform(-1.0, 1.0)));
    });
}

void playThump(Track& track, double start, double hz, double decaySeconds, double level) {
    const Envelope envelope{0.0015, decaySeconds, decaySeconds};
    // After four time constants the body is down to about 2%, and the release removes the rest
    // over one more: a decay of 0.1 s makes a 0.5 s note.
    const double held = 4.0 * decaySeconds;
    const int rate = track.sampleRate();
    Phase phase;
    render(track, start, envelope.length(held), [&](double t) {
        // The pitch drops from 1.8 times hz towards hz: for 100 Hz it starts at 180 and is near
        // 129 after 15 ms.
        const double now = hz * (1.0 + 0.8 * std::exp(-t / 0.015));
        return level * envelope.at(t, held) * std::sin(kTwoPi * phase.advance(now, rate));
    });
}

}  // namespace assetgen::sound
