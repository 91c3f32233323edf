#pragma once

#include <span>
#include <vector>

namespace assetgen {

enum class Wave { Sine, Triangle, Square, Noise };

// One tone: its pitch glides from startHz to endHz over its length. startHz = 0 is a rest; noise
// has no pitch, but still needs a startHz above 0 to sound.
struct Tone {
    double startHz;
    double endHz;
    double seconds;
    double gain = 0.5;
    Wave wave = Wave::Sine;
    // How quickly the tone dies away after its attack: 0 holds it, larger values pluck it.
    double decayPerSecond = 0.0;
};

// Mono samples in -1..1. Each tone starts at a zero crossing and is faded in and out over a few
// milliseconds so it does not click; the noise wave comes from a fixed-seed generator.
class ToneSynth {
public:
    explicit ToneSynth(int sampleRate) : sampleRate_(sampleRate) {}

    int sampleRate() const { return sampleRate_; }

    // The tones one after another.
    std::vector<float> sequence(std::span<const Tone> tones) const;

    // Adds `voice` into `mix` from its start, growing `mix` when the voice is longer.
    static void mixInto(std::vector<float>& mix, const std::vector<float>& voice);

private:
    void render(const Tone& tone, std::vector<float>& out) const;

    int sampleRate_;
};

}  // namespace assetgen
