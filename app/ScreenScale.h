#pragma once

#include "engine/Geometry.h"

namespace engine {
class Node;
}

// The game lays everything out on a 1024 x 768 landscape design space. These turn design numbers
// into engine positions and scales for a given window; under the whole-picture view the window is
// the design size and both ratios are 1. The scene classes read them through their layer
// (app::SceneLayer: SCALE_RATIO_X(), designPoint, ...), from their engine's window afresh at
// every use.

namespace app {

inline constexpr float kDesignWidth = 1024.0f;
inline constexpr float kDesignHeight = 768.0f;

// The ratios for a given window: width over 768 in portrait or 1024 otherwise, height over 768
// in landscape or 1024 otherwise.
float scaleRatioX(engine::Size window);
float scaleRatioY(engine::Size window);

// A design position as an engine position in `window`.
engine::Point designPoint(engine::Size window, float x, float y);
// Half the window size, not converted: where full-screen pictures go.
engine::Point windowCentre(engine::Size window);
// k times a ratio, formed in double precision and rounded once to float.
float ratioTimes(double k, float ratio);
// Gives a node the ratio scale of its engine's window, or k times it, as one two-axis scale.
void setRatioScale(engine::Node& node, double k = 1.0);

}  // namespace app
