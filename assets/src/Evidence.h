#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "assets/src/Canvas.h"

namespace assetgen {

// The evidence of the ten puzzle cases: one picture (a torn photograph, a letter, a
// fingerprint card, a ticket...) cut into the case's pieces around the places the game snaps
// them to. Boxes are in window pixels: x to the right, y down from the top edge of the 1024 x
// 768 design window (the game's design points have y up; y here is 768 minus that).

struct PixelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr int kMostEvidencePieces = 5;

// A loose piece, as it lies before it is placed: the pixels of the whole picture in `cut`
// that the piece owns, drawn `scale` times their size and centred in a picture of width x
// height. The game centres that picture on the piece's start point, where it lies wholly in
// the window and clear of the line-up's heading; its size is odd or even as the start point
// is on a half or a whole pixel, so the picture's pixels fall on the window's.
struct LoosePiece {
    PixelBox cut;        // the box of the window pixels the piece owns
    double scale = 1.0;  // at most 1, and the same for every loose piece of a case
    int width = 0;
    int height = 0;
};

struct EvidenceLayout {
    int caseNumber = 0;
    int pieces = 0;
    PixelBox whole;                                           // the whole picture
    std::array<PixelBox, kMostEvidencePieces> pieceBoxes;     // each placed piece's picture, centred on its place
    std::array<LoosePiece, kMostEvidencePieces> loosePieces;  // each loose piece, centred on its start point
    PixelBox shadow;                                          // the shadow picture, centred where the game lays it
};

// Null-free: only for the cases with a puzzle (see Cases.h).
EvidenceLayout evidenceLayout(int caseNumber);

// Which piece (0-based) owns the window pixel (x, y) of the whole picture. Every pixel of the
// whole box belongs to exactly one piece, so the pieces put together give the whole back.
int pieceAt(const EvidenceLayout& layout, int x, int y);

// Draws the whole evidence picture on `cr` in the picture's own coordinates, (0, 0) its top
// left corner and layout.whole's size, clipped to that box: on a canvas of that size as it
// is, or through any transform the caller sets. Draws text, so a LetteringInUse must be alive.
void drawEvidence(cairo_t* cr, int caseNumber);

// The whole evidence picture, the size of layout.whole in points, at `scale` pixels a point.
std::unique_ptr<Canvas> paintEvidence(int caseNumber, int scale = 1);

}  // namespace assetgen
