#pragma once

#include <array>

#include "app/Layout.h"
#include "assets/src/Colour.h"
#include "scenes/levelmap/LevelMapLayout.h"
#include "scenes/search/SearchLayout.h"

namespace assetgen {

// The counts the pictures are drawn for are the game's own.
inline constexpr int kCaseCount = app::kCaseCount;
inline constexpr int kObjectsPerCase = scenes::search::kObjectsPerCase;
inline constexpr int kDistrictCount = scenes::levelmap::kRegionCount;
inline constexpr int kMoreIconCount = 3;

// Cases that end in a jigsaw: how many pieces, and whether the board shows a shadow of the
// finished picture to place them on.
struct PuzzleCase {
    int caseNumber;
    int pieces;
    bool hasShadow;
};

inline constexpr std::array<PuzzleCase, 10> kPuzzleCases{{
    {1, 5, false},
    {2, 4, false},
    {5, 4, true},
    {7, 4, false},
    {10, 5, false},
    {12, 4, false},
    {13, 4, false},
    {15, 5, false},
    {17, 5, true},
    {19, 4, true},
}};

// The base colour of a case, used by its scene, folder and characters. Neighbouring cases get
// clearly different hues.
inline Colour caseColour(int caseNumber) { return fromHsv(caseNumber * 137.5, 0.55, 0.75); }

}  // namespace assetgen
