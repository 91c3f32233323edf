#pragma once

#include <memory>

#include "assets/src/Canvas.h"

namespace assetgen {

// The line-up backdrop (CharSelectBG.png): the whole 1024 x 768 window behind the two suspects
// and the evidence puzzle, a wall with height marks under a plate headed "WHO DID IT?". It is
// painted in parts that can be left out, so the heading can be told apart on the finished
// picture. Text needs a LetteringInUse alive.

// The heading's plate in window pixels (x to the right, y down from the top edge). The plate's
// gold outline, `outline` wide, is centred on the box's edge, so it reaches half that outside;
// the heading is written in the middle of the box.
struct HeadingPlate {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    double outline = 0.0;
};
inline constexpr HeadingPlate kHeadingPlate{387.0, 40.0, 250.0, 64.0, 4.0};

struct LineupBackdropParts {
    bool heading = true;  // the plate and the words on it
};

std::unique_ptr<Canvas> paintLineupBackdrop(LineupBackdropParts parts = {}, int scale = 1);

}  // namespace assetgen
