#pragma once

#include <cairo.h>

#include <initializer_list>
#include <numbers>
#include <string_view>
#include <utility>

#include "assets/src/Colour.h"

namespace assetgen {

// Angles are in radians, as cairo takes them; with y pointing down, a growing angle turns
// clockwise on the picture.
inline constexpr double kPi = std::numbers::pi;

class Lettering;

// While one of these lives, the text helpers below draw in its faces. There is one for the
// whole run; drawing text without one throws std::logic_error.
class LetteringInUse {
public:
    explicit LetteringInUse(const Lettering& lettering);
    ~LetteringInUse();
    LetteringInUse(const LetteringInUse&) = delete;
    LetteringInUse& operator=(const LetteringInUse&) = delete;
};

// Owns one cairo gradient and destroys it when it goes; move-only, since it holds the
// pattern's one reference. cairo_set_source(cr, gradient.get()) takes a reference of its own,
// so a gradient may go while it is still the context's source.
class Gradient {
public:
    // Runs from (x0, y0) to (x1, y1).
    static Gradient linear(double x0, double y0, double x1, double y1);
    // Runs from the circle of radius r0 round (cx0, cy0) out to the one of radius r1 round (cx1, cy1).
    static Gradient radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1);

    ~Gradient();
    Gradient(Gradient&& other) noexcept;
    Gradient& operator=(Gradient&& other) noexcept;
    Gradient(const Gradient&) = delete;
    Gradient& operator=(const Gradient&) = delete;

    // Adds `colour` at `offset`, 0 at the start and 1 at the end.
    Gradient& stop(double offset, Colour colour);

    cairo_pattern_t* get() const { return pattern_; }

private:
    explicit Gradient(cairo_pattern_t* pattern) : pattern_(pattern) {}

    cairo_pattern_t* pattern_;
};

// Small drawing helpers shared by every picture writer. The *Path functions only build the
// current path; the fill and stroke functions consume it.

void setColour(cairo_t* cr, Colour colour);

void roundedRectPath(cairo_t* cr, double x, double y, double width, double height, double radius);

// A regular polygon with one corner pointing `rotation` radians clockwise from straight up.
void polygonPath(cairo_t* cr, double cx, double cy, double radius, int corners, double rotation = 0.0);

// An ellipse centred on (cx, cy) with radii rx and ry, as a new sub-path.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// A closed polygon through the points, as a new sub-path.
void closedPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);

// A star with `points` tips, the first pointing straight up.
void starPath(cairo_t* cr, double cx, double cy, double outerRadius, double innerRadius, int points);

// The smallest box holding the current path, in user space: (x0, y0) its top left corner,
// (x1, y1) its bottom right.
struct PathBox {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};
PathBox pathBox(cairo_t* cr);

// Fills the current path and strokes its outline on top with round joins, then clears the
// path. A lineWidth of 0 draws no outline. The line cap is the caller's: it is left as it is.
void fillOutlined(cairo_t* cr, Colour fill, Colour outline, double lineWidth);

// As above with a gradient fill: how solid things are drawn, lit by a gradient laid across
// the path's box (pathBox) from its lit side to its shaded one.
void fillOutlined(cairo_t* cr, const Gradient& fill, Colour outline, double lineWidth);

// As fillOutlined, with the fill running from `top` at y0 to `bottom` at y1.
void fillGradientOutlined(cairo_t* cr, Colour top, Colour bottom, double y0, double y1, Colour outline,
                          double lineWidth);

// Paints the whole picture with a vertical gradient.
void paintVerticalGradient(cairo_t* cr, double height, Colour top, Colour bottom);

// A soft shadow under a rounded rectangle, cast a little down and to the right.
void paintSoftShadow(cairo_t* cr, double x, double y, double width, double height, double radius);

// A soft round spot: `centre` colour in the middle fading to fully transparent at `radius`.
void paintSoftSpot(cairo_t* cr, double cx, double cy, double radius, Colour centre);

// Darkens a 1024 x 768 window picture towards its corners, to black of opacity `strength` at
// the far corners, leaving the middle as it is.
void paintVignette(cairo_t* cr, double strength);

struct TextStyle {
    double size = 24.0;
    Colour fill = colours::kWhite;
    Colour outline = colours::kInk;
    double outlineWidth = 0.0;  // 0 draws no outline
    bool bold = true;           // the emboldened face, else the regular one
};

// Width of the text's ink box in that style.
double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style);

// Height of the text's ink box in that style.
double textHeight(cairo_t* cr, std::string_view text, const TextStyle& style);

// Draws the text with its ink box centred on (cx, cy).
void centredText(cairo_t* cr, std::string_view text, double cx, double cy, TextStyle style);

// As centredText, shrinking the size until the text is at most maxWidth wide.
void fittedText(cairo_t* cr, std::string_view text, double cx, double cy, double maxWidth, TextStyle style);

}  // namespace assetgen
