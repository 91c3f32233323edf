/*
 * Builds shapes on a cairo context and paints them with flat colours, gradients and text. The path
 * builders append a closed sub-path to the context's current path, and the fill and stroke calls
 * then use it up. Text takes its faces from a file-wide pointer that LetteringInUse sets, so one
 * must be alive before text is measured or drawn; fittedText measures first and hands the adjusted
 * style to centredText.
 */
#include "assets/src/Paint.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "assets/src/Lettering.h"

namespace assetgen {

namespace {

// Not owned: the Lettering must outlive the LetteringInUse that points here. The destructor resets
// this to null whatever it held before, so two of them must not overlap.
const Lettering* gLettering = nullptr;

void selectFont(cairo_t* cr, const TextStyle& style) {
    if (gLettering == nullptr) {
        throw std::logic_error("text drawn with no lettering in use");
    }
    cairo_set_font_face(cr, style.bold ? gLettering->bold() : gLettering->regular());
    cairo_set_font_size(cr, style.size);
}

// Expects the path that cairo_fill_preserve kept, and leaves the context with an empty path in
// both branches.
void strokeOutline(cairo_t* cr, Colour outline, double lineWidth) {
    if (lineWidth > 0.0) {
        setColour(cr, outline);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        // Without this, the shape just filled would stay in the path and be painted again with the
        // next one.
        cairo_new_path(cr);
    }
}

}  // namespace

LetteringInUse::LetteringInUse(const Lettering& lettering) { gLettering = &lettering; }

LetteringInUse::~LetteringInUse() { gLettering = nullptr; }

Gradient Gradient::linear(double x0, double y0, double x1, double y1) {
    return Gradient(cairo_pattern_create_linear(x0, y0, x1, y1));
}

Gradient Gradient::radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1) {
    return Gradient(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
}

Gradient::~Gradient() {
    cairo_pattern_destroy(pattern_);  // a moved-from one holds null, which cairo ignores
}

Gradient::Gradient(Gradient&& other) noexcept : pattern_(std::exchange(other.pattern_, nullptr)) {}

Gradient& Gradient::operator=(Gradient&& other) noexcept {
    // On self-assignment the lines below would destroy the pattern and then keep a pointer to it.
    if (this != &other) {
        cairo_pattern_destroy(pattern_);
        pattern_ = std::exchange(other.pattern_, nullptr);
    }
    return *this;
}

Gradient& Gradient::stop(double offset, Colour colour) {
    cairo_pattern_add_color_stop_rgba(pattern_, offset, colour.r, colour.g, colour.b, colour.a);
    return *this;
}

void setColour(cairo_t* cr, Colour colour) { cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a); }

void roundedRectPath(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Corners can't take more than half the shorter side: a 16 x 64 box asked for radius 10 gets
    // 8, which makes its short ends half circles.
    const double r = std::fmin(radius, std::fmin(width, height) / 2.0);
    // Starts afresh, so the first arc isn't joined by a line to an earlier point and several boxes
    // can share one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - r, y + r, r, -kPi / 2.0, 0.0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0.0, kPi / 2.0);
    cairo_arc(cr, x + r, y + height - r, r, kPi / 2.0, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3.0 * kPi / 2.0);
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double radius, int corners, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < corners; ++i) {
        // Measured clockwise from straight up, hence sin for x and minus cos for y. With 4 corners
        // and no rotation, i = 1 gives a quarter turn and the point (cx + radius, cy).
        const double angle = rotation + 2.0 * kPi * i / corners;
        cairo_line_to(cr, cx + radius * std::sin(angle), cy - radius * std::cos(angle));
    }
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    // The path outlives the restore but the scaling doesn't, so a later stroke has an even width
    // instead of one stretched by rx and ry. Neither radius may be 0, since cairo rejects a scale
    // it can't invert.
    cairo_restore(cr);
}

void closedPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    cairo_new_sub_path(cr);
    for (const auto& [x, y] : points) {
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outerRadius, double innerRadius, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, half a tip's spacing apart: 5 points make 10 corners, 36
        // degrees from one to the next, even ones on the outer radius.
        const double radius = i % 2 == 0 ? outerRadius : innerRadius;
        const double angle = kPi * i / points;
        cairo_line_to(cr, cx + radius * std::sin(angle), cy - radius * std::cos(angle));
    }
    cairo_close_path(cr);
}

PathBox pathBox(cairo_t* cr) {
    PathBox box;
    // Covers the bare path without any stroke width; an empty path gives all zeros.
    cairo_path_extents(cr, &box.x0, &box.y0, &box.x1, &box.y1);
    return box;
}

void fillOutlined(cairo_t* cr, Colour fill, Colour outline, double lineWidth) {
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    strokeOutline(cr, outline, lineWidth);
}

