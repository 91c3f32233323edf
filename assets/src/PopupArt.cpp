#include <string_view>

#include "assets/src/Canvas.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

// An open case file: a manila folder with a typed sheet clipped in; the popup lays its title
// ribbon across the top and its buttons over the sheet.
void writeBoard(const PackFolder& pack) {
    Canvas canvas(640, 480);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 14.0, 18.0, 620.0, 456.0, 26.0);
    setColour(cr, withAlpha(colours::kBlack, 0.35));
    cairo_fill(cr);
    roundedRectPath(cr, 6.0, 6.0, 620.0, 456.0, 26.0);
    fillGradientOutlined(cr, shade(colours::kManila, 0.1), shade(colours::kManila, -0.18), 6.0, 462.0, colours::kInk,
                         5.0);
    cairo_save(cr);
    cairo_translate(cr, 316.0, 250.0);
    cairo_rotate(cr, -0.015);
    roundedRectPath(cr, -262.0, -196.0, 524.0, 388.0, 6.0);
    fillGradientOutlined(cr, colours::kPaper, shade(colours::kPaper, -0.07), -196.0, 192.0, colours::kInk, 3.0);
    setColour(cr, withAlpha({0.35, 0.55, 0.85}, 0.3));
    cairo_set_line_width(cr, 2.0);
    for (double y = -120.0; y < 180.0; y += 34.0) {
        cairo_move_to(cr, -240.0, y);
        cairo_line_to(cr, 240.0, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The paper clip.
    roundedRectPath(cr, 520.0, 20.0, 30.0, 90.0, 15.0);
    roundedRectPath(cr, 527.0, 32.0, 16.0, 64.0, 8.0);
    setColour(cr, {0.62, 0.64, 0.70});
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    TextStyle small;
    small.size = 18.0;
    small.fill = withAlpha(colours::kInk, 0.6);
    centredText(cr, "CASE FILE", 110.0, 440.0, small);
    cairo_arc(cr, 584.0, 430.0, 10.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, colours::kAlarmRed, colours::kInk, 2.0);
    canvas.save(pack.file("Hb_PopupBG.png"));
}

// A ribbon with the verdict on it.
void writeTitleRibbon(const PackFolder& pack, std::string_view file, std::string_view title, Colour colour) {
    Canvas canvas(400, 120);
    cairo_t* cr = canvas.cr();
    for (const double side : {0.0, 1.0}) {
        const double x = side == 0.0 ? 4.0 : 336.0;
        closedPath(
            cr, {{x, 36.0}, {x + 60.0, 36.0}, {x + 60.0, 104.0}, {x, 104.0}, {x + (side == 0.0 ? 18.0 : 42.0), 70.0}});
        fillGradientOutlined(cr, shade(colour, -0.2), shade(colour, -0.45), 36.0, 104.0, colours::kInk, 3.5);
    }
    closedPath(cr, {{34.0, 16.0}, {366.0, 16.0}, {366.0, 92.0}, {34.0, 92.0}});
    fillGradientOutlined(cr, shade(colour, 0.25), shade(colour, -0.2), 16.0, 92.0, colours::kInk, 4.0);
    cairo_move_to(cr, 40.0, 24.0);
    cairo_line_to(cr, 360.0, 24.0);
    cairo_move_to(cr, 40.0, 84.0);
    cairo_line_to(cr, 360.0, 84.0);
    setColour(cr, withAlpha(colours::kGold, 0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    TextStyle label;
    label.size = 46.0;
    label.fill = colours::kPaper;
    label.outline = colours::kInk;
    label.outlineWidth = 5.0;
    fittedText(cr, title, 200.0, 54.0, 300.0, label);
    canvas.save(pack.file(file));
}

}  // namespace

void writePopupArt(const PackFolder& pack) {
    writeBoard(pack);
    writeTitleRibbon(pack, "Hb_PopupCompete.png", "CASE SOLVED", {0.20, 0.55, 0.28});
    // Shown both when the wrong suspect was chosen and when the time ran out.
    writeTitleRibbon(pack, "Hb_PopupFail.png", "TRY AGAIN", colours::kAlarmRed);
}

}  // namespace assetgen
