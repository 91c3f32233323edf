#include "engine/MixLevels.h"

#include <cmath>

namespace engine {

float softClip(float sample) {
    if (std::isnan(sample)) {
        return 0.0f;
    }
    const float size = std::fabs(sample);
    if (size <= kClipKnee) {
        return sample;
    }
    // tanh starts with slope 1 and rises to 1 (in float, reaches it): the bent part joins the
    // straight one without a kink and never passes the ceiling, infinity included.
    constexpr float kRange = kClipCeiling - kClipKnee;
    const float bent = kClipKnee + kRange * std::tanh((size - kClipKnee) / kRange);
    return std::copysign(bent, sample);
}

}  // namespace engine
