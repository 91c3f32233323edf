#pragma once

namespace engine {

// Seconds. Engine time is a running sum of frame steps; due times, action lengths and fade
// lengths are compared with it or with differences of it. Rounding can leave a time that should
// land exactly on a frame a hair short of it, and a time within this much of being reached counts
// as reached: a call due at 0.5 s, an action or a fade of 0.5 s, completes in the frame at 0.5 s
// rather than one frame later. Why this size: far above the rounding such double sums gather over
// a session, far below one frame (1/60 s), so it only ever settles "now or a hair later".
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace engine
