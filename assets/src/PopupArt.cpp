#include <string_view>

#include "assets/src/Canvas.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

// A sheet of paper on a wooden frame; the popup puts its title and buttons over it.
void writeBoard(const PackFolder& pack) {
    Canvas canvas(640, 480);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 4.0, 4.0, 632.0, 472.0, 36.0);
    fillGradientOutlined(cr, {0.55, 0.36, 0.20}, {0.38, 0.24, 0.12}, 4.0, 476.0, colours::kInk, 6.0);
    roundedRectPath(cr, 34.0, 34.0, 572.0, 412.0, 20.0);
    fillOutlined(cr, colours::kPaper, shade(colours::kPaper, -0.4), 3.0);
    setColour(cr, withAlpha({0.35, 0.55, 0.80}, 0.35));
    cairo_set_line_width(cr, 2.0);
    for (double y = 120.0; y < 430.0; y += 40.0) {
        cairo_move_to(cr, 60.0, y);
        cairo_line_to(cr, 580.0, y);
    }
    cairo_stroke(cr);
    canvas.save(pack.file("Hb_PopupBG.png"));
}

// A ribbon with the verdict written on it.
void writeTitleRibbon(const PackFolder& pack, std::string_view file, std::string_view title, Colour colour) {
    Canvas canvas(400, 120);
    cairo_t* cr = canvas.cr();
    cairo_move_to(cr, 4.0, 20.0);
    cairo_line_to(cr, 396.0, 20.0);
    cairo_line_to(cr, 372.0, 60.0);
    cairo_line_to(cr, 396.0, 100.0);
    cairo_line_to(cr, 4.0, 100.0);
    cairo_line_to(cr, 28.0, 60.0);
    cairo_close_path(cr);
    fillGradientOutlined(cr, shade(colour, 0.25), shade(colour, -0.25), 20.0, 100.0, shade(colour, -0.6), 5.0);
    TextStyle label;
    label.size = 50.0;
    label.fill = colours::kWhite;
    label.outline = shade(colour, -0.7);
    label.outlineWidth = 4.0;
    fittedText(cr, title, 200.0, 60.0, 320.0, label);
    canvas.save(pack.file(file));
}

}  // namespace

void writePopupArt(const PackFolder& pack) {
    writeBoard(pack);
    writeTitleRibbon(pack, "Hb_PopupCompete.png", "Case solved", colours::kGoGreen);
    writeTitleRibbon(pack, "Hb_PopupFail.png", "Time up", colours::kAlarmRed);
}

}  // namespace assetgen
