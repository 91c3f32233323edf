/*
 * Copies a caller's packed RGBA pixels into a new SDL surface, after checking that the byte count
 * matches the size exactly.
 */
#include "engine/sdl/RgbaSurface.h"

#include <cstring>

namespace engine::sdl {

SurfacePtr rgbaSurface(int width, int height, const std::uint8_t* rgba, std::size_t bytes, std::string& error) {
    // A negative width wraps to a huge value here, but the check below rejects it before the row
    // is used. For 2 x 3 pixels a row is 8 bytes and the whole must be 24.
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    if (width <= 0 || height <= 0 || rgba == nullptr || bytes != row * static_cast<std::size_t>(height)) {
        error = "the pixels are not " + std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels";
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = std::string("SDL cannot make the surface: ") + SDL_GetError();
        return nullptr;
    }
    // A new surface of this format needs no lock; its rows may be padded past their pixels.
    auto* to = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        std::memcpy(to + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                    rgba + static_cast<std::size_t>(y) * row, row);
    }
    return surface;
}

}  // namespace engine::sdl
