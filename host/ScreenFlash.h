#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host {

// The white flash a window shows over the game's picture when a screenshot is taken, so the
// player sees it was: strongest at once, fading out evenly to nothing over kSeconds. It runs on
// the host's frames as the game does, and is no part of the game or of any screenshot.
class ScreenFlash {
public:
    static constexpr double kSeconds = 0.25;
    // White's opacity when the flash starts: bright, yet the picture shows through.
    static constexpr double kStartOpacity = 0.7;

    void start() { left_ = kSeconds; }
    void stop() { left_ = 0.0; }
    // Seconds of the host's time gone by.
    void advance(double seconds) { left_ = std::max(0.0, left_ - seconds); }
    bool active() const { return left_ > 0.0; }
    // White's opacity over the picture now, 0 (none) to 255.
    std::uint8_t opacity() const {
        return static_cast<std::uint8_t>(std::lround(kStartOpacity * 255.0 * std::clamp(left_ / kSeconds, 0.0, 1.0)));
    }

private:
    double left_ = 0.0;
};

}  // namespace host
