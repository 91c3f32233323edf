#pragma once

namespace assetgen {

// A straight (not premultiplied) colour, every component 0..1.
struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

// Hue in degrees (any value, wrapped into 0..360), saturation and value 0..1.
Colour fromHsv(double hueDegrees, double saturation, double value, double alpha = 1.0);

// t = 0 gives `from`, t = 1 gives `to`; alpha is blended too.
Colour mix(Colour from, Colour to, double t);

// Towards white (t > 0) or black (t < 0), alpha kept.
Colour shade(Colour colour, double t);

Colour withAlpha(Colour colour, double alpha);

// CIE L* (0 black .. 100 white) of an sRGB colour.
double lightness(Colour colour);

// The CIE 1976 colour difference between two sRGB colours (alpha ignored): about 2 is the
// smallest difference an eye can tell, 10 is plain to see, 50 is another colour altogether.
double deltaE(Colour a, Colour b);

namespace colours {
inline constexpr Colour kWhite{1.0, 1.0, 1.0};
inline constexpr Colour kBlack{0.0, 0.0, 0.0};
inline constexpr Colour kInk{0.10, 0.09, 0.12};
inline constexpr Colour kPaper{0.96, 0.93, 0.84};
inline constexpr Colour kManila{0.91, 0.78, 0.52};
inline constexpr Colour kGold{0.98, 0.80, 0.22};
inline constexpr Colour kAlarmRed{0.85, 0.18, 0.16};
inline constexpr Colour kGoGreen{0.22, 0.68, 0.30};
inline constexpr Colour kPoliceBlue{0.12, 0.20, 0.45};
}  // namespace colours

}  // namespace assetgen
