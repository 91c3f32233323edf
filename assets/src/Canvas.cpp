/*
 * Keeps a cairo surface and its context together, so that callers draw in points while the surface
 * holds scale times as many pixels each way, and turns the result into a PNG with straight alpha.
 * Drawing goes through the context; saving, measuring and direct pixel access then read the
 * surface, after a flush that brings its memory up to date. Code that writes through pixels() has
 * to call markDirty() before drawing with cairo again. meanColour takes points, while paintedBox
 * and the raw access work in pixels.
 */
#include "assets/src/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/src/PngFile.h"

namespace assetgen {

namespace {

// Cairo keeps premultiplied alpha; PNG wants it straight. Rounds to nearest.
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    // The alpha must not be 0, which the caller sees to, and the channel must not exceed it, or
    // the result would not fit a byte. Channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    return static_cast<std::uint8_t>((channel * 255u + alpha / 2u) / alpha);
}

}  // namespace

Canvas::Canvas(int width, int height, int scale)
    : width_(width),
      height_(height),
      scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale)),
      cr_(nullptr) {
    assert(scale >= 1 && "Canvas::Canvas: the scale is a whole number of pixels a point");
    // Set before the context is made, which takes the surface's device transform as it is then.
    cairo_surface_set_device_scale(surface_, scale, scale);
    cr_ = cairo_create(surface_);
    // Words take the same room and shapes at every scale: neither their advances nor their
    // outlines are snapped to whole pixels, which would lay a line of text out by its pixels.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    // Cairo reports failure through a status and ignores calls on a failed object, so the check
    // can wait until here. The destructor does not run when a constructor throws, so both objects
    // are released by hand.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot make a " + std::to_string(width * scale) + "x" +
                                 std::to_string(height * scale) + " picture");
    }
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// A cairo error sticks to the context and turns later drawing into nothing, so this one check
// catches a failure in any earlier step, before the file is touched.
void Canvas::save(const std::filesystem::path& file) {
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("drawing " + file.string() + " failed: " + cairo_status_to_string(cairo_status(cr_)));
    }
    writeRgbaPng(file, pixelWidth(), pixelHeight(), straightRgba());
}

std::vector<std::uint8_t> Canvas::straightRgba() {
    cairo_surface_flush(surface_);
    const unsigned char* pixels = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixelWidth()) * static_cast<std::size_t>(pixelHeight()) *
                                   4u);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < pixelHeight(); ++y) {
        // Rows are found by the stride, in bytes, because cairo may pad them; the output has no
        // padding.
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < pixelWidth(); ++x) {
            // Each pixel is one native-endian 32-bit word, 0xAARRGGBB.
            std::uint32_t word = 0;
            std::memcpy(&word, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof word);
            const std::uint32_t alpha = word >> 24;
            // A clear pixel has no colour to recover, and dividing by its alpha would be a
            // division by zero.
            if (alpha == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
            } else {
                out[0] = unpremultiply((word >> 16) & 0xFFu, alpha);
                out[1] = unpremultiply((word >> 8) & 0xFFu, alpha);
                out[2] = unpremultiply(word & 0xFFu, alpha);
                out[3] = static_cast<std::uint8_t>(alpha);
            }
            out += 4;
        }
    }
    return rgba;
}

// The mean is weighted by opacity, so clear pixels lower the alpha but do not darken the colour.
// One opaque red pixel beside one clear pixel gives full red at alpha 0.5.
Colour Canvas::meanColour(int x, int y, int width, int height) {
    cairo_surface_flush(surface_);
    // Clipped in points, then scaled to pixels. On a canvas 100 wide, x 90 with width 30 covers 90
    // to 100, and only that part counts towards the alpha.
    const int x0 = std::clamp(x, 0, width_) * scale_;
    const int y0 = std::clamp(y, 0, height_) * scale_;
    const int x1 = std::clamp(x + width, 0, width_) * scale_;
    const int y1 = std::clamp(y + height, 0, height_) * scale_;
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 0.0;
    const std::uint32_t* words = pixels();
    for (int row = y0; row < y1; ++row) {
        for (int column = x0; column < x1; ++column) {
            const std::uint32_t word = words[static_cast<std::ptrdiff_t>(row) * stridePixels() + column];
            // Premultiplied sums are already weighted by opacity.
            r += static_cast<double>((word >> 16) & 0xFFu);
            g += static_cast<double>((word >> 8) & 0xFFu);
            b += static_cast<double>(word & 0xFFu);
            a += static_cast<double>(word >> 24);
        }
    }
    // A negative width or height would put the end before the start; it counts as an empty area
    // and gives clear black.
    const double count = static_cast<double>(std::max(0, x1 - x0)) * std::max(0, y1 - y0);
    if (a <= 0.0 || count <= 0.0) {
        return {0.0, 0.0, 0.0, 0.0};
    }
    // Colour and alpha sums are on the same 0 to 255 scale, so their quotient is already 0 to 1;
    // only the alpha needs the 255.
    return {r / a, g / a, b / a, a / (255.0 * count)};
}

// The corners are in pixels and both inclusive, so a single match at (3, 4) gives 3, 4, 3, 4 and a
// width of x1 - x0 + 1. With no match the starting values remain, and x1 of -1 lies below x0.
Canvas::PaintedBox Canvas::paintedBox(std::uint32_t minAlpha) {
    const std::uint32_t* words = pixels();
    PaintedBox box{pixelWidth(), pixelHeight(), -1, -1};
    for (int y = 0; y < pixelHeight(); ++y) {
        for (int x = 0; x < pixelWidth(); ++x) {
            if ((words[static_cast<std::ptrdiff_t>(y) * stridePixels() + x] >> 24) >= minAlpha) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
        }
    }
    return box;
}

// The words are premultiplied 0xAARRGGBB in the surface's own memory, so the pointer must not
// outlive the canvas.
std::uint32_t* Canvas::pixels() {
    cairo_surface_flush(surface_);
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_));
}

// Steps from row to row must use this, not pixelWidth(), as rows may be padded. The division is
// exact because cairo keeps ARGB32 rows aligned to whole words.
int Canvas::stridePixels() const { return cairo_image_surface_get_stride(surface_) / 4; }

// Tells cairo that the memory was changed behind its back, so that it does not go on using
// anything it had cached.
void Canvas::markDirty() { cairo_surface_mark_dirty(surface_); }

}  // namespace assetgen
