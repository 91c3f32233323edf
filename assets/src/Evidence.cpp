/*
 * Turns a puzzle case into pixel geometry and draws the picture that its pieces are cut from. The
 * layout starts from the case's piece places, frames them with a margin, then asks of each pixel
 * in that frame which piece owns it; the placed and loose boxes grow out of those owned pixels.
 * Drawing takes its size from the same layout and hands over to one painter per kind of evidence.
 * Ownership and random strokes depend on nothing but the case number and the pixel or size, so
 * repeated calls agree and separately cut pieces fit together.
 */
#include "assets/src/Evidence.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "assets/src/Lineup.h"
#include "assets/src/LineupBackdrop.h"
#include "assets/src/Paint.h"
#include "assets/src/PersonArt.h"
#include "assets/src/Prng.h"
#include "scenes/evidence/PuzzleLayout.h"

namespace assetgen {

namespace {

constexpr double kWindowWidth = 1024.0;
constexpr double kWindowHeight = 768.0;
// How far the picture reaches past the outermost piece places.
constexpr double kMargin = 58.0;
// Added on each of the four sides of the whole picture before the shadow's box is centred, so the
// shadow can spread past the paper.
constexpr int kShadowGrow = 8;
// How far inside the window's edges, and how far clear of the heading's plate, the box of a
// loose piece keeps, in window pixels.
constexpr double kLooseEdge = 6.0;
constexpr double kHeadingClearance = 6.0;

// A position in window pixels with y down, unlike a DesignPoint, whose y runs up. Convert before
// mixing the two.
struct Point {
    double x;
    double y;
};

// Flips y from design to window: a design y of 500 becomes 268. The piece is 0-based and must be
// below puzzle.pieces.
Point targetOf(const scenes::evidence::PuzzleCase& puzzle, int piece) {
    const scenes::evidence::DesignPoint at = puzzle.targets[static_cast<std::size_t>(piece)];
    return {at.x, kWindowHeight - at.y};
}

// The smallest box of whole pixels centred exactly on `centre` (a whole or half pixel) that
// holds [low, high).
void centredSpan(double centre, double low, double high, int& start, int& length) {
    // The farther side decides, since the box must reach equally both ways. For centre 100 and the
    // span 90 to 115 the reaches are 10 and 15, so half is 15, the size 30 and the start 85.
    const double half = std::max(centre - low, high - centre);
    const bool wholeCentre = std::fabs(centre - std::round(centre)) < 1e-9;
    // The small subtraction stops a rounding error such as 30.0000000001 from costing a whole
    // extra pixel.
    int size = static_cast<int>(std::ceil(2.0 * half - 1e-9));
    // A whole-pixel centre needs an even size, a half-pixel one an odd size.
    if ((size % 2 == 0) != wholeCentre) {
        // With centre 100 and half 14.3 the size comes to 29, which would start at 85.5; growing
        // it to 30 starts it at 85.
        ++size;
    }
    length = size;
    // The parity step has made this difference a whole number already, so rounding merely clears
    // floating-point error. Dividing by 2.0 matters: integer division would shift odd sizes by
    // half a pixel.
    start = static_cast<int>(std::lround(centre - size / 2.0));
}

// The largest scale, at most 1, at which a box of halfWidth x halfHeight centred on `at` stays
// kLooseEdge inside the window and kHeadingClearance clear of the heading's plate.
double looseScaleAt(Point at, double halfWidth, double halfHeight) {
    // Each ratio is the room on one side divided by the half size that must fit there. A point at
    // x 106 has 100 pixels to its left inside the edge, so a half width of 125 allows 0.8. A point
    // beyond the edge gives a negative ratio, which the check at the end catches. Both half sizes
    // must be above zero.
    double scale = std::min({1.0, (at.x - kLooseEdge) / halfWidth, (kWindowWidth - kLooseEdge - at.x) / halfWidth,
                             (at.y - kLooseEdge) / halfHeight, (kWindowHeight - kLooseEdge - at.y) / halfHeight});
    const HeadingPlate& plate = kHeadingPlate;
    // Half the outline is added because a stroke straddles its path, so the plate's ink reaches
    // that far past its box.
    const double reach = plate.outline / 2.0 + kHeadingClearance;
    const double left = plate.left - reach;
    const double right = plate.left + plate.width + reach;
    const double top = plate.top - reach;
    const double bottom = plate.top + plate.height + reach;
    // Clear of the plate beside it or above or below it, whichever allows more.
    const auto apart = [](double centre, double low, double high, double half) {
        // The scale at which the box just touches the plate's span on this one axis, or 0 when the
        // centre lies within the span and no size would clear it.
        return centre <= low ? (low - centre) / half : centre >= high ? (centre - high) / half : 0.0;
    };
    // Being clear on one axis is enough, hence the larger of the two. A point straight below the
    // plate gets 0 across and perhaps 0.9 down, and 0.9 stands. The window's own limit still
    // applies through the outer minimum.
    scale = std::min(scale, std::max(apart(at.x, left, right, halfWidth), apart(at.y, top, bottom, halfHeight)));
    // Zero means the centre is on the plate, or on the edge of the allowed area; negative means it
    // is outside that area. No size can help there, so the start point itself has to move.
    if (scale <= 0.0) {
        throw std::logic_error("a loose piece's start point lies on the heading or outside the window");
    }
    return scale;
}

// Turns a missing puzzle into an exception here, so the code below can work with a plain
// reference.
const scenes::evidence::PuzzleCase& puzzleOrThrow(int caseNumber) {
    const scenes::evidence::PuzzleCase* puzzle = scenes::evidence::puzzleOf(caseNumber);
    if (puzzle == nullptr) {
        throw std::logic_error("case " + std::to_string(caseNumber) + " has no puzzle");
    }
    return *puzzle;
}

// The tear between pieces wanders: each pixel is given to the nearest place as seen through a
// gentle wave and a finer ripple.
int nearestPiece(const scenes::evidence::PuzzleCase& puzzle, double x, double y) {
    // The two waves move a pixel by at most 11.5 along each axis before it is measured. The case
    // number shifts the phase of the large wave, so tears differ between cases. Changing any
    // number here changes the cut of the pieces and, through their boxes, the loose scale.
    const double wx = x + 9.0 * std::sin(y * 0.09 + puzzle.caseNumber) + 2.5 * std::sin(y * 0.61 + x * 0.23);
    const double wy = y + 9.0 * std::sin(x * 0.08 + puzzle.caseNumber * 2.0) + 2.5 * std::sin(x * 0.57 - y * 0.19);
    int best = 0;
    double bestDistance = 1e30;
    for (int piece = 0; piece < puzzle.pieces; ++piece) {
        const Point t = targetOf(puzzle, piece);
        const double d = (wx - t.x) * (wx - t.x) + (wy - t.y) * (wy - t.y);
        // Squared distances are enough for comparing. The strict test gives a tie to the
        // lower-numbered piece, so each pixel has exactly one owner, with neither gap nor overlap
        // along a tear.
        if (d < bestDistance) {
            bestDistance = d;
            best = piece;
        }
    }
    return best;
}

}  // namespace

EvidenceLayout evidenceLayout(int caseNumber) {
    const scenes::evidence::PuzzleCase& puzzle = puzzleOrThrow(caseNumber);
    EvidenceLayout layout;
    // Must be set before the pixel scan below, because pieceAt finds the puzzle through this field
    // of the half-filled layout.
    layout.caseNumber = caseNumber;
    // Has to stay within kMostEvidencePieces, which sizes the arrays indexed by piece here and in
    // the layout.
    layout.pieces = puzzle.pieces;
    // The bounds start inside out, so the first place replaces all four.
    double x0 = 1e9;
    double y0 = 1e9;
    double x1 = -1e9;
    double y1 = -1e9;
    for (int piece = 0; piece < puzzle.pieces; ++piece) {
        const Point t = targetOf(puzzle, piece);
        x0 = std::min(x0, t.x);
        y0 = std::min(y0, t.y);
        x1 = std::max(x1, t.x);
        y1 = std::max(y1, t.y);
    }
    // Rounding goes outwards on both sides so the margin is never cut short. Places from x 300 to
    // 700 give left 242 and width 516.
    layout.whole.left = static_cast<int>(std::floor(x0 - kMargin));
    layout.whole.top = static_cast<int>(std::floor(y0 - kMargin));
    layout.whole.width = static_cast<int>(std::ceil(x1 + kMargin)) - layout.whole.left;
    layout.whole.height = static_cast<int>(std::ceil(y1 + kMargin)) - layout.whole.top;

    // Each piece's picture: the box of the pixels it owns, widened to be centred on its place.
    std::array<double, kMostEvidencePieces> left{};
    std::array<double, kMostEvidencePieces> top{};
    std::array<double, kMostEvidencePieces> right{};
    std::array<double, kMostEvidencePieces> bottom{};
    // Inside out again, now one set per piece. Each piece must own at least one pixel for its box
    // to become real, so two pieces cannot share a place: the tie rule would give the later one
    // nothing.
    left.fill(1e9);
    top.fill(1e9);
    right.fill(-1e9);
    bottom.fill(-1e9);
    const PixelBox& whole = layout.whole;
    for (int y = whole.top; y < whole.top + whole.height; ++y) {
        for (int x = whole.left; x < whole.left + whole.width; ++x) {
            const auto piece = static_cast<std::size_t>(pieceAt(layout, x, y));
            left[piece] = std::min(left[piece], static_cast<double>(x));
            top[piece] = std::min(top[piece], static_cast<double>(y));
            // One past the pixel, which makes the box half open: a piece owning columns 300 to 349
            // gets 300 to 350, a width of 50.
            right[piece] = std::max(right[piece], x + 1.0);
            bottom[piece] = std::max(bottom[piece], y + 1.0);
        }
    }
    for (int piece = 0; piece < puzzle.pieces; ++piece) {
        const auto p = static_cast<std::size_t>(piece);
        const Point t = targetOf(puzzle, piece);
        PixelBox& box = layout.pieceBoxes[p];
        // The widened box can take in pixels that belong to neighbours, so a box alone doesn't say
        // what to paint; pieceAt does.
        centredSpan(t.x, left[p], right[p], box.left, box.width);
        centredSpan(t.y, top[p], bottom[p], box.top, box.height);
    }

    // The loose pieces: each piece's own box, centred on its start point, all at the scale
    // that lets the one with least room fit where it lies.
    const auto startOf = [](int piece) {
        // Pieces count from 0 here but from 1 in pieceStart.
        const scenes::evidence::DesignPoint start = scenes::evidence::pieceStart(piece + 1);
        return Point{start.x, kWindowHeight - start.y};
    };
    // The smallest scale has to be known before any loose piece is sized, hence two passes. If
    // three pieces allow 1.0, 0.8 and 0.9, all are drawn at 0.8 and keep their sizes relative to
    // each other.
    double scale = 1.0;
    for (int piece = 0; piece < puzzle.pieces; ++piece) {
        const auto p = static_cast<std::size_t>(piece);
        scale = std::min(scale, looseScaleAt(startOf(piece), (right[p] - left[p]) / 2.0, (bottom[p] - top[p]) / 2.0));
    }
    for (int piece = 0; piece < puzzle.pieces; ++piece) {
        const auto p = static_cast<std::size_t>(piece);
        LoosePiece& loose = layout.loosePieces[p];
        // The tight box of owned pixels, not the widened one in pieceBoxes, so no room is spent on
        // empty border.
        loose.cut = {static_cast<int>(left[p]), static_cast<int>(top[p]), static_cast<int>(right[p] - left[p]),
                     static_cast<int>(bottom[p] - top[p])};
        loose.scale = scale;
        const Point at = startOf(piece);
        const double halfWidth = loose.cut.width * scale / 2.0;
        const double halfHeight = loose.cut.height * scale / 2.0;
        int start = 0;  // the game centres the picture; only its size is kept
        // The span is already even about the centre, so this just rounds the size up to the right
        // parity. A cut 150 wide at scale 0.8 gives 120 on a whole-pixel start point and 121 on a
        // half-pixel one. That adds less than a pixel a side, which the clearances of 6 absorb.
        centredSpan(at.x, at.x - halfWidth, at.x + halfWidth, start, loose.width);
        centredSpan(at.y, at.y - halfHeight, at.y + halfHeight, start, loose.height);
    }
    const Point shadowCentre{scenes::evidence::kShadowPosition.x, kWindowHeight - scenes::evidence::kShadowPosition.y};
    // Centred on the shadow's own point rather than on the picture, so when the two centres differ
    // the box grows further to stay symmetrical.
    centredSpan(shadowCentre.x, whole.left - kShadowGrow, whole.left + whole.width + kShadowGrow, layout.shadow.left,
                layout.shadow.width);
    centredSpan(shadowCentre.y, whole.top - kShadowGrow, whole.top + whole.height + kShadowGrow, layout.shadow.top,
                layout.shadow.height);
    return layout;
}

int pieceAt(const EvidenceLayout& layout, int x, int y) {
    // Measures from the middle of the pixel. The coordinates are the window's, so a position
    // inside the picture needs whole.left and whole.top added first.
    return nearestPiece(puzzleOrThrow(layout.caseNumber), x + 0.5, y + 0.5);
}

namespace {

constexpr Colour kOldPaper{0.95, 0.91, 0.80};
constexpr Colour kBlueInk{0.14, 0.20, 0.45};

enum class EvidenceKind { Photograph, Letter, Fingerprints, Ticket, Clipping, Map, Telegram, Cheque, Receipt };

// Cases 1 and 15 share the photograph, which differs by its suspect. A puzzle case not listed here
// falls back to a letter; a case without a puzzle never gets this far, as drawEvidence asks for
// its layout first and that throws.
EvidenceKind kindOf(int caseNumber) {
    switch (caseNumber) {
        case 1: return EvidenceKind::Photograph;
        case 2: return EvidenceKind::Letter;
        case 5: return EvidenceKind::Fingerprints;
        case 7: return EvidenceKind::Ticket;
        case 10: return EvidenceKind::Clipping;
        case 12: return EvidenceKind::Map;
        case 13: return EvidenceKind::Telegram;
        case 15: return EvidenceKind::Photograph;
        case 17: return EvidenceKind::Receipt;
        case 19: return EvidenceKind::Cheque;
        default: return EvidenceKind::Letter;
    }
}

// The inset of 3 keeps the outline away from the picture's edge, where drawEvidence clips.
void paperSheet(cairo_t* cr, double w, double h, Colour paper, double radius = 6.0) {
    roundedRectPath(cr, 3.0, 3.0, w - 6.0, h - 6.0, radius);
    fillGradientOutlined(cr, shade(paper, 0.04), shade(paper, -0.08), 0.0, h, colours::kInk, 3.0);
}

// Stands in for handwriting with wavy strokes, the last one half as long, like the end of a
// paragraph. It takes one random number for each line but the last, so a change of count shifts
// whatever is drawn from prng afterwards. A count of zero or less draws nothing.
void writtenLines(cairo_t* cr, double x, double y, double w, double gap, int count, Prng& prng, Colour ink) {
    for (int line = 0; line < count; ++line) {
        const double length = line == count - 1 ? w * 0.5 : w * prng.uniform(0.75, 1.0);
        cairo_move_to(cr, x, y + line * gap);
        for (double t = 0.0; t < length; t += 6.0) {
            // Adding the line number shifts the wave's phase, so neighbouring lines don't ripple
            // in step.
            cairo_line_to(cr, x + t, y + line * gap + 2.0 * std::sin(t * 0.7 + line));
        }
    }
    setColour(cr, ink);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The lines form one path stroked once, so see-through ink stays even where strokes meet.
    cairo_stroke(cr);
}

void label(cairo_t* cr, std::string_view text, double cx, double cy, double size, Colour fill, double maxWidth) {
    TextStyle style;
    style.size = size;
    style.fill = fill;
    fittedText(cr, text, cx, cy, maxWidth, style);
}

void photograph(cairo_t* cr, int caseNumber, double w, double h) {
    roundedRectPath(cr, 3.0, 3.0, w - 6.0, h - 6.0, 3.0);
    fillOutlined(cr, {0.97, 0.96, 0.93}, colours::kInk, 3.0);
    const double inset = 14.0;
    // Leaves a strip 44 high under the photo for the caption. At h 400 the photo runs from 14 to
    // 356 and the caption sits at 374.
    const double photoH = h - inset - 44.0;
    cairo_rectangle(cr, inset, inset, w - 2.0 * inset, photoH);
    Gradient night = Gradient::linear(0.0, inset, 0.0, inset + photoH);
    night.stop(0.0, {0.30, 0.26, 0.22}).stop(1.0, {0.55, 0.46, 0.36});
    cairo_set_source(cr, night.get());
    cairo_fill(cr);
    // The criminal, caught by the camera in sepia.
    cairo_save(cr);
    cairo_rectangle(cr, inset, inset, w - 2.0 * inset, photoH);
    cairo_clip(cr);
    // Makes the figure a quarter taller than the photo, so the clip cuts off its lower part: a
    // photo 300 high holds a figure scaled to 375, starting 6 below its top edge.
    const double scale = photoH * 1.25 / kPersonHeight;
    cairo_translate(cr, w / 2.0 - kPersonWidth * scale / 2.0, inset + 6.0);
    cairo_scale(cr, scale, scale);
    // The figure is painted into a group first so the 0.9 opacity applies to it as a whole. Fading
    // each shape separately would let the ones beneath show through.
    cairo_push_group(cr);
    drawPerson(cr, suspectOf(caseNumber, criminalSide(caseNumber)));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.9);
    // Drops the clip and the figure's scaling, so the tint and border below are back in the
    // picture's coordinates.
    cairo_restore(cr);
    cairo_rectangle(cr, inset, inset, w - 2.0 * inset, photoH);
    // A thin brown wash over backdrop and figure together gives both the same sepia cast. The path
    // is kept for the border.
    setColour(cr, withAlpha({0.55, 0.40, 0.20}, 0.28));
    cairo_fill_preserve(cr);
    setColour(cr, colours::kInk);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    label(cr, "SEEN AT THE SCENE", w / 2.0, h - 26.0, 20.0, kBlueInk, w - 30.0);
}

void letter(cairo_t* cr, double w, double h, Prng& prng) {
    paperSheet(cr, w, h, kOldPaper);
    label(cr, "MEET ME AT MIDNIGHT", w / 2.0, 34.0, 22.0, kBlueInk, w - 30.0);
    // The 120 covers 66 above the first line and 54 below for the signature and seal. At h 400
    // that gives 14 lines, the last at 326, clear of the seal's top at 350.
    writtenLines(cr, 22.0, 66.0, w - 44.0, 20.0, static_cast<int>((h - 120.0) / 20.0), prng, kBlueInk);
    label(cr, "- X", w - 50.0, h - 30.0, 26.0, kBlueInk, 60.0);
    cairo_arc(cr, 40.0, h - 34.0, 16.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, colours::kAlarmRed, colours::kInk, 2.0);
}

void fingerprints(cairo_t* cr, double w, double h, Prng& prng) {
    paperSheet(cr, w, h, {0.98, 0.97, 0.94});
    label(cr, "EXHIBIT A - PRINTS", w / 2.0, 28.0, 20.0, colours::kInk, w - 30.0);
    const int columns = 2;
    const int rows = 2;
    const double cellW = (w - 40.0) / columns;
    const double cellH = (h - 70.0) / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const double cx = 20.0 + cellW * (column + 0.5);
            const double cy = 52.0 + cellH * (row + 0.5);
            cairo_rectangle(cr, cx - cellW / 2.0 + 4.0, cy - cellH / 2.0 + 4.0, cellW - 8.0, cellH - 8.0);
            setColour(cr, withAlpha(colours::kInk, 0.5));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            // One tilt per print, shared by its nine ridges so they stay nested.
            const double swirl = prng.uniform(-0.4, 0.4);
            for (int ridge = 1; ridge <= 9; ++ridge) {
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, swirl);
                // Stretches a unit circle into an oval that grows with each ridge. The ninth
                // reaches 0.324 of the cell's width and 0.396 of its height from the centre,
                // inside the frame drawn around it.
                cairo_scale(cr, ridge * cellW * 0.036, ridge * cellH * 0.044);
                // Leaves each ridge open by half a radian and turns the opening by 0.3 from one to
                // the next, so the gaps spiral instead of lining up.
                cairo_arc(cr, 0.0, 0.0, 1.0, 0.2 + ridge * 0.3, 2.0 * kPi - 0.3 + ridge * 0.3);
                // Restored before stroking: the path keeps its oval shape, while the pen returns
                // to an even 2.2 instead of being stretched with it.
                cairo_restore(cr);
                setColour(cr, withAlpha({0.15, 0.12, 0.20}, 0.85));
                cairo_set_line_width(cr, 2.2);
                cairo_stroke(cr);
            }
        }
    }
}

