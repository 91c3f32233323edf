/*
 * Colour arithmetic for the drawing code: making colours from a hue, blending them, and measuring
 * how light they are or how far apart. Blending works directly on the stored sRGB components,
 * while both measures go through toLab, which first undoes the sRGB curve and leaves alpha out.
 * Nothing here keeps state.
 */
#include "assets/src/Colour.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Colour fromHsv(double hueDegrees, double saturation, double value, double alpha) {
    // fmod keeps the sign of its input, hence the added turn and the second fmod: -30 becomes 330,
    // then 5.5 in sixths of the circle.
    const double hue = std::fmod(std::fmod(hueDegrees, 360.0) + 360.0, 360.0) / 60.0;
    const double chroma = value * saturation;
    // The middle component rises and falls across each pair of sixths: at hue 5.5 it is half the
    // chroma, so -30 degrees at full saturation and value gives red 1, green 0, blue 0.5.
    const double second = chroma * (1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0));
    const double base = value - chroma;
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = chroma;
            g = second;
            break;
        case 1:
            r = second;
            g = chroma;
            break;
        case 2:
            g = chroma;
            b = second;
            break;
        case 3:
            g = second;
            b = chroma;
            break;
        case 4:
            r = second;
            b = chroma;
            break;
        default:
            r = chroma;
            b = second;
            break;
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
    // mix has also pulled alpha towards the target's 1, so the caller's alpha is put back.
    shaded.a = colour.a;
    return shaded;
}

Colour withAlpha(Colour colour, double alpha) {
    colour.a = alpha;
    return colour;
}

namespace {

struct Lab {
    double l;
    double a;
    double b;
};

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The straight piece replaces the cube root near black, where its slope grows without bound; both
// give 6/29 where they meet.
double labCurve(double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; }

// sRGB to CIE L*a*b* under the D65 white.
Lab toLab(Colour colour) {
    const double r = linear(colour.r);
    const double g = linear(colour.g);
    const double b = linear(colour.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    return {116.0 * labCurve(y) - 16.0, 500.0 * (labCurve(x) - labCurve(y)), 200.0 * (labCurve(y) - labCurve(z))};
}

}  // namespace

double lightness(Colour colour) { return toLab(colour).l; }

double deltaE(Colour a, Colour b) {
    const Lab p = toLab(a);
    const Lab q = toLab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

}  // namespace assetgen
