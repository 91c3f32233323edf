/*
 * Divides each window side by the design side for its orientation, so a 2048 x 1536 window gives 2
 * on both axes, and builds positions and node scales from those ratios.
 */
#include "app/ScreenScale.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace app {

float scaleRatioX(engine::Size window) {
    // A square window divides by 1024 here and in scaleRatioY, since neither strict comparison
    // holds.
    return window.width / (window.width < window.height ? kDesignHeight : kDesignWidth);
}

float scaleRatioY(engine::Size window) {
    return window.height / (window.width > window.height ? kDesignHeight : kDesignWidth);
}

engine::Point designPoint(engine::Size window, float x, float y) {
    return {x * scaleRatioX(window), y * scaleRatioY(window)};
}

engine::Point windowCentre(engine::Size window) { return {window.width / 2.0f, window.height / 2.0f}; }

float ratioTimes(double k, float ratio) { return static_cast<float>(k * static_cast<double>(ratio)); }

void setRatioScale(engine::Node& node, double k) {
    const engine::Size window = node.engine().windowSize();
    node.setScale(ratioTimes(k, scaleRatioX(window)), ratioTimes(k, scaleRatioY(window)));
}

}  // namespace app
