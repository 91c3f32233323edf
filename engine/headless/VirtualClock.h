#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::headless {

// Host time without a clock on the wall: it moves only in whole frames, as many as a host is told
// to run. The time itself is the engine's (Engine::time); this says how many frames a span takes.
class VirtualClock {
public:
    // The number of frames of `frameInterval` that make up `seconds`, to the nearest frame; the
    // most an int64 holds for spans longer than that (and for an infinite one), none for a span
    // that is not a number.
    static std::int64_t framesIn(double seconds, float frameInterval) {
        if (!(seconds > 0.0) || !(frameInterval > 0.0f)) {
            return 0;
        }
        const double frames = std::round(seconds / static_cast<double>(frameInterval));
        // 2^63 is the first double past the largest int64.
        if (frames >= 9223372036854775808.0) {
            return std::numeric_limits<std::int64_t>::max();
        }
        return static_cast<std::int64_t>(frames);
    }
};

}  // namespace engine::headless
