#include <numbers>
#include <string>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

void writeTitle(const PackFolder& pack) {
    Canvas canvas(560, 220);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 6.0, 20.0, 548.0, 180.0, 40.0);
    fillGradientOutlined(cr, {0.20, 0.16, 0.30}, {0.10, 0.08, 0.16}, 20.0, 200.0, colours::kGold, 6.0);
    TextStyle title;
    title.size = 104.0;
    title.fill = colours::kGold;
    title.outline = colours::kInk;
    title.outlineWidth = 8.0;
    fittedText(cr, "Casebook", 280.0, 110.0, 500.0, title);
    canvas.save(pack.file("MainTitle.png"));
}

// Three tiles that each look different: a circle, a triangle and a star.
void writeMoreIcon(const PackFolder& pack, int number) {
    Canvas canvas(120, 120);
    cairo_t* cr = canvas.cr();
    const Colour tile = fromHsv(200.0 + number * 70.0, 0.6, 0.85);
    roundedRectPath(cr, 4.0, 4.0, 112.0, 112.0, 24.0);
    fillGradientOutlined(cr, shade(tile, 0.2), shade(tile, -0.2), 4.0, 116.0, shade(tile, -0.6), 4.0);
    switch (number) {
    case 1: cairo_arc(cr, 60.0, 56.0, 32.0, 0.0, 2.0 * kPi); break;
    case 2: polygonPath(cr, 60.0, 62.0, 38.0, 3); break;
    default: starPath(cr, 60.0, 60.0, 40.0, 17.0, 5); break;
    }
    fillOutlined(cr, colours::kWhite, shade(tile, -0.6), 3.0);
    TextStyle label;
    label.size = 30.0;
    label.fill = shade(tile, -0.6);
    centredText(cr, std::to_string(number), 60.0, 60.0, label);
    canvas.save(pack.file(numbered("MoreIcon", number, ".png")));
}

// Shown at a fifth of its size, so it is drawn big and bold.
void writeMoreLabel(const PackFolder& pack) {
    Canvas canvas(600, 120);
    TextStyle caption;
    caption.size = 96.0;
    caption.fill = colours::kWhite;
    caption.outline = colours::kInk;
    caption.outlineWidth = 8.0;
    fittedText(canvas.cr(), "More apps", 300.0, 60.0, 580.0, caption);
    canvas.save(pack.file("MainMoreLabel.png"));
}

}  // namespace

void writeMenuArt(const PackFolder& pack) {
    writeTitle(pack);
    for (int number = 1; number <= kMoreIconCount; ++number) {
        writeMoreIcon(pack, number);
    }
    writeMoreLabel(pack);
}

}  // namespace assetgen
