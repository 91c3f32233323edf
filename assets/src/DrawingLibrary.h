#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// One drawing of a thing, rendered once and kept as pixels: premultiplied ARGB words, row by
// row with no padding, cropped to what the drawing paints, kRasterSize pixels on its longer
// side. The generator paints things from it at any smaller size, turned and toned; rendering
// each drawing once keeps the pack's many copies of a thing cheap.
struct Raster {
    static constexpr int kRasterSize = 320;

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // For each row that shows paint, its first and last painted pixel: the drawing's outline as
    // far as turning it needs, so a turned round thing is boxed by itself, not by its corners.
    struct Span {
        int y;
        int x0;
        int x1;
    };
    std::vector<Span> spans;

    // An FNV-1a digest of the pixels: the same for the same drawing under any name.
    std::uint64_t digest() const;
};

// The box of a raster's paint turned by `angle` about the raster's centre, in raster pixels
// from that centre.
struct TurnedInk {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};
TurnedInk turnedInk(const Raster& raster, double angle);

// A cairo surface over a raster's pixels, for painting from; the raster must outlive it.
class RasterSurface {
public:
    explicit RasterSurface(const Raster& raster);
    ~RasterSurface();
    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    cairo_surface_t* get() const { return surface_; }

private:
    cairo_surface_t* surface_;
};

// The drawings the catalogue names: "ours:NAME" for one of our own (OwnDrawings.h), anything
// else a path under the clip-art folder, an SVG file rendered with librsvg.
class DrawingLibrary {
public:
    explicit DrawingLibrary(std::filesystem::path clipArtFolder);

    // Renders every drawing not yet loaded, a few at a time. Throws std::runtime_error naming
    // each drawing that cannot be read, has text in it or paints nothing, and why.
    void load(const std::vector<std::string>& drawings);

    // A loaded drawing; asserts that it was loaded.
    const Raster& raster(const std::string& drawing) const;

    const std::filesystem::path& clipArtFolder() const { return clipArtFolder_; }

private:
    std::filesystem::path clipArtFolder_;
    std::map<std::string, Raster> rasters_;
};

}  // namespace assetgen
