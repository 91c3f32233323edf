#pragma once

#include <cairo.h>

namespace assetgen {

// A grey checkerboard of 8-point squares over a box, the usual ground that shows a picture's
// transparent parts, for the review pages.
inline void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.30, 0.30, 0.33);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.38, 0.38, 0.41);
    for (double cy = y; cy < y + h; cy += 8.0) {
        for (double cx = x + (static_cast<int>((cy - y) / 8.0) % 2) * 8.0; cx < x + w; cx += 16.0) {
            cairo_rectangle(cr, cx, cy, 8.0, 8.0);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
