// The marks that tell the player where they stand: the "solved" stamp laid on the level map's
// case folders, the banner for the moment every case is closed, the tap mark on the
// clue card and the outline of the place where a puzzle's picture assembles.

#include <array>
#include <cmath>
#include <string>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Evidence.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

constexpr Colour kStampRed{0.78, 0.10, 0.12};

// A rubber stamp in red ink, a little askew, its ink worn in places.
void writeSolvedStamp(const PackFolder& pack) {
    Canvas canvas(120, 60, pack.density());
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, 60.0, 30.0);
    cairo_rotate(cr, -0.21);
    roundedRectPath(cr, -50.0, -17.0, 100.0, 34.0, 6.0);
    setColour(cr, withAlpha(colours::kPaper, 0.75));
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(kStampRed, 0.95));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    roundedRectPath(cr, -45.0, -12.5, 90.0, 25.0, 3.0);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    TextStyle word;
    word.size = 20.0;
    word.fill = withAlpha(kStampRed, 0.95);
    centredText(cr, "SOLVED", 0.0, 0.5, word);
    // Worn ink: a few pale flecks, always the same ones.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    for (int fleck = 0; fleck < 7; ++fleck) {
        const double x = -42.0 + fleck * 14.0;
        const double y = std::sin(fleck * 2.3) * 10.0;
        cairo_arc(cr, x, y, 1.3 + (fleck % 3) * 0.5, 0.0, 2.0 * kPi);
        setColour(cr, withAlpha(colours::kBlack, 0.5));
        cairo_fill(cr);
    }
    canvas.save(pack.file("LevelSolved.png"));
}

// The moment every case is closed: a gold-edged board with a star and the news.
void writeAllClosedBanner(const PackFolder& pack) {
    Canvas canvas(620, 300, pack.density());
    cairo_t* cr = canvas.cr();
    for (int ray = 0; ray < 16; ++ray) {
        const double a = ray * kPi / 8.0;
        cairo_move_to(cr, 310.0, 150.0);
        cairo_line_to(cr, 310.0 + 300.0 * std::cos(a - 0.08), 150.0 + 150.0 * std::sin(a - 0.08));
        cairo_line_to(cr, 310.0 + 300.0 * std::cos(a + 0.08), 150.0 + 150.0 * std::sin(a + 0.08));
        cairo_close_path(cr);
    }
    setColour(cr, withAlpha(colours::kGold, 0.30));
    cairo_fill(cr);
    roundedRectPath(cr, 40.0, 52.0, 540.0, 200.0, 22.0);
    fillGradientOutlined(cr, {0.18, 0.17, 0.24}, {0.09, 0.08, 0.12}, 52.0, 252.0, colours::kGold, 7.0);
    roundedRectPath(cr, 54.0, 66.0, 512.0, 172.0, 14.0);
    setColour(cr, withAlpha(colours::kGold, 0.6));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    starPath(cr, 310.0, 52.0, 44.0, 19.0, 5);
    fillOutlined(cr, colours::kGold, colours::kInk, 3.0);
    TextStyle heading;
    heading.size = 52.0;
    heading.fill = colours::kGold;
    heading.outline = colours::kInk;
    heading.outlineWidth = 4.0;
    fittedText(cr, "ALL CASES CLOSED", 310.0, 142.0, 480.0, heading);
    TextStyle line;
    line.size = 26.0;
    line.fill = colours::kPaper;
    line.bold = false;
    fittedText(cr, "21 of 21 solved. The city sleeps safe.", 310.0, 200.0, 470.0, line);
    canvas.save(pack.file("LevelAllClosed.png"));
}

