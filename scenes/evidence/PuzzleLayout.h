#pragma once

#include <array>

#include "app/Layout.h"

namespace scenes::evidence {

inline constexpr int kMostPieces = 5;

// The design point of every layout table, under the name these tables (and the asset
// generator) use for it.
using app::DesignPoint;

struct PuzzleCase {
    int caseNumber = 0;
    int pieces = 0;  // 4 or 5
    bool hasShadow = false;
    std::array<DesignPoint, kMostPieces> targets{};  // entries 0..pieces-1 used
};

// Where the shadow picture of cases 5, 17 and 19 lies, under the finished puzzle.
inline constexpr DesignPoint kShadowPosition{718.5f, 385.5f};

// Where loose piece 1..5 lies before it is placed.
DesignPoint pieceStart(int piece);
// The puzzle of a case, or null for the eleven cases without one.
const PuzzleCase* puzzleOf(int caseNumber);
// 0 for a case without a puzzle.
int pieceCountOf(int caseNumber);

}  // namespace scenes::evidence
