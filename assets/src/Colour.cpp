#include "assets/src/Colour.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Colour fromHsv(double hueDegrees, double saturation, double value, double alpha) {
    const double hue = std::fmod(std::fmod(hueDegrees, 360.0) + 360.0, 360.0) / 60.0;
    const double chroma = value * saturation;
    const double second = chroma * (1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0));
    const double base = value - chroma;
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    switch (static_cast<int>(hue)) {
    case 0: r = chroma; g = second; break;
    case 1: r = second; g = chroma; break;
    case 2: g = chroma; b = second; break;
    case 3: g = second; b = chroma; break;
    case 4: r = second; b = chroma; break;
    default: r = chroma; b = second; break;
    }
    return {r + base, g + base, b + base, alpha};
}

Colour mix(Colour from, Colour to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Colour shade(Colour colour, double t) {
    const Colour target = t >= 0.0 ? colours::kWhite : colours::kBlack;
    Colour shaded = mix(colour, target, std::clamp(std::fabs(t), 0.0, 1.0));
    shaded.a = colour.a;
    return shaded;
}

Colour withAlpha(Colour colour, double alpha) {
    colour.a = alpha;
    return colour;
}

}  // namespace assetgen
