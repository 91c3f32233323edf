#include <cmath>
#include <string>

#include "assets/src/Canvas.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

// The installed game's icon at one size: the menu title's gold magnifier over a dark plaque,
// drawn on a 512-unit square and scaled, with the whole square filled so that launchers that
// cut their own shape out of it lose nothing that matters.
void writeIcon(const PackFolder& folder, int side) {
    Canvas canvas(side, side);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, side / 512.0, side / 512.0);
    roundedRectPath(cr, 0.0, 0.0, 512.0, 512.0, 96.0);
    fillGradientOutlined(cr, {0.24, 0.16, 0.12}, {0.12, 0.08, 0.07}, 0.0, 512.0, colours::kInk, 0.0);
    roundedRectPath(cr, 40.0, 40.0, 432.0, 432.0, 64.0);
    setColour(cr, colours::kGold);
    cairo_set_line_width(cr, 12.0);
    cairo_stroke(cr);
    // The handle, then the lens over it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 300.0, 300.0);
    cairo_line_to(cr, 400.0, 400.0);
    setColour(cr, colours::kInk);
    cairo_set_line_width(cr, 64.0);
    cairo_stroke(cr);
    cairo_move_to(cr, 300.0, 300.0);
    cairo_line_to(cr, 400.0, 400.0);
    setColour(cr, {0.45, 0.25, 0.12});
    cairo_set_line_width(cr, 40.0);
    cairo_stroke(cr);
    cairo_arc(cr, 224.0, 224.0, 112.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, withAlpha({0.75, 0.88, 1.0}, 0.35), colours::kInk, 36.0);
    cairo_arc(cr, 224.0, 224.0, 112.0, 0.0, 2.0 * kPi);
    setColour(cr, colours::kGold);
    cairo_set_line_width(cr, 22.0);
    cairo_stroke(cr);
    canvas.save(folder.file("icon-" + std::to_string(side) + ".png"));
}

}  // namespace

void writeAppIcons(const PackFolder& folder) {
    for (const int side : {192, 512}) {
        writeIcon(folder, side);
    }
}

}  // namespace assetgen
