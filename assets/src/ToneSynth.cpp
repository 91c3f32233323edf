#include "assets/src/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/src/Prng.h"

namespace assetgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFadeSeconds = 0.006;

double waveAt(Wave wave, double phase, Prng& noise) {
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 4.0 * std::fabs(phase - std::floor(phase + 0.5)) - 1.0;
    // A square wave with rounded edges (a saturated sine): less harsh than a hard one.
    case Wave::Square: return std::tanh(4.0 * std::sin(kTwoPi * phase)) * 0.8;
    case Wave::Noise: return noise.uniform(-1.0, 1.0);
    }
    return 0.0;
}

}  // namespace

std::vector<float> ToneSynth::sequence(std::span<const Tone> tones) const {
    std::vector<float> out;
    for (const Tone& tone : tones) {
        render(tone, out);
    }
    return out;
}

void ToneSynth::render(const Tone& tone, std::vector<float>& out) const {
    const auto count = static_cast<std::size_t>(std::lround(tone.seconds * sampleRate_));
    if (tone.startHz <= 0.0) {
        out.insert(out.end(), count, 0.0f);
        return;
    }
    Prng noise(0xC0FFEEu);
    const double rate = static_cast<double>(sampleRate_);
    const double fadeSamples = kFadeSeconds * rate;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double progress = static_cast<double>(i) / static_cast<double>(count);
        const double hz = tone.startHz + (tone.endHz - tone.startHz) * progress;
        const double fadeIn = std::min(1.0, static_cast<double>(i) / fadeSamples);
        const double fadeOut = std::min(1.0, static_cast<double>(count - i) / fadeSamples);
        const double decay = std::exp(-tone.decayPerSecond * static_cast<double>(i) / rate);
        const double sample = waveAt(tone.wave, phase, noise) * tone.gain * fadeIn * fadeOut * decay;
        out.push_back(static_cast<float>(sample));
        phase += hz / rate;
        phase -= std::floor(phase);
    }
}

void ToneSynth::mixInto(std::vector<float>& mix, const std::vector<float>& voice) {
    if (mix.size() < voice.size()) {
        mix.resize(voice.size(), 0.0f);
    }
    for (std::size_t i = 0; i < voice.size(); ++i) {
        mix[i] = std::clamp(mix[i] + voice[i], -1.0f, 1.0f);
    }
}

}  // namespace assetgen
