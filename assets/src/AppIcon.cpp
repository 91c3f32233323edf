#include <string>

#include "app/WindowIcon.h"
#include "assets/src/Canvas.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

// Below this side the icon drops its thin gold frame and draws the magnifier larger and bolder:
// the frame's 12-unit line is a pixel and a half at 64 px and under half a pixel at 16 px, where
// it blurs into the plaque, and so does a lens the size of the big icon's.
constexpr int kSimpleBelow = 96;

// The magnifier in 512-unit icon space: lens centre and radius, handle from its inner end to
// its outer end, and the widths of the lines.
struct Magnifier {
    double lensCentre;
    double lensRadius;
    double rimWidth;
    double rimOutline;
    double handleFrom;
    double handleTo;
    double handleWidth;
    double handleOutline;
    double glassAlpha;
};

constexpr Magnifier kDetailed{224.0, 112.0, 22.0, 36.0, 300.0, 400.0, 40.0, 64.0, 0.35};
constexpr Magnifier kBold{210.0, 140.0, 52.0, 76.0, 320.0, 430.0, 84.0, 112.0, 0.5};

// The installed game's icon at one size: the menu title's gold magnifier over a dark plaque,
// drawn on a 512-unit square and scaled, with the whole square filled so that launchers that
// cut their own shape out of it lose nothing that matters.
void drawIcon(Canvas& canvas, int side) {
    const bool simple = side < kSimpleBelow;
    const Magnifier& m = simple ? kBold : kDetailed;
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, side / 512.0, side / 512.0);
    roundedRectPath(cr, 0.0, 0.0, 512.0, 512.0, simple ? 64.0 : 96.0);
    fillGradientOutlined(cr, {0.24, 0.16, 0.12}, {0.12, 0.08, 0.07}, 0.0, 512.0, colours::kInk, 0.0);
    if (!simple) {
        roundedRectPath(cr, 40.0, 40.0, 432.0, 432.0, 64.0);
        setColour(cr, colours::kGold);
        cairo_set_line_width(cr, 12.0);
        cairo_stroke(cr);
    }
    // The handle, then the lens over it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, m.handleFrom, m.handleFrom);
    cairo_line_to(cr, m.handleTo, m.handleTo);
    setColour(cr, colours::kInk);
    cairo_set_line_width(cr, m.handleOutline);
    cairo_stroke(cr);
    cairo_move_to(cr, m.handleFrom, m.handleFrom);
    cairo_line_to(cr, m.handleTo, m.handleTo);
    setColour(cr, {0.45, 0.25, 0.12});
    cairo_set_line_width(cr, m.handleWidth);
    cairo_stroke(cr);
    cairo_arc(cr, m.lensCentre, m.lensCentre, m.lensRadius, 0.0, 2.0 * kPi);
    fillOutlined(cr, withAlpha({0.75, 0.88, 1.0}, m.glassAlpha), colours::kInk, m.rimOutline);
    cairo_arc(cr, m.lensCentre, m.lensCentre, m.lensRadius, 0.0, 2.0 * kPi);
    setColour(cr, colours::kGold);
    cairo_set_line_width(cr, m.rimWidth);
    cairo_stroke(cr);
}

void writeIcon(const PackFolder& folder, int side, const std::string& name) {
    Canvas canvas(side, side, folder.density());
    drawIcon(canvas, side);
    canvas.save(folder.file(name));
}

}  // namespace

void writeAppIcons(const PackFolder& folder) {
    // The desktop's usual icon sizes, and 192 for the web app's manifest.
    for (const int side : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
        writeIcon(folder, side, "icon-" + std::to_string(side) + ".png");
    }
}

void writeWindowIcon(const PackFolder& pack) { writeIcon(pack, app::kWindowIconSide, app::kWindowIconFile); }

}  // namespace assetgen
