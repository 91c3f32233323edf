#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/HidingPlan.h"
#include "assets/src/LineupBackdrop.h"
#include "assets/src/Paint.h"
#include "assets/src/Prng.h"
#include "assets/src/SceneArt.h"
#include "assets/src/Writers.h"
#include "scenes/levelmap/LevelMapLayout.h"
#include "scenes/search/SearchLayout.h"

namespace assetgen {

namespace {

// Many coordinates below are literals meant for this size, such as the centre 512, 384, so
// changing these two values alone would leave the art out of place.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// The outline is a twelfth of the letter size, so it keeps its proportion: 120 gives an outline of
// 10.
TextStyle titleStyle(double size) {
    TextStyle title;
    title.size = size;
    title.fill = colours::kGold;
    title.outline = colours::kInk;
    title.outlineWidth = size / 12.0;
    return title;
}

// The game's name in gold over a soft drop shadow.
void gameName(cairo_t* cr, double cx, double cy, double size, double maxWidth) {
    // The shadow goes down first, moved by fractions of the size: at 120 that is 6 right and 8.4
    // down. Both passes use the same size and maxWidth, so that any fitting treats them alike.
    TextStyle shadow = titleStyle(size);
    shadow.fill = withAlpha(colours::kBlack, 0.45);
    shadow.outline = withAlpha(colours::kBlack, 0.45);
    fittedText(cr, "CASEBOOK", cx + size * 0.05, cy + size * 0.07, maxWidth, shadow);
    fittedText(cr, "CASEBOOK", cx, cy, maxWidth, titleStyle(size));
}

// The drops form one path with a single stroke, so crossing drops do not add up to brighter spots.
// Each leans a quarter of its length to the right, 6.5 for the longest at 26, and some start left
// of the canvas so that the edge is not bare.
void rain(cairo_t* cr, Prng& prng, int drops, double alpha) {
    setColour(cr, withAlpha({0.75, 0.80, 0.95}, alpha));
    cairo_set_line_width(cr, 1.5);
    for (int drop = 0; drop < drops; ++drop) {
        const double x = prng.uniform(-40.0, kScreenWidth);
        const double y = prng.uniform(0.0, kScreenHeight);
        const double length = prng.uniform(12.0, 26.0);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + length * 0.25, y + length);
    }
    cairo_stroke(cr);
}

void skyline(cairo_t* cr, Prng& prng, double baseY, Colour colour, double windowChance) {
    // Each building moves x on by its own width, at least 50, plus a gap, which is what ends the
    // loop.
    for (double x = -20.0; x < kScreenWidth + 20.0;) {
        const double w = prng.uniform(50.0, 120.0);
        const double h = prng.uniform(120.0, 330.0);
        cairo_rectangle(cr, x, baseY - h, w, h + 10.0);
        setColour(cr, colour);
        cairo_fill(cr);
        for (double wy = baseY - h + 14.0; wy < baseY - 16.0; wy += 22.0) {
            for (double wx = x + 8.0; wx < x + w - 12.0; wx += 16.0) {
                // One value is drawn for each window place whether it is lit or not. The number of
                // draws therefore depends only on the building's size, and changing windowChance
                // alone does not move or resize the buildings that follow.
                if (prng.uniform(0.0, 1.0) < windowChance) {
                    cairo_rectangle(cr, wx, wy, 7.0, 10.0);
                }
            }
        }
        setColour(cr, {0.98, 0.80, 0.40, 0.9});
        cairo_fill(cr);
        x += w + prng.uniform(0.0, 10.0);
    }
}

// A rainy night street: the city behind, a lamp post, and a detective in a long coat in its
// light, under the game's name.
void writeSplash(const PackFolder& pack) {
    Canvas canvas(kScreenWidth, kScreenHeight, pack.density());
    cairo_t* cr = canvas.cr();
    Prng prng(0x5B1A5Bu);
    paintVerticalGradient(cr, kScreenHeight, {0.05, 0.06, 0.14}, {0.20, 0.14, 0.22});
    cairo_arc(cr, 840.0, 120.0, 50.0, 0.0, 2.0 * kPi);
    setColour(cr, {0.97, 0.93, 0.78});
    cairo_fill(cr);
    paintSoftSpot(cr, 840.0, 120.0, 160.0, withAlpha({0.9, 0.9, 1.0}, 0.25));
    skyline(cr, prng, 560.0, {0.10, 0.09, 0.16}, 0.25);
    skyline(cr, prng, 600.0, {0.06, 0.05, 0.10}, 0.12);
    // The wet street, shining under the lamp.
    cairo_rectangle(cr, 0.0, 590.0, kScreenWidth, kScreenHeight - 590.0);
    setColour(cr, {0.08, 0.07, 0.10});
    cairo_fill(cr);
    paintSoftSpot(cr, 300.0, 660.0, 260.0, withAlpha({1.0, 0.75, 0.35}, 0.35));
    cairo_move_to(cr, 300.0, 700.0);
    cairo_line_to(cr, 300.0, 250.0);
    cairo_curve_to(cr, 300.0, 210.0, 340.0, 200.0, 370.0, 214.0);
    setColour(cr, {0.03, 0.03, 0.05});
    cairo_set_line_width(cr, 16.0);
    cairo_stroke(cr);
    closedPath(cr, {{350.0, 214.0}, {392.0, 214.0}, {404.0, 246.0}, {338.0, 246.0}});
    setColour(cr, {0.03, 0.03, 0.05});
    cairo_fill(cr);
    // The light cone.
    cairo_move_to(cr, 342.0, 246.0);
    cairo_line_to(cr, 400.0, 246.0);
    cairo_line_to(cr, 600.0, 700.0);
    cairo_line_to(cr, 140.0, 700.0);
    cairo_close_path(cr);
    Gradient cone = Gradient::linear(0.0, 246.0, 0.0, 700.0);
    cone.stop(0.0, {1.0, 0.85, 0.5, 0.45}).stop(1.0, {1.0, 0.85, 0.5, 0.05});
    cairo_set_source(cr, cone.get());
    cairo_fill(cr);
    // The detective: hat, turned-up collar, long coat, in silhouette.
    const double dx = 420.0;
    cairo_new_path(cr);
    cairo_move_to(cr, dx - 50.0, 690.0);
    cairo_line_to(cr, dx - 58.0, 470.0);
    cairo_curve_to(cr, dx - 60.0, 420.0, dx - 40.0, 400.0, dx - 24.0, 396.0);
    cairo_line_to(cr, dx + 24.0, 396.0);
    cairo_curve_to(cr, dx + 40.0, 400.0, dx + 60.0, 420.0, dx + 58.0, 470.0);
    cairo_line_to(cr, dx + 60.0, 690.0);
    cairo_close_path(cr);
    setColour(cr, {0.04, 0.03, 0.05});
    cairo_fill(cr);
    cairo_arc(cr, dx, 372.0, 26.0, 0.0, 2.0 * kPi);
    cairo_fill(cr);
    ellipsePath(cr, dx, 352.0, 56.0, 10.0);
    cairo_fill(cr);
    roundedRectPath(cr, dx - 30.0, 318.0, 60.0, 36.0, 10.0);
    cairo_fill(cr);
    cairo_move_to(cr, dx - 50.0, 690.0);
    cairo_line_to(cr, dx + 60.0, 690.0);
    setColour(cr, withAlpha({1.0, 0.85, 0.5}, 0.35));
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    ellipsePath(cr, dx + 5.0, 700.0, 90.0, 10.0);
    setColour(cr, withAlpha(colours::kBlack, 0.5));
    cairo_fill(cr);
    rain(cr, prng, 420, 0.35);
    paintVignette(cr, 0.55);
    gameName(cr, 680.0, 300.0, 120.0, 580.0);
    TextStyle tagline;
    tagline.size = 34.0;
    tagline.fill = colours::kPaper;
    tagline.outline = colours::kInk;
    tagline.outlineWidth = 4.0;
    centredText(cr, "A DETECTIVE GAME", 680.0, 400.0, tagline);
    canvas.save(pack.file("SplashScreen.png"));
}

void writeMainBackdrop(const PackFolder& pack) {
    Canvas canvas(kScreenWidth, kScreenHeight, pack.density());
    paintOfficeBackdrop(canvas);
    canvas.save(pack.file("MainBG.png"));
}

// A cork board: cuttings, photographs and red yarn between the pins where the case folders go.
void writeLevelBackdrop(const PackFolder& pack) {
    Canvas canvas(kScreenWidth, kScreenHeight, pack.density());
    cairo_t* cr = canvas.cr();
    Prng prng(7001);
    paintVerticalGradient(cr, kScreenHeight, {0.70, 0.52, 0.32}, {0.58, 0.41, 0.24});
    for (int speck = 0; speck < 2600; ++speck) {
        cairo_rectangle(cr, prng.uniform(0.0, kScreenWidth), prng.uniform(0.0, kScreenHeight), 2.0, 2.0);
    }
    setColour(cr, withAlpha({0.40, 0.26, 0.14}, 0.5));
    cairo_fill(cr);
    // The wooden frame.
    cairo_rectangle(cr, 0.0, 0.0, kScreenWidth, kScreenHeight);
    cairo_rectangle(cr, 26.0, 26.0, kScreenWidth - 52.0, kScreenHeight - 52.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillGradientOutlined(cr, {0.45, 0.28, 0.16}, {0.32, 0.19, 0.10}, 0.0, kScreenHeight, colours::kInk, 3.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Cuttings and snapshots pinned out of the folders' way.
    const std::array<std::array<double, 4>, 6> notes{{{430.0, 70.0, 150.0, 110.0},
                                                      {820.0, 560.0, 140.0, 120.0},
                                                      {60.0, 520.0, 130.0, 150.0},
                                                      {850.0, 90.0, 120.0, 90.0},
                                                      {260.0, 620.0, 150.0, 90.0},
                                                      {640.0, 640.0, 120.0, 80.0}}};
    for (const auto& note : notes) {
        cairo_save(cr);
        cairo_translate(cr, note[0] + note[2] / 2.0, note[1] + note[3] / 2.0);
        cairo_rotate(cr, prng.uniform(-0.12, 0.12));
        roundedRectPath(cr, -note[2] / 2.0 + 5.0, -note[3] / 2.0 + 7.0, note[2], note[3], 2.0);
        setColour(cr, withAlpha(colours::kBlack, 0.25));
        cairo_fill(cr);
        roundedRectPath(cr, -note[2] / 2.0, -note[3] / 2.0, note[2], note[3], 2.0);
        fillOutlined(cr, prng.uniform(0.0, 1.0) < 0.5 ? colours::kPaper : Colour{0.85, 0.84, 0.80}, colours::kInk, 2.0);
        setColour(cr, withAlpha(colours::kInk, 0.45));
        cairo_set_line_width(cr, 2.0);
        for (double y = -note[3] / 2.0 + 18.0; y < note[3] / 2.0 - 10.0; y += 12.0) {
            cairo_move_to(cr, -note[2] / 2.0 + 12.0, y);
            cairo_line_to(cr, note[2] / 2.0 - 12.0 - prng.uniform(0.0, 30.0), y);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_arc(cr, note[0] + note[2] / 2.0, note[1] + 6.0, 7.0, 0.0, 2.0 * kPi);
        fillOutlined(cr, fromHsv(prng.uniform(0.0, 360.0), 0.7, 0.9), colours::kInk, 2.0);
    }
    // Red yarn joining the three folder places.
    std::array<std::pair<double, double>, 3> pins{};
    for (int slot = 1; slot <= 3; ++slot) {
        const scenes::levelmap::DesignPoint at = scenes::levelmap::slotPosition(slot);
        pins[static_cast<std::size_t>(slot - 1)] = {at.x, kScreenHeight - at.y - 96.0};
    }
    for (std::size_t i = 0; i < pins.size(); ++i) {
        const auto& [x0, y0] = pins[i];
        const auto& [x1, y1] = pins[(i + 1) % pins.size()];
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, (x0 + x1) / 2.0, (y0 + y1) / 2.0 + 30.0, (x0 + x1) / 2.0, (y0 + y1) / 2.0 + 30.0, x1, y1);
    }
    setColour(cr, {0.80, 0.12, 0.12});
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    for (const auto& [x, y] : pins) {
        cairo_arc(cr, x, y, 9.0, 0.0, 2.0 * kPi);
        fillOutlined(cr, colours::kAlarmRed, colours::kInk, 2.0);
    }
    paintVignette(cr, 0.35);
    canvas.save(pack.file("LevelBG.png"));
}

// In cairo's downward y, the arc from pi to 2 pi is the upper half circle. The legs end at cy
// while the body starts 0.05 of the size higher, so the body hides their ends. The path must be
// empty on entry, or cairo_arc would first draw a line from the old point.
void padlock(cairo_t* cr, double cx, double cy, double size, Colour colour) {
    cairo_arc(cr, cx, cy - size * 0.2, size * 0.3, kPi, 2.0 * kPi);
    cairo_line_to(cr, cx + size * 0.3, cy);
    cairo_move_to(cr, cx - size * 0.3, cy);
    cairo_line_to(cr, cx - size * 0.3, cy - size * 0.2);
    setColour(cr, colour);
    cairo_set_line_width(cr, size * 0.12);
    cairo_stroke(cr);
    roundedRectPath(cr, cx - size * 0.45, cy - size * 0.05, size * 0.9, size * 0.65, size * 0.1);
    setColour(cr, colour);
    cairo_fill(cr);
}

// The city plan the districts are laid on: old paper, streets, the river and the harbour; each
// district's place is a grey patch with a padlock, which shows through while the district is
// drawn dimmed.
void writeMapBackdrop(const PackFolder& pack) {
    Canvas canvas(kScreenWidth, kScreenHeight, pack.density());
    cairo_t* cr = canvas.cr();
    Prng prng(0x0C17Bu);
    paintVerticalGradient(cr, kScreenHeight, {0.90, 0.84, 0.68}, {0.82, 0.74, 0.56});
    for (int stain = 0; stain < 30; ++stain) {
        paintSoftSpot(cr, prng.uniform(0.0, kScreenWidth), prng.uniform(0.0, kScreenHeight), prng.uniform(30.0, 120.0),
                      withAlpha({0.6, 0.45, 0.25}, 0.12));
    }
    // Streets: a slightly crooked grid, the avenues wider, and blocks of houses between them.
    for (double y = 30.0; y < kScreenHeight; y += 64.0) {
        for (double x = 20.0; x < kScreenWidth; x += 72.0) {
            cairo_rectangle(cr, x + prng.uniform(4.0, 10.0), y + prng.uniform(4.0, 10.0), prng.uniform(40.0, 54.0),
                            prng.uniform(34.0, 46.0));
        }
    }
    setColour(cr, withAlpha({0.62, 0.50, 0.36}, 0.35));
    cairo_fill(cr);
    setColour(cr, withAlpha({0.45, 0.35, 0.25}, 0.55));
    for (double x = 20.0; x < kScreenWidth; x += 72.0) {
        cairo_move_to(cr, x, -10.0);
        cairo_line_to(cr, x + prng.uniform(-16.0, 16.0), kScreenHeight + 10.0);
    }
    for (double y = 30.0; y < kScreenHeight; y += 64.0) {
        cairo_move_to(cr, -10.0, y);
        cairo_line_to(cr, kScreenWidth + 10.0, y + prng.uniform(-12.0, 12.0));
    }
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    cairo_move_to(cr, -10.0, 120.0);
    cairo_line_to(cr, kScreenWidth + 10.0, 700.0);
    cairo_move_to(cr, 180.0, -10.0);
    cairo_line_to(cr, 860.0, kScreenHeight + 10.0);
    cairo_set_line_width(cr, 8.0);
    cairo_stroke(cr);
    // The sea along the bottom right and the river into it.
    cairo_move_to(cr, 620.0, 768.0);
    cairo_curve_to(cr, 700.0, 640.0, 900.0, 600.0, 1024.0, 520.0);
    cairo_line_to(cr, 1024.0, 768.0);
    cairo_close_path(cr);
    fillOutlined(cr, {0.55, 0.70, 0.78}, {0.30, 0.40, 0.45}, 3.0);
    cairo_move_to(cr, -20.0, 300.0);
    cairo_curve_to(cr, 300.0, 200.0, 500.0, 520.0, 780.0, 640.0);
    setColour(cr, {0.30, 0.40, 0.45});
    cairo_set_line_width(cr, 40.0);
    cairo_stroke_preserve(cr);
    setColour(cr, {0.55, 0.70, 0.78});
    cairo_set_line_width(cr, 34.0);
    cairo_stroke(cr);
    for (int r = 1; r <= scenes::levelmap::kRegionCount; ++r) {
        const scenes::levelmap::DesignPoint at = scenes::levelmap::regionPosition(r);
        const double cx = at.x;
        const double cy = kScreenHeight - at.y;
        ellipsePath(cr, cx, cy, 70.0, 50.0);
        fillOutlined(cr, {0.45, 0.43, 0.42}, withAlpha(colours::kInk, 0.6), 2.0);
        padlock(cr, cx, cy - 10.0, 50.0, {0.10, 0.09, 0.10});
    }
    // The compass rose and the map's name.
    starPath(cr, 940.0, 90.0, 50.0, 14.0, 4);
    fillOutlined(cr, {0.75, 0.25, 0.2}, colours::kInk, 2.5);
    roundedRectPath(cr, 360.0, 20.0, 300.0, 60.0, 10.0);
    fillOutlined(cr, colours::kPaper, colours::kInk, 3.0);
    TextStyle name;
    name.size = 36.0;
    name.fill = colours::kInk;
    centredText(cr, "THE CITY", 510.0, 50.0, name);
    paintVignette(cr, 0.3);
    canvas.save(pack.file("Level_MapBg.png"));
}

// The line-up (see LineupBackdrop.h).
void writeLineupBackdrop(const PackFolder& pack) {
    paintLineupBackdrop({}, pack.density())->save(pack.file("CharSelectBG.png"));
}

// Dims whatever is behind a popup.
void writeDimmer(const PackFolder& pack) {
    Canvas canvas(kScreenWidth, kScreenHeight, pack.density());
    cairo_set_source_rgba(canvas.cr(), 0.0, 0.0, 0.0, 0.6);
    cairo_paint(canvas.cr());
    canvas.save(pack.file("Ms_BlackBg.png"));
}

// Where a design height falls on the score panel's picture (y down from its top edge).
double panelY(double designY) { return kScorePanelHeight / 2.0 + (scenes::search::kScorePanelCentreY - designY); }

// The wooden bar with a gold line inside its edge, down to `bottom`.
void scorePanelBody(cairo_t* cr, double bottom) {
    roundedRectPath(cr, 2.0, -30.0, kScorePanelWidth - 4.0, bottom + 30.0, 26.0);
    fillGradientOutlined(cr, {0.36, 0.22, 0.14}, {0.22, 0.13, 0.08}, 0.0, bottom, colours::kInk, 4.0);
    roundedRectPath(cr, 10.0, -20.0, kScorePanelWidth - 20.0, bottom + 20.0 - 8.0, 20.0);
    setColour(cr, withAlpha(colours::kGold, 0.8));
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
}

// The ruled notebook page, its lowest edge at `pageBottom`.
void notebookPage(cairo_t* cr, double pageBottom) {
    roundedRectPath(cr, 140.0, 8.0, 610.0, pageBottom - 8.0, 8.0);
    fillGradientOutlined(cr, colours::kPaper, shade(colours::kPaper, -0.08), 8.0, pageBottom, colours::kInk, 3.0);
    setColour(cr, withAlpha({0.35, 0.55, 0.85}, 0.3));
    cairo_set_line_width(cr, 1.5);
    for (double y = 30.0; y < pageBottom - 4.0; y += 22.0) {
        cairo_move_to(cr, 146.0, y);
        cairo_line_to(cr, 744.0, y);
    }
    cairo_stroke(cr);
}

// A faint oval in a dashed ring on the page where each of the ten objects goes once found.
void objectPlaces(cairo_t* cr) {
    for (int entry = 1; entry <= scenes::search::kObjectsPerCase; ++entry) {
        const scenes::search::DesignPoint at = scenes::search::panelPosition(entry);
        ellipsePath(cr, at.x, panelY(at.y), 32.0, 30.0);
        setColour(cr, withAlpha({0.60, 0.50, 0.35}, 0.18));
        cairo_fill_preserve(cr);
        const std::array<double, 2> dashes{5.0, 4.0};
        cairo_set_dash(cr, dashes.data(), 2, 0.0);
        setColour(cr, withAlpha(colours::kInk, 0.35));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0.0);
    }
}

// The dark windows of the clock and the score, captioned.
void clockAndScoreWindows(cairo_t* cr) {
    TextStyle caption;
    caption.size = 16.0;
    caption.fill = colours::kGold;
    for (const auto& [cx, word] : {std::pair{800.0, "TIME"}, {889.5, "SCORE"}}) {
        roundedRectPath(cr, cx - 40.0, 74.0, 80.0, 56.0, 10.0);
        fillOutlined(cr, {0.08, 0.06, 0.06}, colours::kGold, 2.5);
        centredText(cr, word, cx, 60.0, caption);
    }
}

void pauseSocket(cairo_t* cr) {
    const scenes::search::DesignPoint pause = scenes::search::kPauseButtonPosition;
    cairo_arc(cr, pause.x, panelY(pause.y), 36.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, {0.12, 0.08, 0.06}, colours::kGold, 2.5);
}

// The hint magnifier: a flat gold ring round a dark lens, where the hints left are counted, its
// caption just above the panel's `bottom`.
void hintMagnifier(cairo_t* cr, double bottom) {
    constexpr double kHintX = 86.0;
    constexpr double kHintY = 98.5;
    paintSoftSpot(cr, kHintX, kHintY, 62.0, withAlpha(colours::kGold, 0.35));
    // The handle, inked and then filled.
    cairo_move_to(cr, kHintX + 26.0, kHintY + 26.0);
    cairo_line_to(cr, kHintX + 46.0, kHintY + 52.0);
    setColour(cr, colours::kInk);
    cairo_set_line_width(cr, 16.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, kHintX + 26.0, kHintY + 26.0);
    cairo_line_to(cr, kHintX + 46.0, kHintY + 52.0);
    setColour(cr, {0.45, 0.25, 0.12});
    cairo_set_line_width(cr, 10.0);
    cairo_stroke(cr);
    // The rim, the lens and its glint.
    cairo_arc(cr, kHintX, kHintY, 34.0, 0.0, 2.0 * kPi);
    setColour(cr, colours::kInk);
    cairo_fill(cr);
    cairo_arc(cr, kHintX, kHintY, 31.0, 0.0, 2.0 * kPi);
    setColour(cr, colours::kGold);
    cairo_fill(cr);
    cairo_arc(cr, kHintX, kHintY, 20.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, {0.10, 0.16, 0.24}, colours::kInk, 2.5);
    cairo_arc(cr, kHintX - 7.0, kHintY - 8.0, 5.0, 0.0, 2.0 * kPi);
    setColour(cr, withAlpha(colours::kWhite, 0.35));
    cairo_fill(cr);
    TextStyle hint;
    hint.size = 15.0;
    hint.fill = colours::kGold;
    centredText(cr, "HINTS", kHintX, bottom - 15.0, hint);
}

// The bar along the top of a crime scene, laid with its centre kScorePanelCentreY design points up: a
// notebook page with a place for each of the ten objects to find, the clock and the score in dark
// windows for the white labels, a socket for the pause button, and the hint magnifier the
// scene's hint button sits on (86 px from the left, 98.5 px below the top).
void writeScorePanel(const PackFolder& pack) {
    // Nothing is drawn below the panel's lowest edge: the hidden objects reach up to it, and a
    // touch on the panel must never find one of them behind it. The rows under it stay clear.
    const double bottom = panelY(kScorePanelLowestEdge) - 3.0;  // the body's edge, its outline inside
    Canvas canvas(kScorePanelWidth, kScorePanelHeight, pack.density());
    cairo_t* cr = canvas.cr();
    scorePanelBody(cr, bottom);
    notebookPage(cr, bottom - 11.0);
    objectPlaces(cr);
    clockAndScoreWindows(cr);
    pauseSocket(cr);
    hintMagnifier(cr, bottom);
    canvas.save(pack.file("Hb_ScorePanel.png"));
}

}  // namespace

void writeScreenArt(const PackFolder& pack) {
    writeSplash(pack);
    writeMainBackdrop(pack);
    writeLevelBackdrop(pack);
    writeMapBackdrop(pack);
    writeLineupBackdrop(pack);
    writeDimmer(pack);
    writeScorePanel(pack);
}

}  // namespace assetgen
