#pragma once

#include <memory>

#include "assets/src/Canvas.h"

namespace assetgen {

// The written papers of the pack: the clue card of each case (LevelOverHint<N>.png) and the
// open case file the search scene's popup lies on (Hb_PopupBG.png). Each is painted in parts
// that can be left out, so the parts can be told apart on the finished picture. Text needs a
// LetteringInUse alive.

// A box in a picture's pixels: x to the right, y down from the top edge; right and bottom are
// one past the last column and row.
struct PaperBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

inline constexpr int kClueCardWidth = 600;
inline constexpr int kClueCardHeight = 400;

// Where the clue card's writing goes: the heading above the red rule, the witness's words
// under it. The words are set at the largest size whose lines fit their box; the stamp lies
// below that box and the sketch to its right.
struct ClueCardLayout {
    PaperBox heading;
    PaperBox words;
};
ClueCardLayout clueCardLayout();

struct ClueCardParts {
    bool writing = true;  // the heading and the witness's words
    bool sketch = true;   // the pinned snapshot with the witness's sketch
    bool stamp = true;    // the red CLUE stamp
};

// The clue card of case 1..21, kClueCardWidth x kClueCardHeight points at `scale` pixels a point.
std::unique_ptr<Canvas> paintClueCard(int caseNumber, ClueCardParts parts = {}, int scale = 1);

inline constexpr int kPopupBoardWidth = 640;
inline constexpr int kPopupBoardHeight = 480;

struct PopupBoardParts {
    bool sheet = true;    // the ruled sheet clipped into the folder
    bool caption = true;  // "CASE FILE", written on the sheet
};

// The popup's board: a manila folder with a ruled sheet in it, kPopupBoardWidth x
// kPopupBoardHeight points at `scale` pixels a point.
std::unique_ptr<Canvas> paintPopupBoard(PopupBoardParts parts = {}, int scale = 1);

}  // namespace assetgen
