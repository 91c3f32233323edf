#include "assets/src/DrawingLibrary.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "assets/src/Canvas.h"
#include "assets/src/OwnDrawings.h"
#include "assets/src/Parallel.h"

namespace assetgen {

namespace {

constexpr std::string_view kOursPrefix = "ours:";
// The first rendering only finds where the drawing's paint lies in its page.
constexpr double kProbeSize = 512.0;
// Paint fainter than half (a glow, a haze of shadow) does not count as the drawing's extent,
// and is cut off beyond it: it would all but vanish once the thing is drawn small, and leave
// the thing's box, where a touch finds it, larger than what shows.
constexpr std::uint32_t kFaintestPaint = 128;

// The canvas's pixels as a raster, with the spans of its solid paint.
Raster rasterOf(Canvas& canvas) {
    Raster raster;
    raster.width = canvas.width();
    raster.height = canvas.height();
    const std::uint32_t* words = canvas.pixels();
    raster.pixels.resize(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height));
    for (int y = 0; y < raster.height; ++y) {
        std::memcpy(raster.pixels.data() + static_cast<std::ptrdiff_t>(y) * raster.width,
                    words + static_cast<std::ptrdiff_t>(y) * canvas.stridePixels(),
                    static_cast<std::size_t>(raster.width) * sizeof(std::uint32_t));
    }
    for (int y = 0; y < raster.height; ++y) {
        int x0 = raster.width;
        int x1 = -1;
        for (int x = 0; x < raster.width; ++x) {
            if ((raster.pixels[static_cast<std::size_t>(y * raster.width + x)] >> 24) >= kFaintestPaint) {
                x0 = std::min(x0, x);
                x1 = x;
            }
        }
        if (x1 >= x0) {
            raster.spans.push_back({y, x0, x1});
        }
    }
    return raster;
}

// Paints a drawing into a probe-sized square, then again with its painted part alone filling
// kRasterSize on its longer side, a pixel of room all round. `paint(cr, x, y, size)` paints the
// whole drawing fitted into the square (x, y, size, size).
template <typename Paint>
Raster renderCropped(const std::string& drawing, Paint paint) {
    Canvas probe(static_cast<int>(kProbeSize), static_cast<int>(kProbeSize));
    paint(probe.cr(), 0.0, 0.0, kProbeSize);
    const Canvas::PaintedBox box = probe.paintedBox(kFaintestPaint);
    if (box.empty()) {
        throw std::runtime_error("the drawing " + drawing + " paints nothing");
    }
    const double boxWidth = box.x1 - box.x0 + 1.0;
    const double boxHeight = box.y1 - box.y0 + 1.0;
    const double scale = (Raster::kRasterSize - 2.0) / std::max(boxWidth, boxHeight);
    Canvas cropped(static_cast<int>(std::ceil(boxWidth * scale)) + 2,
                   static_cast<int>(std::ceil(boxHeight * scale)) + 2);
    paint(cropped.cr(), 1.0 - box.x0 * scale, 1.0 - box.y0 * scale, kProbeSize * scale);
    return rasterOf(cropped);
}

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

std::string readFile(const std::filesystem::path& file, const std::string& drawing) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        throw std::runtime_error("cannot read the drawing " + drawing + " (" + file.string() + ")");
    }
    return std::move(bytes).str();
}

Raster renderSvg(const std::filesystem::path& file, const std::string& drawing) {
    const std::string svg = readFile(file, drawing);
    // Words in a drawing come out in whatever fonts the machine has, so the pack would differ
    // from one machine to the next; and a thing to be found must not be labelled.
    for (const std::string_view element : {"<text", "<flowRoot", ":text"}) {
        if (svg.find(element) != std::string::npos) {
            throw std::runtime_error("the drawing " + drawing + " has text in it; choose one without");
        }
    }
    GError* rawError = nullptr;
    const std::unique_ptr<RsvgHandle, GObjectUnref> handle(rsvg_handle_new_from_data(
        reinterpret_cast<const guint8*>(svg.data()), static_cast<gsize>(svg.size()), &rawError));
    const std::unique_ptr<GError, GErrorFree> error(rawError);
    if (!handle) {
        throw std::runtime_error("cannot read the drawing " + drawing + " (" + file.string() +
                                 "): " + (error ? error->message : "unknown error"));
    }
    return renderCropped(drawing, [&](cairo_t* cr, double x, double y, double size) {
        const RsvgRectangle viewport{x, y, size, size};
        GError* renderError = nullptr;
        if (!rsvg_handle_render_document(handle.get(), cr, &viewport, &renderError)) {
            const std::unique_ptr<GError, GErrorFree> owned(renderError);
            throw std::runtime_error("cannot draw " + drawing + ": " + (owned ? owned->message : "unknown error"));
        }
    });
}

