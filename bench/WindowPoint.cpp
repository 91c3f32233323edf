/*
 * Scales a design point into the fitted picture area, flips y to count downwards, then floors and
 * clamps to a window pixel.
 */
#include "bench/WindowPoint.h"

#include <algorithm>
#include <cmath>

#include "app/ScreenScale.h"
#include "engine/Engine.h"

namespace bench {

WindowPixel windowPixel(engine::Point design, engine::Size window) {
    const engine::Rect area = engine::pictureArea(engine::Fit::Whole, {app::kDesignWidth, app::kDesignHeight}, window);
    const double scale = static_cast<double>(area.size.width) / app::kDesignWidth;
    // In frame pixels, y up from the window's bottom edge.
    const double x = area.origin.x + design.x * scale;
    const double up = area.origin.y + design.y * scale;
    const double down = static_cast<double>(window.height) - up;
    const auto clamp = [](double value, float size) {
        // Design y 0 in a 768-high window gives 768, clamped to row 767; the max keeps an empty
        // window's upper bound at 0, since std::clamp needs low <= high.
        return std::clamp(static_cast<int>(std::floor(value)), 0, std::max(0, static_cast<int>(size) - 1));
    };
    return {clamp(x, window.width), clamp(down, window.height)};
}

}  // namespace bench
