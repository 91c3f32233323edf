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

struct EvidenceLayout {
    int caseNumber = 0;
    int pieces = 0;
    PixelBox whole;                                        // the whole picture
    std::array<PixelBox, kMostEvidencePieces> pieceBoxes;  // each piece's picture, centred on its place
    PixelBox shadow;                                       // the shadow picture, centred where the game lays it
};

// Null-free: only for the cases with a puzzle (see Cases.h).
EvidenceLayout evidenceLayout(int caseNumber);

// Which piece (0-based) owns the window pixel (x, y) of the whole picture. Every pixel of the
// whole box belongs to exactly one piece, so the pieces put together give the whole back.
int pieceAt(const EvidenceLayout& layout, int x, int y);

// The whole evidence picture, the size of layout.whole. Draws text, so a LetteringInUse must
// be alive.
std::unique_ptr<Canvas> paintEvidence(int caseNumber);

}  // namespace assetgen
