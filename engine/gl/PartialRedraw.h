#pragma once

#include <GLES2/gl2.h>

#include "engine/Geometry.h"
#include "engine/gl/DrawList.h"

namespace engine::gl {

// How a list differs from the list drawn before it.
struct ListChange {
    // Where (window points): empty when the two draw the same, the whole window when they cannot
    // be compared quad by quad (other batches, another window size). A frame that keeps its
    // picture need draw again only there.
    Rect area;
    // Whether a quad changed its place or shape, rather than only its colour, opacity or picture.
    bool moved = false;
};
ListChange changedArea(const DrawList& before, const DrawList& now);

// Whole frame pixels from the bottom left, as GL counts them: [left, right) x [bottom, top).
struct PixelBox {
    GLint left = 0, bottom = 0, right = 0, top = 0;

    GLsizei width() const { return right - left; }
    GLsizei height() const { return top - bottom; }
    bool empty() const { return right <= left || top <= bottom; }
};

// The pixels of an area of frame pixels, its edges rounded to the nearest.
PixelBox nearestPixels(const Rect& area);

// The pixels a redraw of `within` (window points) touches, where a window of `window` points
// (neither side 0) is drawn in `picture` (frame pixels; `pixels` its nearestPixels): the whole
// pixels that hold it and a pixel more on each side, which is what a quad in it can touch, kept
// within the picture's pixels. Empty when nothing of it lies in the picture.
PixelBox redrawnPixels(const Rect& within, Size window, const Rect& picture, const PixelBox& pixels);

}  // namespace engine::gl
