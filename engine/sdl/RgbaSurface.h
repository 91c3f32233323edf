#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine::sdl {

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
// An SDL surface of our own, freed when it goes.
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

// A surface holding its own copy of straight-alpha pixels, four bytes a pixel (red, green, blue,
// alpha) in rows top to bottom, in SDL_PIXELFORMAT_RGBA32: the format whose bytes lie in that
// order on any machine. Null, with the reason in `error`, when `bytes` is not width x height
// pixels or SDL cannot make the surface.
SurfacePtr rgbaSurface(int width, int height, const std::uint8_t* rgba, std::size_t bytes, std::string& error);

}  // namespace engine::sdl
