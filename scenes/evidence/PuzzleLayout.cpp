#include "scenes/evidence/PuzzleLayout.h"

#include <cassert>

namespace scenes::evidence {
namespace {

// Where the loose pieces lie, piece i at entry i: the same in every case.
constexpr std::array<DesignPoint, kMostPieces> kStarts = {{
    {528.5, 598.5},
    {742, 618},
    {935, 586.5},
    {913.5, 203},
    {672, 197.5},
}};

// The ten cases with a puzzle: their piece count, whether a shadow lies under the finished
// picture, and where each placed piece goes. The targets belong with the puzzle pictures.
constexpr std::array<PuzzleCase, 10> kPuzzles = {{
    {1, 5, false, {{{718, 319.5}, {757, 342.5}, {688.5, 342.5}, {758, 417}, {681.5, 416.5}}}},
    {2, 4, false, {{{802.5, 449.5}, {714, 449.5}, {710, 369}, {805, 368}}}},
    {5, 4, true, {{{666.5, 396}, {673.5, 379}, {728, 421}, {803, 353.5}}}},
    {7, 4, false, {{{877.5, 407}, {827, 405.5}, {764, 407}, {698.5, 415}}}},
    {10, 5, false, {{{663.5, 477}, {722.5, 480}, {647.5, 397}, {717, 415}, {702, 378}}}},
    {12, 4, false, {{{642, 477}, {737.5, 464.5}, {755.5, 404.5}, {661.5, 409.5}}}},
    {13, 4, false, {{{624.5, 505}, {651.5, 417}, {714, 429}, {675, 490.5}}}},
    {15, 5, false, {{{631, 442.5}, {700.5, 437}, {631, 348.5}, {668.5, 305.5}, {708.5, 333}}}},
    {17, 5, true, {{{705.5, 445.5}, {682.5, 437}, {709, 357.5}, {742, 410}, {737, 448}}}},
    {19, 4, true, {{{784.5, 363.5}, {635.5, 447}, {704.5, 450.5}, {725.5, 407}}}},
}};

}  // namespace

DesignPoint pieceStart(int piece) {
    assert(piece >= 1 && piece <= kMostPieces && "pieceStart: pieces are 1..5");
    return kStarts[static_cast<std::size_t>(piece - 1)];
}

const PuzzleCase* puzzleOf(int caseNumber) {
    for (const PuzzleCase& puzzle : kPuzzles) {
        if (puzzle.caseNumber == caseNumber) {
            return &puzzle;
        }
    }
    return nullptr;
}

int pieceCountOf(int caseNumber) {
    const PuzzleCase* puzzle = puzzleOf(caseNumber);
    return puzzle != nullptr ? puzzle->pieces : 0;
}

}  // namespace scenes::evidence
