#pragma once

#include <cairo.h>

#include <filesystem>

namespace assetgen {

// One picture being drawn: a transparent ARGB cairo surface of a fixed size and its context.
// Cairo's y axis points down, so y = 0 is the picture's top edge.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Writes the picture as an RGBA PNG; throws std::runtime_error when drawing or writing failed.
    void save(const std::filesystem::path& file);

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace assetgen
