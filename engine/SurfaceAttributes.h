#pragma once

#include <cstdint>

namespace engine {

// The drawing-surface format the game asks its host for: bits per channel, depth and stencil.
struct SurfaceAttributes {
    std::int32_t red = 8;
    std::int32_t green = 8;
    std::int32_t blue = 8;
    std::int32_t alpha = 8;
    std::int32_t depth = 24;
    std::int32_t stencil = 8;

    friend bool operator==(const SurfaceAttributes&, const SurfaceAttributes&) = default;
};

}  // namespace engine
