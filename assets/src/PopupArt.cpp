/*
 * Draws the pictures for the popup that ends a case: the board behind it and two ribbons, one for
 * success and one for failure. Both ribbons come from the same routine and differ only in file
 * name, words and colour, so a change to the shape reaches both.
 */
#include <string_view>

#include "assets/src/Canvas.h"
#include "assets/src/Paint.h"
#include "assets/src/PaperArt.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

// The open case file the popup lies on.
void writeBoard(const PackFolder& pack) { paintPopupBoard({}, pack.density())->save(pack.file("Hb_PopupBG.png")); }

// A ribbon with the verdict on it.
void writeTitleRibbon(const PackFolder& pack, std::string_view file, std::string_view title, Colour colour) {
    Canvas canvas(400, 120, pack.density());
    cairo_t* cr = canvas.cr();
    for (const double side : {0.0, 1.0}) {
        const double x = side == 0.0 ? 4.0 : 336.0;
        closedPath(
            cr, {{x, 36.0}, {x + 60.0, 36.0}, {x + 60.0, 104.0}, {x, 104.0}, {x + (side == 0.0 ? 18.0 : 42.0), 70.0}});
        fillGradientOutlined(cr, shade(colour, -0.2), shade(colour, -0.45), 36.0, 104.0, colours::kInk, 3.5);
    }
    // The main band is painted after the tails so that it lies over them and they seem to come
    // from behind it.
    closedPath(cr, {{34.0, 16.0}, {366.0, 16.0}, {366.0, 92.0}, {34.0, 92.0}});
    fillGradientOutlined(cr, shade(colour, 0.25), shade(colour, -0.2), 16.0, 92.0, colours::kInk, 4.0);
    // The two gold lines run 8 points inside the band's top and bottom edges and share one stroke.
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
    // The point (200, 54) is the middle of the band, and the 300-point limit is narrower than its
    // 332 points, which leaves a margin at both ends.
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
