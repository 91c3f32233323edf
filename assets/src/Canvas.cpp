#include "assets/src/Canvas.h"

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
    return static_cast<std::uint8_t>((channel * 255u + alpha / 2u) / alpha);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " picture");
    }
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::save(const std::filesystem::path& file) {
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("drawing " + file.string() + " failed: " + cairo_status_to_string(cairo_status(cr_)));
    }
    cairo_surface_flush(surface_);
    const unsigned char* pixels = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < height_; ++y) {
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width_; ++x) {
            // Each pixel is one native-endian 32-bit word, 0xAARRGGBB.
            std::uint32_t word = 0;
            std::memcpy(&word, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof word);
            const std::uint32_t alpha = word >> 24;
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
    writeRgbaPng(file, width_, height_, rgba);
}

}  // namespace assetgen
