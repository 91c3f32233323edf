#pragma once

#include <SDL.h>

#include <cstdint>

namespace tests {

// What the X server shows at (x, y) of an SDL window on X11, y from the top, as 0xRRGGBB; all
// bits set when it cannot be read. After every request sent on SDL's connection has been handled.
// Kept apart from the tests, whose headers Xlib's macros (None, Bool) clash with.
std::uint32_t xWindowPixel(SDL_Window* window, int x, int y);

}  // namespace tests
