// The short effects. Each is played into a plain track that grows to take its tail, then
// trimmed of silence and brought to -3 dBFS.

#include <array>

#include "assets/src/SoundModel.h"

namespace assetgen::sound {

namespace {

constexpr int kRate = 44100;
constexpr double kPeakDecibels = -3.0;

Pcm finished(const Track& track, double floorDecibels) {
    Pcm pcm = finish(track, kPeakDecibels);
    trimQuietEnds(pcm, floorDecibels, 0.003);
    return pcm;
}

}  // namespace

Pcm tapButton() {
    Track track(kRate, 0, false);
    // A small wooden body with the faintest tick on top, dulled so it never snaps.
    playThump(track, 0.0, 380.0, 0.011, 0.8);
    playThump(track, 0.0, 1150.0, 0.005, 0.25);
    playNoise(track, 0.0, 0.01, {0.0006, 0.0035, 1500.0, 5000.0, 0.3, 0x7A9u});
    return finished(track, -48.0);
}

Pcm objectTap() {
    Track track(kRate, 0, false);
    playPluck(track, 0.0, 0.1, 76.0, 0.7);     // E5
    playPluck(track, 0.075, 0.35, 83.0, 0.8);  // B5
    playBell(track, 0.075, 0.05, 95.0, 0.07);  // a glint an octave above
    addReverb(track, Reverb(kRate, 0.7, 0.5, 0.6), 0.3);
    return finished(track, -50.0);
}

Pcm levelChoice() {
    Track track(kRate, 0, false);
    // A Cmaj9 run up the glass, swelling then thinning, over a rising breath of air.
    constexpr std::array<double, 6> kNotes{84.0, 88.0, 91.0, 95.0, 98.0, 100.0};
    constexpr std::array<double, 6> kLevels{0.35, 0.42, 0.48, 0.5, 0.42, 0.36};
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        playBell(track, 0.048 * static_cast<double>(i), 0.08, kNotes[i], kLevels[i]);
    }
    playNoise(track, 0.0, 0.45, {0.22, 0.18, 5000.0, 11000.0, 0.1, 0x5A2C1Eu});
    addReverb(track, Reverb(kRate, 1.3, 0.35, 0.9), 0.45);
    return finished(track, -50.0);
}

Pcm wrongChoice() {
    Track track(kRate, 0, false);
    // "Uh-uh": B flat, then down a tritone to E, sagging as it ends.
    playBuzz(track, 0.0, 0.12, 58.0, 0.3, 0.8);
    playBuzz(track, 0.16, 0.28, 52.0, 1.2, 0.85);
    addReverb(track, Reverb(kRate, 0.5, 0.5, 0.5), 0.12);
    return finished(track, -50.0);
}

}  // namespace assetgen::sound
