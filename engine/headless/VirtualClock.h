#pragma once

#include <cmath>
#include <cstdint>

namespace engine::headless {

// Host time without a clock on the wall: it moves only when told, in whole frames.
class VirtualClock {
public:
    // The number of frames of `frameInterval` that make up `seconds`, to the nearest frame.
    static std::int64_t framesIn(double seconds, float frameInterval) {
        if (seconds <= 0.0 || frameInterval <= 0.0f) {
            return 0;
        }
        return std::llround(seconds / static_cast<double>(frameInterval));
    }

    void tick(float frameInterval) {
        ++frames_;
        seconds_ += static_cast<double>(frameInterval);
    }
    std::int64_t frames() const { return frames_; }
    double seconds() const { return seconds_; }

private:
    std::int64_t frames_ = 0;
    double seconds_ = 0.0;
};

}  // namespace engine::headless