// A finger tapping, with the rings of the tap round its tip, on a small round badge.
void writeTapMark(const PackFolder& pack) {
    Canvas canvas(96, 96, pack.density());
    cairo_t* cr = canvas.cr();
    cairo_arc(cr, 48.0, 48.0, 44.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, withAlpha(colours::kGold, 0.95), colours::kInk, 3.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const double r : {9.0, 15.0}) {
        cairo_arc(cr, 40.0, 28.0, r, kPi * 0.95, kPi * 2.05);
        setColour(cr, withAlpha(colours::kInk, r < 10.0 ? 0.9 : 0.55));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // The hand: a pointing finger from the lower right, its tip on the rings' centre.
    cairo_move_to(cr, 35.0, 30.0);
    cairo_curve_to(cr, 35.0, 24.0, 45.0, 24.0, 45.0, 30.0);
    cairo_line_to(cr, 45.0, 50.0);
    cairo_curve_to(cr, 50.0, 46.0, 57.0, 47.0, 58.0, 53.0);
    cairo_curve_to(cr, 63.0, 50.0, 69.0, 52.0, 70.0, 58.0);
    cairo_curve_to(cr, 75.0, 56.0, 80.0, 60.0, 79.0, 66.0);
    cairo_line_to(cr, 77.0, 78.0);
    cairo_curve_to(cr, 75.0, 86.0, 68.0, 90.0, 58.0, 90.0);
    cairo_line_to(cr, 50.0, 90.0);
    cairo_curve_to(cr, 43.0, 90.0, 39.0, 86.0, 36.0, 80.0);
    cairo_line_to(cr, 26.0, 62.0);
    cairo_curve_to(cr, 24.0, 57.0, 31.0, 53.0, 35.0, 58.0);
    cairo_close_path(cr);
    fillOutlined(cr, colours::kPaper, colours::kInk, 3.0);
    cairo_move_to(cr, 58.0, 53.0);
    cairo_line_to(cr, 58.0, 62.0);
    cairo_move_to(cr, 70.0, 58.0);
    cairo_line_to(cr, 70.0, 65.0);
    setColour(cr, colours::kInk);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    canvas.save(pack.file("LevelOverHintTap.png"));
}

// Where the puzzle's picture assembles: a faint dashed frame with photo corners round the whole
// picture, in the shadow's box (centred where the game lays it), pale enough to sit under the
// shadow of the cases that have one.
void writeOutline(const PackFolder& pack, int caseNumber) {
    const EvidenceLayout layout = evidenceLayout(caseNumber);
    const PixelBox& box = layout.shadow;
    Canvas canvas(box.width, box.height, pack.density());
    cairo_t* cr = canvas.cr();
    const double x = layout.whole.left - box.left;
    const double y = layout.whole.top - box.top;
    const double w = layout.whole.width;
    const double h = layout.whole.height;
    roundedRectPath(cr, x, y, w, h, 8.0);
    setColour(cr, withAlpha(colours::kPaper, 0.10));
    cairo_fill_preserve(cr);
    const double dashes[] = {12.0, 8.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
    setColour(cr, withAlpha(colours::kPaper, 0.55));
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    constexpr double kCorner = 22.0;
    // Each corner's point and which way the frame runs from it.
    const std::array<std::array<double, 4>, 4> corners{
        {{x, y, 1.0, 1.0}, {x + w, y, -1.0, 1.0}, {x, y + h, 1.0, -1.0}, {x + w, y + h, -1.0, -1.0}}};
    for (const auto& [cx, cy, sx, sy] : corners) {
        closedPath(
            cr,
            {{cx - sx * 3.0, cy - sy * 3.0}, {cx + sx * kCorner, cy - sy * 3.0}, {cx - sx * 3.0, cy + sy * kCorner}});
        fillOutlined(cr, withAlpha(colours::kPaper, 0.55), withAlpha(colours::kInk, 0.4), 1.5);
    }
    canvas.save(pack.file(numbered("PuzzleOutline", caseNumber, ".png")));
}

}  // namespace

void writeProgressMarkArt(const PackFolder& pack) {
    writeSolvedStamp(pack);
    writeAllClosedBanner(pack);
    writeTapMark(pack);
    for (const PuzzleCase& puzzle : kPuzzleCases) {
        writeOutline(pack, puzzle.caseNumber);
    }
}

}  // namespace assetgen