Raster renderOwn(const std::string& drawing) {
    const std::string_view name = std::string_view(drawing).substr(kOursPrefix.size());
    // Our drawings are laid out in a 100-unit box but may reach a little past it.
    return renderCropped(drawing, [&](cairo_t* cr, double x, double y, double size) {
        cairo_save(cr);
        cairo_translate(cr, x + size * 0.1, y + size * 0.1);
        cairo_scale(cr, size * 0.8 / 100.0, size * 0.8 / 100.0);
        const bool known = drawOwn(name, cr);
        cairo_restore(cr);
        if (!known) {
            throw std::runtime_error("no drawing of ours is called \"" + std::string(name) + "\"");
        }
    });
}

}  // namespace

std::uint64_t Raster::digest() const {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto add = [&hash](std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((word >> shift) & 0xFFu)) * 0x100000001b3ull;
        }
    };
    add(static_cast<std::uint32_t>(width));
    add(static_cast<std::uint32_t>(height));
    for (const std::uint32_t word : pixels) {
        add(word);
    }
    return hash;
}

TurnedInk turnedInk(const Raster& raster, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    TurnedInk ink{1e9, 1e9, -1e9, -1e9};
    const double cx = raster.width / 2.0;
    const double cy = raster.height / 2.0;
    for (const Raster::Span& span : raster.spans) {
        for (const double x : {static_cast<double>(span.x0), span.x1 + 1.0}) {
            for (const double y : {static_cast<double>(span.y), span.y + 1.0}) {
                const double tx = (x - cx) * c - (y - cy) * s;
                const double ty = (x - cx) * s + (y - cy) * c;
                ink.x0 = std::min(ink.x0, tx);
                ink.y0 = std::min(ink.y0, ty);
                ink.x1 = std::max(ink.x1, tx);
                ink.y1 = std::max(ink.y1, ty);
            }
        }
    }
    if (raster.spans.empty()) {
        return {};
    }
    return ink;
}

RasterSurface::RasterSurface(const Raster& raster)
    : surface_(cairo_image_surface_create_for_data(
          // Cairo only reads a source surface's pixels.
          reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(raster.pixels.data())), CAIRO_FORMAT_ARGB32,
          raster.width, raster.height, raster.width * 4)) {}

RasterSurface::~RasterSurface() { cairo_surface_destroy(surface_); }

DrawingLibrary::DrawingLibrary(std::filesystem::path clipArtFolder) : clipArtFolder_(std::move(clipArtFolder)) {}

void DrawingLibrary::load(const std::vector<std::string>& drawings) {
    std::vector<std::string> missing;
    for (const std::string& drawing : drawings) {
        if (!rasters_.contains(drawing) && std::find(missing.begin(), missing.end(), drawing) == missing.end()) {
            missing.push_back(drawing);
        }
    }
    std::vector<Raster> rendered(missing.size());
    std::vector<std::string> faults(missing.size());
    forEachInParallel(static_cast<int>(missing.size()), [&](int index) {
        const std::string& drawing = missing[static_cast<std::size_t>(index)];
        try {
            rendered[static_cast<std::size_t>(index)] =
                drawing.starts_with(kOursPrefix) ? renderOwn(drawing) : renderSvg(clipArtFolder_ / drawing, drawing);
        } catch (const std::runtime_error& error) {
            faults[static_cast<std::size_t>(index)] = error.what();
        }
    });
    // Every drawing that failed, so one run names them all.
    std::string message;
    for (const std::string& fault : faults) {
        if (!fault.empty()) {
            message += (message.empty() ? "" : "\n  ") + fault;
        }
    }
    if (!message.empty()) {
        throw std::runtime_error(message);
    }
    for (std::size_t index = 0; index < missing.size(); ++index) {
        rasters_.emplace(missing[index], std::move(rendered[index]));
    }
}

const Raster& DrawingLibrary::raster(const std::string& drawing) const {
    const auto found = rasters_.find(drawing);
    assert(found != rasters_.end() && "DrawingLibrary::raster: the drawing was not loaded");
    return found->second;
}

}  // namespace assetgen
