#pragma once

#include <cmath>
#include <cstdint>

namespace engine::headless {

// Host time without a clock on the wall: it moves only in whole frames, as many as a host is told
// to run. The time itself is the engine's (Engine::time); this says how many frames a span takes.
class VirtualClock {
public:
    // The number of frames of `frameInterval` that make up `seconds`, to the nearest frame.
    static std::int64_t framesIn(double seconds, float frameInterval) {
        if (seconds <= 0.0 || frameInterval <= 0.0f) {
            return 0;
        }
        return std::llround(seconds / static_cast<double>(frameInterval));
    }
};

}  // namespace engine::headless
