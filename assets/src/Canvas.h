#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "assets/src/Colour.h"

namespace assetgen {

// One picture being drawn: a transparent ARGB cairo surface of a fixed size and its context.
// Cairo's y axis points down, so y = 0 is the picture's top edge.
//
// Drawing is in points; the surface has `scale` pixels a point each way (its device scale), so
// the same vector drawing lands at the same places at any scale and only comes out sharper.
// Whatever reads or writes pixels directly works in pixels: pixelWidth() x pixelHeight() of them.
class Canvas {
public:
    // A picture of width x height points at `scale` (1 or more) pixels a point.
    Canvas(int width, int height, int scale = 1);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    // The picture's size in points.
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels a point; the picture is width() * scale() x height() * scale() pixels.
    int scale() const { return scale_; }
    int pixelWidth() const { return width_ * scale_; }
    int pixelHeight() const { return height_ * scale_; }

    // Writes the picture as an RGBA PNG; throws std::runtime_error when drawing or writing failed.
    void save(const std::filesystem::path& file);

    // The picture as straight (not premultiplied) RGBA bytes, top row first: what save() writes.
    std::vector<std::uint8_t> straightRgba();

    // The mean colour of the pixels in the box of points (clipped to the picture), each weighted
    // by its opacity; the alpha is the box's mean opacity. Transparent boxes give transparent black.
    Colour meanColour(int x, int y, int width, int height);

    // The box of the pixels at least `minAlpha` (0..255) opaque, in pixels; its corners are
    // inclusive, and empty() when no pixel is.
    struct PaintedBox {
        int x0 = 0;
        int y0 = 0;
        int x1 = -1;
        int y1 = -1;
        bool empty() const { return x1 < x0 || y1 < y0; }
    };
    PaintedBox paintedBox(std::uint32_t minAlpha);

    // Premultiplied ARGB words, row by row, for reading and writing pixels directly. Call
    // markDirty() after writing through it.
    std::uint32_t* pixels();
    int stridePixels() const;
    void markDirty();

private:
    int width_;   // points
    int height_;  // points
    int scale_;   // pixels a point, 1 or more
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace assetgen
