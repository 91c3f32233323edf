#pragma once

// What our own drawings of things are drawn with: the pen, a few path helpers and the palette,
// for the files that hold the drawings (OwnDrawings.cpp and the ones beside it) only. A drawing
// is a function of the pen that draws the thing in a box of about 100 x 100 units, in its own
// colours, each part filled and outlined.

#include <cairo.h>

#include <span>
#include <string_view>

#include "assets/src/Colour.h"
#include "assets/src/Paint.h"

namespace assetgen::own {

constexpr double kLine = 3.6;  // outline width in the 100-unit drawing box

// Colours and strokes for one drawing. The colours are the thing's own: the scene's light and
// toning come later, with the treatment every drawing of the catalogue gets (ThingArt.h).
struct Pen {
    cairo_t* cr;
    Colour ink = colours::kInk;

    static Colour c(Colour base) { return base; }

    // Fills the current path lit from the top left and outlines it in the scene's ink.
    void body(Colour base, double line = kLine) const {
        const PathBox box = pathBox(cr);
        Gradient shading = Gradient::linear(box.x0, box.y0, box.x1, box.y1);
        shading.stop(0.0, c(shade(base, 0.28))).stop(0.45, c(base)).stop(1.0, c(shade(base, -0.3)));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);  // an item's outlines end round, as in outline()
        fillOutlined(cr, shading, ink, line);
    }
    // As body(), for a path whose inner sub-paths are holes: a ring, a key's bow, a padlock's
    // shackle.
    void bodyWithHoles(Colour base, double line = kLine) const {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        body(base, line);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    void flat(Colour base) const {
        setColour(cr, c(base));
        cairo_fill(cr);
    }
    void outline(double line = kLine) const {
        if (line <= 0.0) {
            cairo_new_path(cr);
            return;
        }
        setColour(cr, ink);
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // A stroked line in a colour, with an ink edge under it.
    void rod(Colour base, double width) const {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, ink);
        cairo_set_line_width(cr, width + kLine * 1.4);
        cairo_stroke_preserve(cr);
        setColour(cr, c(base));
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    void inkLine(double width) const {
        setColour(cr, ink);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // A soft white glint on shiny things.
    void glint(double x, double y, double rx, double ry) const {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
        cairo_restore(cr);
        setColour(cr, withAlpha(c({1.0, 1.0, 1.0}), 0.55));
        cairo_fill(cr);
    }
};

inline void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0.0, 2.0 * kPi);
}

// A ring: a disc with a hole, filled and outlined.
inline void ringBody(const Pen& p, double x, double y, double outer, double inner, Colour colour, double line = kLine) {
    circle(p.cr, x, y, outer);
    circle(p.cr, x, y, inner);
    p.bodyWithHoles(colour, line);
}

inline void turn(cairo_t* cr, double degrees) {
    cairo_translate(cr, 50.0, 50.0);
    cairo_rotate(cr, degrees * kPi / 180.0);
    cairo_translate(cr, -50.0, -50.0);
}

constexpr Colour rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1.0}; }

constexpr Colour kBrass = rgb(214, 170, 70);
constexpr Colour kSilver = rgb(196, 200, 206);
constexpr Colour kSteel = rgb(120, 128, 140);
constexpr Colour kDarkWood = rgb(110, 66, 38);
constexpr Colour kWood = rgb(170, 112, 64);
constexpr Colour kRed = rgb(200, 40, 45);
constexpr Colour kCream = rgb(240, 230, 205);
constexpr Colour kBlack = rgb(40, 38, 44);
constexpr Colour kGlass = rgb(170, 215, 225);
constexpr Colour kGreen = rgb(60, 140, 70);
constexpr Colour kLeather = rgb(120, 70, 40);

using Drawer = void (*)(const Pen&);

struct OwnDrawing {
    std::string_view name;
    Drawer draw;
};

// The drawings of each file beside OwnDrawings.cpp, for drawOwn to look up.
std::span<const OwnDrawing> workshopDrawings();
std::span<const OwnDrawing> householdDrawings();

}  // namespace assetgen::own
