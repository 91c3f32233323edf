#include <array>
#include <numbers>
#include <string>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kPieceSize = 80;
constexpr int kShadowSize = 260;

// A jigsaw piece in an 80-unit box: a square body with knobs on its top and right sides.
void piecePath(cairo_t* cr) {
    cairo_rectangle(cr, 6.0, 16.0, 54.0, 54.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 33.0, 14.0, 10.0, 0.0, 2.0 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 62.0, 43.0, 10.0, 0.0, 2.0 * kPi);
}

// The piece's sub-paths overlap, so the outline is stroked at double width first and the fill
// painted over it: only the outer half of the stroke, along the piece's edge, stays visible.
void fillPiece(cairo_t* cr, Colour fill, Colour outline, double lineWidth) {
    piecePath(cr);
    setColour(cr, outline);
    cairo_set_line_width(cr, lineWidth * 2.0);
    cairo_stroke_preserve(cr);
    setColour(cr, fill);
    cairo_fill(cr);
}

void writePiece(const PackFolder& pack, const PuzzleCase& puzzle, int part) {
    Canvas canvas(kPieceSize, kPieceSize);
    cairo_t* cr = canvas.cr();
    const Colour fill = shade(caseColour(puzzle.caseNumber), 0.35 - 0.15 * part);
    fillPiece(cr, fill, colours::kInk, 2.5);
    TextStyle label;
    label.size = 28.0;
    label.fill = colours::kWhite;
    label.outline = colours::kInk;
    label.outlineWidth = 3.0;
    centredText(cr, std::to_string(part), 33.0, 43.0, label);
    // The loose piece and the piece once placed look the same.
    const std::string suffix = "Part" + std::to_string(part) + ".png";
    canvas.save(pack.file(numbered("Puzzle", puzzle.caseNumber, suffix)));
    canvas.save(pack.file(numbered("PuzzleItem", puzzle.caseNumber, suffix)));
}

struct Slot {
    double x;
    double y;
};

// Where the pieces' shadows sit on the board: the four quarters, and the centre for a fifth.
constexpr std::array<Slot, 5> kSlots{{{10.0, 10.0}, {170.0, 10.0}, {10.0, 170.0}, {170.0, 170.0}, {90.0, 90.0}}};

void writeShadow(const PackFolder& pack, const PuzzleCase& puzzle) {
    Canvas canvas(kShadowSize, kShadowSize);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 4.0, 4.0, kShadowSize - 8.0, kShadowSize - 8.0, 20.0);
    setColour(cr, withAlpha(colours::kBlack, 0.35));
    cairo_fill_preserve(cr);
    const std::array<double, 2> dashes{10.0, 6.0};
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0.0);
    setColour(cr, withAlpha(colours::kWhite, 0.8));
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    for (int part = 1; part <= puzzle.pieces; ++part) {
        const Slot& slot = kSlots[static_cast<std::size_t>(part - 1)];
        // Drawn opaque in a group and laid down see-through, so the overlapping strokes inside
        // the piece do not show through its fill.
        cairo_save(cr);
        cairo_push_group(cr);
        cairo_translate(cr, slot.x, slot.y);
        fillPiece(cr, colours::kBlack, colours::kWhite, 1.5);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.6);
        cairo_restore(cr);
    }
    canvas.save(pack.file(numbered("PuzzleShadow", puzzle.caseNumber, ".png")));
}

}  // namespace

void writePuzzleArt(const PackFolder& pack) {
    for (const PuzzleCase& puzzle : kPuzzleCases) {
        for (int part = 1; part <= puzzle.pieces; ++part) {
            writePiece(pack, puzzle, part);
        }
        if (puzzle.hasShadow) {
            writeShadow(pack, puzzle);
        }
    }
}

}  // namespace assetgen