void fillOutlined(cairo_t* cr, const Gradient& fill, Colour outline, double lineWidth) {
    cairo_set_source(cr, fill.get());
    cairo_fill_preserve(cr);
    strokeOutline(cr, outline, lineWidth);
}

void fillGradientOutlined(cairo_t* cr, Colour top, Colour bottom, double y0, double y1, Colour outline,
                          double lineWidth) {
    Gradient gradient = Gradient::linear(0.0, y0, 0.0, y1);
    gradient.stop(0.0, top).stop(1.0, bottom);
    fillOutlined(cr, gradient, outline, lineWidth);
}

void paintVerticalGradient(cairo_t* cr, double height, Colour top, Colour bottom) {
    Gradient gradient = Gradient::linear(0.0, 0.0, 0.0, height);
    gradient.stop(0.0, top).stop(1.0, bottom);
    cairo_set_source(cr, gradient.get());
    // Fills the whole clip, not just `height`: cairo extends a gradient's end colours, so rows
    // further down are plain `bottom`.
    cairo_paint(cr);
}

void paintSoftShadow(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // The layers overlap, which gives the soft rim: the outermost band gets one coat of 0.09,
    // while the middle gets four, about 0.31 in all (1 - 0.91^4).
    for (int layer = 0; layer < 4; ++layer) {
        const double grow = layer * 2.0;
        roundedRectPath(cr, x - grow + 4.0, y - grow + 6.0, width + 2.0 * grow, height + 2.0 * grow, radius + grow);
        setColour(cr, withAlpha(colours::kBlack, 0.09));
        cairo_fill(cr);
    }
}

void paintSoftSpot(cairo_t* cr, double cx, double cy, double radius, Colour centre) {
    Gradient spot = Gradient::radial(cx, cy, 0.0, cx, cy, radius);
    spot.stop(0.0, centre).stop(0.5, withAlpha(centre, centre.a * 0.45)).stop(1.0, withAlpha(centre, 0.0));
    cairo_set_source(cr, spot.get());
    // The path must be empty on entry, as cairo_arc would draw a line from a current point to its
    // start.
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * kPi);
    cairo_fill(cr);
}

void paintVignette(cairo_t* cr, double strength) {
    // Centred on the 1024 x 768 picture. Nothing darkens within 260 of the centre; a corner is 640
    // away and so gets (640 - 260) / 460, about 0.83, of `strength`.
    Gradient dark = Gradient::radial(512.0, 384.0, 260.0, 512.0, 384.0, 720.0);
    dark.stop(0.0, {0.0, 0.0, 0.0, 0.0}).stop(1.0, {0.0, 0.0, 0.0, strength});
    cairo_set_source(cr, dark.get());
    cairo_paint(cr);
}

void centredText(cairo_t* cr, std::string_view text, double cx, double cy, TextStyle style) {
    // Copied because a string_view needn't end in the null character that cairo's text calls rely
    // on.
    const std::string utf8(text);
    selectFont(cr, style);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_new_path(cr);
    // The bearing is the gap from the pen to the ink. With x_bearing 2 and width 40 the pen starts
    // at cx - 22, so the ink runs from cx - 20 to cx + 20.
    cairo_move_to(cr, cx - (extents.x_bearing + extents.width / 2.0), cy - (extents.y_bearing + extents.height / 2.0));
    cairo_text_path(cr, utf8.c_str());
    // Outline first, fill on top, so the outline only thickens the letters outward.
    if (style.outlineWidth > 0.0) {
        setColour(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, style.fill);
    cairo_fill(cr);
}

namespace {

cairo_text_extents_t textExtents(cairo_t* cr, std::string_view text, const TextStyle& style) {
    const std::string utf8(text);
    // Keeps measuring free of side effects: the caller's font face and size come back on restore.
    cairo_save(cr);
    selectFont(cr, style);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_restore(cr);
    return extents;
}

}  // namespace

double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style) {
    return textExtents(cr, text, style).width;
}

double textHeight(cairo_t* cr, std::string_view text, const TextStyle& style) {
    return textExtents(cr, text, style).height;
}

void fittedText(cairo_t* cr, std::string_view text, double cx, double cy, double maxWidth, TextStyle style) {
    // Half the outline sticks out on each side of the ink, so its full width is added once.
    const double inkWidth = textWidth(cr, text, style) + style.outlineWidth;
    if (inkWidth > maxWidth && inkWidth > 0.0) {
        // Text that fits keeps its size and is not enlarged. Without an outline, ink 400 wide at
        // size 30 with maxWidth 300 is drawn at 22.5.
        style.size *= maxWidth / inkWidth;
    }
    centredText(cr, text, cx, cy, style);
}

}  // namespace assetgen
