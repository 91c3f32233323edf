/*
 * Draws the main menu's artwork with cairo and writes it out as PNG files. writeMenuArt runs the
 * title, then the numbered icons, then the caption; each gets its own Canvas at the pack's density
 * and is saved once its last layer is painted. Nothing is shared between the pictures, so their
 * order is free, but within a picture later shapes cover earlier ones.
 */
#include <cmath>
#include <string>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

// The menu's title: the game's name in gold on a dark plaque with brass screws, a magnifier
// leaning on its corner.
void writeTitle(const PackFolder& pack) {
    Canvas canvas(560, 220, pack.density());
    cairo_t* cr = canvas.cr();
    // The shadow is the plaque's own shape moved 6 right and 8 down, and has to be painted before
    // it.
    roundedRectPath(cr, 12.0, 30.0, 540.0, 172.0, 28.0);
    setColour(cr, withAlpha(colours::kBlack, 0.35));
    cairo_fill(cr);
    roundedRectPath(cr, 6.0, 22.0, 540.0, 172.0, 28.0);
    fillGradientOutlined(cr, {0.24, 0.16, 0.12}, {0.12, 0.08, 0.07}, 22.0, 194.0, colours::kInk, 5.0);
    // The gold line sits 12 units inside the plaque on every side: 6 + 12 = 18 across, and 540 -
    // 24 = 516 wide.
    roundedRectPath(cr, 18.0, 34.0, 516.0, 148.0, 20.0);
    setColour(cr, colours::kGold);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    for (const auto& [x, y] : {std::pair{34.0, 50.0}, {518.0, 50.0}, {34.0, 166.0}, {518.0, 166.0}}) {
        cairo_arc(cr, x, y, 6.0, 0.0, 2.0 * kPi);
        fillOutlined(cr, shade(colours::kGold, -0.1), colours::kInk, 1.5);
    }
    // The lettering's shadow uses the plaque's offset, 262 - 256 = 6 and 114 - 106 = 8. Keep size
    // and width limit equal in both calls, or the two words stop lining up.
    TextStyle shadow;
    shadow.size = 96.0;
    shadow.fill = withAlpha(colours::kBlack, 0.5);
    fittedText(cr, "CASEBOOK", 262.0, 114.0, 400.0, shadow);
    TextStyle title;
    title.size = 96.0;
    title.fill = colours::kGold;
    title.outline = colours::kInk;
    title.outlineWidth = 7.0;
    fittedText(cr, "CASEBOOK", 256.0, 106.0, 400.0, title);
    // The magnifier over the top right corner.
    cairo_move_to(cr, 500.0, 70.0);
    cairo_line_to(cr, 545.0, 118.0);
    setColour(cr, colours::kInk);
    cairo_set_line_width(cr, 18.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so the handle is traced again. Brown 11 wide over ink 18 wide
    // leaves a 3.5 edge on each side.
    cairo_move_to(cr, 500.0, 70.0);
    cairo_line_to(cr, 545.0, 118.0);
    setColour(cr, {0.45, 0.25, 0.12});
    cairo_set_line_width(cr, 11.0);
    cairo_stroke(cr);
    cairo_arc(cr, 478.0, 46.0, 36.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, withAlpha({0.75, 0.88, 1.0}, 0.35), colours::kInk, 12.0);
    cairo_arc(cr, 478.0, 46.0, 36.0, 0.0, 2.0 * kPi);
    setColour(cr, colours::kGold);
    cairo_set_line_width(cr, 7.0);
    cairo_stroke(cr);
    canvas.save(pack.file("MainTitle.png"));
}

// Three tiles that each look different: a magnifier, a fingerprint and a fedora.
void writeMoreIcon(const PackFolder& pack, int number) {
    Canvas canvas(120, 120, pack.density());
    cairo_t* cr = canvas.cr();
    // Any number other than 1 or 2 gets the green tile and, through the switch's default, the
    // fedora. A further design needs a branch in both places.
    const Colour tile = number == 1   ? Colour{0.20, 0.40, 0.60}
                        : number == 2 ? Colour{0.60, 0.22, 0.22}
                                      : Colour{0.25, 0.50, 0.32};
    roundedRectPath(cr, 6.0, 8.0, 110.0, 110.0, 24.0);
    setColour(cr, withAlpha(colours::kBlack, 0.3));
    cairo_fill(cr);
    roundedRectPath(cr, 4.0, 4.0, 110.0, 110.0, 24.0);
    fillGradientOutlined(cr, shade(tile, 0.25), shade(tile, -0.25), 4.0, 114.0, colours::kInk, 4.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (number) {
        case 1:
            cairo_move_to(cr, 66.0, 66.0);
            cairo_line_to(cr, 92.0, 92.0);
            setColour(cr, colours::kInk);
            cairo_set_line_width(cr, 14.0);
            cairo_stroke(cr);
            cairo_arc(cr, 50.0, 50.0, 26.0, 0.0, 2.0 * kPi);
            fillOutlined(cr, {0.85, 0.93, 1.0}, colours::kInk, 6.0);
            break;
        case 2:
            for (int ridge = 1; ridge <= 6; ++ridge) {
                cairo_save(cr);
                cairo_translate(cr, 59.0, 60.0);
                cairo_scale(cr, ridge * 6.0, ridge * 7.5);
                // Each ridge leaves a gap of 0.5 radians, turned 0.4 further than the last: ridge
                // 1 starts at 0.7, ridge 6 at 2.7.
                cairo_arc(cr, 0.0, 0.0, 1.0, 0.3 + ridge * 0.4, 2.0 * kPi - 0.2 + ridge * 0.4);
                cairo_restore(cr);
                setColour(cr, colours::kPaper);
                cairo_set_line_width(cr, 4.0);
                cairo_stroke(cr);
            }
            break;
        default:
            ellipsePath(cr, 59.0, 76.0, 44.0, 12.0);
            fillOutlined(cr, {0.25, 0.22, 0.22}, colours::kInk, 3.0);
            roundedRectPath(cr, 32.0, 34.0, 54.0, 44.0, 14.0);
            fillOutlined(cr, {0.25, 0.22, 0.22}, colours::kInk, 3.0);
            cairo_rectangle(cr, 33.0, 62.0, 52.0, 10.0);
            fillOutlined(cr, colours::kAlarmRed, colours::kInk, 2.0);
            break;
    }
    canvas.save(pack.file(numbered("MoreIcon", number, ".png")));
}

// Shown at a fifth of its size under the icon, so it is drawn huge, bold and thickly outlined.
void writeMoreLabel(const PackFolder& pack) {
    // At a fifth of its size the 600 units become 120, the width of an icon, and the 14-unit
    // outline becomes 2.8.
    Canvas canvas(600, 120, pack.density());
    TextStyle caption;
    caption.size = 100.0;
    caption.fill = colours::kPaper;
    caption.outline = colours::kInk;
    caption.outlineWidth = 14.0;
    fittedText(canvas.cr(), "MORE GAMES", 300.0, 60.0, 580.0, caption);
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
