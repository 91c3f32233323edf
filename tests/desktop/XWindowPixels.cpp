/*
 * Reads one pixel of an SDL window back from the X server, using the display connection and window
 * handle that SDL itself holds.
 */
#include "tests/desktop/XWindowPixels.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tests {

std::uint32_t xWindowPixel(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return ~std::uint32_t{0};
    }
    Display* display = info.info.x11.display;
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return ~std::uint32_t{0};
    }
    // The mask clears the top byte, so a pixel that was read can never equal the all-ones failure
    // value.
    const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFFul);
    XDestroyImage(image);
    return pixel;
}

}  // namespace tests
