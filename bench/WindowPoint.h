#pragma once

#include "engine/Geometry.h"

namespace bench {

// A pixel of an X window, counted from its top left corner, as xdotool takes it.
struct WindowPixel {
    int x = 0;
    int y = 0;

    friend bool operator==(WindowPixel, WindowPixel) = default;
};

// The window pixel a script's design point (origin bottom left, 1024 x 768) lands in, for a
// window of `window` pixels: the game shows its design space in the largest 4:3 area the window
// holds, centred (engine::pictureArea under the whole fit), and reads a pointer at the middle of
// its pixel. So the pixel is the one the point lies in; a point on a pixel edge takes the pixel
// to its right and below it on screen, and a point off the picture the nearest pixel of the
// window. A 1024 x 768 window maps the design space 1:1 with y flipped.
WindowPixel windowPixel(engine::Point design, engine::Size window);

}  // namespace bench