void ticket(cairo_t* cr, double w, double h) {
    const Colour card{0.96, 0.82, 0.55};
    paperSheet(cr, w, h, card, 12.0);
    cairo_rectangle(cr, 12.0, 12.0, w - 24.0, 36.0);
    fillOutlined(cr, {0.55, 0.15, 0.18}, colours::kInk, 2.0);
    label(cr, "RAILWAY", w / 2.0, 30.0, 22.0, colours::kPaper, w - 40.0);
    label(cr, "FIRST CLASS", w / 2.0, 76.0, 24.0, colours::kInk, w - 40.0);
    label(cr, "NIGHT EXPRESS", w / 2.0, 108.0, 18.0, kBlueInk, w - 40.0);
    label(cr, "NO. 0007", w / 2.0, h - 56.0, 26.0, colours::kAlarmRed, w - 40.0);
    const std::array<double, 2> dashes{6.0, 6.0};
    cairo_set_dash(cr, dashes.data(), 2, 0.0);
    cairo_move_to(cr, 10.0, h - 30.0);
    cairo_line_to(cr, w - 10.0, h - 30.0);
    setColour(cr, colours::kInk);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // Dashes stay set on the context until changed, so they are put back to solid.
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

void clipping(cairo_t* cr, double w, double h, Prng& prng) {
    paperSheet(cr, w, h, {0.90, 0.89, 0.84}, 2.0);
    label(cr, "THE DAILY", w / 2.0, 24.0, 18.0, colours::kInk, w - 30.0);
    label(cr, "DIAMOND STOLEN!", w / 2.0, 56.0, 26.0, colours::kInk, w - 24.0);
    cairo_rectangle(cr, 16.0, 80.0, w * 0.45, h * 0.4);
    fillOutlined(cr, {0.45, 0.45, 0.48}, colours::kInk, 2.0);
    polygonPath(cr, 16.0 + w * 0.225, 80.0 + h * 0.2, h * 0.12, 6, 0.0);
    fillOutlined(cr, {0.85, 0.9, 0.95}, colours::kInk, 2.0);
    // The column beside the picture gets as many lines as fit its height: at h 400 the picture is
    // 160 high and takes 11 lines.
    writtenLines(cr, w * 0.5 + 16.0, 88.0, w * 0.5 - 32.0, 14.0, static_cast<int>(h * 0.4 / 14.0), prng,
                 withAlpha(colours::kInk, 0.7));
    // Begins 16 below the picture and keeps space at the foot. At h 400 it starts at 256 with 7
    // lines, the last at 340.
    writtenLines(cr, 16.0, 96.0 + h * 0.4, w - 32.0, 14.0, static_cast<int>((h - 130.0 - h * 0.4) / 14.0), prng,
                 withAlpha(colours::kInk, 0.7));
}

void townMap(cairo_t* cr, double w, double h, Prng& prng) {
    paperSheet(cr, w, h, {0.93, 0.88, 0.72});
    setColour(cr, {0.55, 0.70, 0.85});
    cairo_set_line_width(cr, 16.0);
    cairo_move_to(cr, 0.0, h * 0.7);
    cairo_curve_to(cr, w * 0.3, h * 0.5, w * 0.6, h * 0.9, w, h * 0.6);
    cairo_stroke(cr);
    setColour(cr, withAlpha(colours::kInk, 0.6));
    cairo_set_line_width(cr, 3.0);
    for (int street = 0; street < 7; ++street) {
        cairo_move_to(cr, prng.uniform(0.0, w), 0.0);
        cairo_line_to(cr, prng.uniform(0.0, w), h);
    }
    // The seven streets are stroked as one path, so their crossings are no darker than the rest.
    cairo_stroke(cr);
    const std::array<double, 2> dashes{8.0, 6.0};
    cairo_set_dash(cr, dashes.data(), 2, 0.0);
    cairo_move_to(cr, 30.0, h - 30.0);
    cairo_curve_to(cr, w * 0.3, h * 0.2, w * 0.5, h * 0.8, w * 0.72, h * 0.3);
    setColour(cr, colours::kAlarmRed);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    // Without this the cross below would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0.0);
    // The cross is centred on the end of the dashed route, at 0.72 of the width and 0.3 of the
    // height; move both together.
    cairo_move_to(cr, w * 0.72 - 14.0, h * 0.3 - 14.0);
    cairo_line_to(cr, w * 0.72 + 14.0, h * 0.3 + 14.0);
    cairo_move_to(cr, w * 0.72 + 14.0, h * 0.3 - 14.0);
    cairo_line_to(cr, w * 0.72 - 14.0, h * 0.3 + 14.0);
    cairo_set_line_width(cr, 7.0);
    cairo_stroke(cr);
    label(cr, "THE HIDEOUT", w / 2.0, 28.0, 22.0, colours::kInk, w - 30.0);
}

void telegram(cairo_t* cr, double w, double h) {
    paperSheet(cr, w, h, {0.97, 0.92, 0.70}, 2.0);
    label(cr, "TELEGRAM", w / 2.0, 30.0, 26.0, colours::kInk, w - 30.0);
    const std::array<std::string_view, 4> words{"GOODS ARRIVE", "FRIDAY STOP", "TELL NO ONE", "STOP"};
    for (std::size_t i = 0; i < words.size(); ++i) {
        cairo_rectangle(cr, 16.0, 58.0 + i * 36.0, w - 32.0, 26.0);
        setColour(cr, withAlpha(colours::kWhite, 0.8));
        cairo_fill(cr);
        // 71 is the middle of a strip that starts at 58 and is 26 high, so the words stay centred
        // as both step down by 36. The fourth strip ends at 192, whatever the sheet's height.
        label(cr, words[i], w / 2.0, 71.0 + i * 36.0, 20.0, colours::kInk, w - 44.0);
    }
}

void receipt(cairo_t* cr, double w, double h, Prng& prng) {
    paperSheet(cr, w, h, {0.99, 0.98, 0.95}, 2.0);
    label(cr, "PAWN SHOP", w / 2.0, 28.0, 22.0, colours::kInk, w - 30.0);
    label(cr, "1 GOLD WATCH", w / 2.0, 64.0, 18.0, kBlueInk, w - 30.0);
    label(cr, "1 PEARL RING", w / 2.0, 92.0, 18.0, kBlueInk, w - 30.0);
    // The 190 covers 122 above the lines and 68 below for the closing words. At h 400 there are 11
    // lines, ending at 302.
    writtenLines(cr, 20.0, 122.0, w - 40.0, 18.0, static_cast<int>((h - 190.0) / 18.0), prng,
                 withAlpha(colours::kInk, 0.6));
    label(cr, "PAID IN CASH", w / 2.0, h - 40.0, 22.0, colours::kAlarmRed, w - 30.0);
}

void cheque(cairo_t* cr, double w, double h, Prng& prng) {
    paperSheet(cr, w, h, {0.85, 0.92, 0.86}, 6.0);
    for (int wave = 0; wave < 10; ++wave) {
        // Ten waves have nine gaps, so dividing by 9 puts the first at 20 and the last at h - 20.
        // They are drawn before the lettering so that it lies on top.
        cairo_move_to(cr, 8.0, 20.0 + wave * (h - 40.0) / 9.0);
        for (double x = 8.0; x < w - 8.0; x += 8.0) {
            cairo_line_to(cr, x, 20.0 + wave * (h - 40.0) / 9.0 + 4.0 * std::sin(x * 0.1));
        }
    }
    setColour(cr, withAlpha({0.3, 0.55, 0.4}, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    label(cr, "CITY BANK", w / 2.0, 30.0, 24.0, {0.1, 0.3, 0.2}, w - 30.0);
    label(cr, "PAY THE BEARER", w / 2.0, 70.0, 18.0, colours::kInk, w - 30.0);
    label(cr, "ONE THOUSAND", w / 2.0, 104.0, 22.0, kBlueInk, w - 30.0);
    // A single line counts as the last, so it comes out at half the given width and takes no
    // random number; the gap has no effect.
    writtenLines(cr, 20.0, h - 60.0, w - 40.0, 1.0, 1, prng, colours::kInk);
    label(cr, "FORGED?", w - 70.0, h - 32.0, 20.0, colours::kAlarmRed, 110.0);
}

}  // namespace

void drawEvidence(cairo_t* cr, int caseNumber) {
    const EvidenceLayout layout = evidenceLayout(caseNumber);
    const double w = layout.whole.width;
    const double h = layout.whole.height;
    // The matching restore undoes the clip, font options, pen and colours set from here on,
    // leaving the caller's context as it was.
    cairo_save(cr);
    // The lettering is unhinted, so it scales with the picture: a loose piece drawn smaller
    // shows the same letters in the same places, only smaller.
    const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> unhinted(
        cairo_font_options_create(), cairo_font_options_destroy);
    cairo_font_options_set_hint_metrics(unhinted.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(unhinted.get(), CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, unhinted.get());
    cairo_rectangle(cr, 0.0, 0.0, w, h);
    cairo_clip(cr);
    // Seeded by the case alone, so the picture comes out the same on each call and at any scale.
    // The painters take numbers in a fixed order; an extra draw in one of them changes the random
    // strokes after it.
    Prng prng(0xE71DE4CEu + static_cast<std::uint64_t>(caseNumber));
    switch (kindOf(caseNumber)) {
        case EvidenceKind::Photograph: photograph(cr, caseNumber, w, h); break;
        case EvidenceKind::Letter: letter(cr, w, h, prng); break;
        case EvidenceKind::Fingerprints: fingerprints(cr, w, h, prng); break;
        case EvidenceKind::Ticket: ticket(cr, w, h); break;
        case EvidenceKind::Clipping: clipping(cr, w, h, prng); break;
        case EvidenceKind::Map: townMap(cr, w, h, prng); break;
        case EvidenceKind::Telegram: telegram(cr, w, h); break;
        case EvidenceKind::Receipt: receipt(cr, w, h, prng); break;
        case EvidenceKind::Cheque: cheque(cr, w, h, prng); break;
    }
    cairo_restore(cr);
}

std::unique_ptr<Canvas> paintEvidence(int caseNumber, int scale) {
    const EvidenceLayout layout = evidenceLayout(caseNumber);
    // The canvas takes the size in points and applies the scale, so drawEvidence works in the same
    // coordinates at any density.
    auto canvas = std::make_unique<Canvas>(layout.whole.width, layout.whole.height, scale);
    drawEvidence(canvas->cr(), caseNumber);
    return canvas;
}

}  // namespace assetgen
