#pragma once

// What the layout tables beside the scenes share with the rest of the game: the point type of
// the design space and the number of cases. The layout sources are also compiled into the asset
// generator, which links neither the engine nor the game, so this header stays header-only and
// includes nothing outside the standard library.

namespace app {

// Cases (levels) are numbered 1..kCaseCount.
inline constexpr int kCaseCount = 21;

// A position on the 1024 x 768 design space, origin bottom left.
struct DesignPoint {
    float x = 0.0f;
    float y = 0.0f;
};

}  // namespace app
