/*
 * Paints the line-up's background in layers from back to front: wall, height marks, floor, lights,
 * the optional heading plate and a vignette over them all. Leaving the heading out skips its own
 * drawing calls and no others.
 */
#include "assets/src/LineupBackdrop.h"

#include <string>

#include "assets/src/Paint.h"

namespace assetgen {

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

}  // namespace

// A wall with height marks, a spot lit for each suspect, the floor they stand on, the heading.
std::unique_ptr<Canvas> paintLineupBackdrop(LineupBackdropParts parts, int scale) {
    auto canvas = std::make_unique<Canvas>(kScreenWidth, kScreenHeight, scale);
    cairo_t* cr = canvas->cr();
    paintVerticalGradient(cr, kScreenHeight, {0.26, 0.26, 0.32}, {0.16, 0.16, 0.20});
    TextStyle mark;
    mark.size = 18.0;
    mark.fill = withAlpha(colours::kPaper, 0.8);
    // The lines climb 46 pixels a step, from y = 580 to 580 - 11 * 46 = 74. Even steps get the
    // bolder line and a number at both edges: step 0 reads 100, step 2 reads 120, step 10 reads
    // 200.
    for (int step = 0; step < 12; ++step) {
        const double y = 580.0 - step * 46.0;
        cairo_move_to(cr, 0.0, y);
        cairo_line_to(cr, kScreenWidth, y);
        setColour(cr, withAlpha(colours::kPaper, step % 2 == 0 ? 0.45 : 0.18));
        cairo_set_line_width(cr, step % 2 == 0 ? 3.0 : 1.5);
        cairo_stroke(cr);
        if (step % 2 == 0) {
            centredText(cr, std::to_string(step * 10 + 100), 36.0, y - 12.0, mark);
            centredText(cr, std::to_string(step * 10 + 100), 988.0, y - 12.0, mark);
        }
    }
    // The floor starts 4 pixels under the lowest mark, at 580, so its outline stays clear of that
    // line.
    cairo_rectangle(cr, 0.0, 584.0, kScreenWidth, kScreenHeight - 584.0);
    fillGradientOutlined(cr, {0.22, 0.20, 0.22}, {0.10, 0.09, 0.10}, 584.0, kScreenHeight, colours::kInk, 3.0);
    // Drawn after the floor, which would otherwise cover the ellipse of light at y = 600.
    for (const double x : {237.0, 781.0}) {
        paintSoftSpot(cr, x, 340.0, 300.0, withAlpha({1.0, 0.92, 0.7}, 0.30));
        ellipsePath(cr, x, 600.0, 140.0, 22.0);
        setColour(cr, withAlpha({1.0, 0.92, 0.7}, 0.18));
        cairo_fill(cr);
    }
    if (parts.heading) {
        const HeadingPlate& plate = kHeadingPlate;
        roundedRectPath(cr, plate.left, plate.top, plate.width, plate.height, 10.0);
        fillOutlined(cr, {0.14, 0.13, 0.16}, colours::kGold, plate.outline);
        TextStyle heading;
        heading.size = 36.0;
        heading.fill = colours::kGold;
        centredText(cr, "WHO DID IT?", plate.left + plate.width / 2.0, plate.top + plate.height / 2.0, heading);
    }
    paintVignette(cr, 0.45);
    return canvas;
}

}  // namespace assetgen
