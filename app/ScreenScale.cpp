/*
 * Derives both ratios from the window's current size at each call and applies them to positions
 * and node scales. The 1024 side of the design follows the window's longer side, so a portrait
 * window swaps the divisors.
 */
#include "app/ScreenScale.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace app {

// 2048 x 1536 gives 2048 / 1024 = 2, and 768 x 1024 gives 768 / 768 = 1. A square window divides
// by 1024 on both axes.
float scaleRatioX(engine::Size window) {
    return window.width / (window.width < window.height ? kDesignHeight : kDesignWidth);
}

float scaleRatioY(engine::Size window) {
    return window.height / (window.width > window.height ? kDesignHeight : kDesignWidth);
}

engine::Point designPoint(float x, float y) { return {x * SCALE_RATIO_X(), y * SCALE_RATIO_Y()}; }

engine::Point windowCentre() {
    const engine::Size window = engine::Engine::current().windowSize();
    return {window.width / 2.0f, window.height / 2.0f};
}

float ratioTimes(double k, float ratio) { return static_cast<float>(k * static_cast<double>(ratio)); }

void setRatioScale(engine::Node& node, double k) {
    node.setScale(ratioTimes(k, SCALE_RATIO_X()), ratioTimes(k, SCALE_RATIO_Y()));
}

}  // namespace app

float SCALE_RATIO_X() { return app::scaleRatioX(engine::Engine::current().windowSize()); }
float SCALE_RATIO_Y() { return app::scaleRatioY(engine::Engine::current().windowSize()); }
