#pragma once

namespace engine {

// The levels the game's sound is mixed at, the same on every backend (engine/sdl/SdlAudio and,
// in JavaScript, web/audio/casebook-audio.js, which repeats these numbers).
//
// The pack's effects and voices each peak at about -3.5 dBFS and its music at about -8.4 dBFS,
// so a find sound and a praise voice over the music add up to about 1.7 times full scale. Each
// bus is trimmed, before anything is summed, so that this, the busiest moment the game has,
// stays below the clipper's knee even where the three peaks coincide:
//   0.38 * kMusicBusGain + 2 * 0.67 * kEffectsBusGain = 0.15 + 0.67 = 0.82 < kClipKnee.
// The music stays under the voices, as it was written (its peak 6 dB below theirs, its loudness
// 2 to 3 dB below a voice's). The game's volumes (0..1) scale each bus on top of its trim.
//
// Beyond that budget (three or more loud effects at the same instant) the summed mix goes
// through softClip, which never reaches full scale: a safety, silent in ordinary play.
inline constexpr float kMusicBusGain = 0.4f;    // -8 dB
inline constexpr float kEffectsBusGain = 0.5f;  // -6 dB, voices included
inline constexpr float kClipKnee = 0.8f;        // below this the mix passes unchanged
inline constexpr float kClipCeiling = 0.97f;    // never passed (-0.26 dBFS)

// One sample of the summed mix (1 is full scale): unchanged up to kClipKnee in size, bent
// smoothly above it (slope 1 at the knee, falling) towards kClipCeiling, which a sum of many
// times full scale reaches and none passes; same sign. What is not a number is silence.
float softClip(float sample);

}  // namespace engine
