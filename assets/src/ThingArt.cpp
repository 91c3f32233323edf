#include "assets/src/ThingArt.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

// How much of a drawing's own colour gives way to its grey: clip art comes in every saturation,
// the scenes in muted ones.
constexpr double kMute = 0.18;
// How much lighter the lamp's side is than the middle, and the far side darker.
constexpr double kLampShading = 0.16;

// The outline's width in points for a thing of this size: as heavy as the furniture's lines on
// large things, never thinner than a point and a bit.
double outlineWidth(double size) { return std::clamp(size * 0.045, 1.4, 3.0); }

// The scale from raster pixels to picture pixels that makes the turned, outlined drawing `size`
// long on its longer side.
double scaleOf(const TurnedInk& ink, double size) {
    return std::max(size - 2.0 * outlineWidth(size), 1.0) / std::max({ink.width(), ink.height(), 1.0});
}

double unpremultiplied(std::uint32_t word, int shift, double alpha) {
    return static_cast<double>((word >> shift) & 0xFFu) / 255.0 / alpha;
}

std::uint32_t channel(double value, double alpha, int shift) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * alpha * 255.0)) << shift;
}

// Recolours every painted pixel: muted, lit, toned, shaded by where the lamp is. The shading
// goes by the pixel's point, so it falls alike at any scale.
void treatColours(Canvas& picture, const ThingLook& look) {
    std::uint32_t* words = picture.pixels();
    const int stride = picture.stridePixels();
    const double scale = picture.scale();
    const double cx = picture.width() / 2.0;
    const double cy = picture.height() / 2.0;
    const double reach = std::max(1.0, look.size / 2.0);
    for (int y = 0; y < picture.pixelHeight(); ++y) {
        for (int x = 0; x < picture.pixelWidth(); ++x) {
            std::uint32_t& word = words[static_cast<std::ptrdiff_t>(y) * stride + x];
            const double alpha = static_cast<double>(word >> 24) / 255.0;
            if (alpha <= 0.0) {
                continue;
            }
            Colour colour{unpremultiplied(word, 16, alpha), unpremultiplied(word, 8, alpha),
                          unpremultiplied(word, 0, alpha)};
            const double grey = 0.3 * colour.r + 0.59 * colour.g + 0.11 * colour.b;
            colour = mix(colour, {grey, grey, grey}, kMute);
            colour = mix(lit(look.light, colour), look.tone, look.toneShare);
            const double towardsLamp =
                (((x + 0.5) / scale - cx) * look.lampX + ((y + 0.5) / scale - cy) * look.lampY) / reach;
            const double shading = 1.0 + kLampShading * std::clamp(towardsLamp, -1.0, 1.0);
            word = channel(colour.r * shading, alpha, 16) | channel(colour.g * shading, alpha, 8) |
                   channel(colour.b * shading, alpha, 0) | (word & 0xFF000000u);
        }
    }
    picture.markDirty();
}

// Each pixel's mean over the `scale` x `scale` box centred on it (a tent across its
// neighbours when the box has an even side), rows then columns; edges repeat.
std::vector<double> pointBlurred(const std::vector<double>& values, int w, int h, int scale) {
    // The weights of a box `scale` wide centred on a pixel: whole pixels inside, half at the ends
    // when scale is even.
    std::vector<double> weights;
    const int half = scale / 2;
    for (int d = -half; d <= half; ++d) {
        weights.push_back((scale % 2 == 0 && std::abs(d) == half ? 0.5 : 1.0) / scale);
    }
    const auto pass = [&](const std::vector<double>& in, int dx, int dy) {
        std::vector<double> out(in.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                double sum = 0.0;
                for (int d = -half; d <= half; ++d) {
                    const int sx = std::clamp(x + d * dx, 0, w - 1);
                    const int sy = std::clamp(y + d * dy, 0, h - 1);
                    sum += in[static_cast<std::size_t>(sy * w + sx)] * weights[static_cast<std::size_t>(d + half)];
                }
                out[static_cast<std::size_t>(y * w + x)] = sum;
            }
        }
        return out;
    };
    return pass(pass(values, 1, 0), 0, 1);
}

// Lays the scene's ink under the drawing wherever a disc of the outline's width around a pixel
// reaches paint: one even outline round the whole silhouette, whatever lines the drawing had.
// `width` is in pixels.
void outline(Canvas& picture, Colour ink, double width) {
    const int w = picture.pixelWidth();
    const int h = picture.pixelHeight();
    std::uint32_t* words = picture.pixels();
    const int stride = picture.stridePixels();
    std::vector<double> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            alpha[static_cast<std::size_t>(y * w + x)] =
                static_cast<double>(words[static_cast<std::ptrdiff_t>(y) * stride + x] >> 24) / 255.0;
        }
    }
    // The outline is as dark as the drawing's opacity a point across: finer pixels resolve a
    // thin, half see-through drawing into some pixels more opaque than any of a coarser
    // picture, and the disc's strongest tap would make the outline darker the finer the scale.
    if (picture.scale() > 1) {
        alpha = pointBlurred(alpha, w, h, picture.scale());
    }
    // A disc of the outline's radius, whole inside and fading over its last pixel.
    const int reach = static_cast<int>(std::ceil(width + 1.0));
    struct Tap {
        int dx;
        int dy;
        double weight;
    };
    std::vector<Tap> disc;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const double weight = std::clamp(width + 1.0 - std::hypot(dx, dy), 0.0, 1.0);
            if (weight > 0.0) {
                disc.push_back({dx, dy, weight});
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double cover = 0.0;
            for (const Tap& tap : disc) {
                const int sx = x + tap.dx;
                const int sy = y + tap.dy;
                if (sx >= 0 && sy >= 0 && sx < w && sy < h) {
                    cover = std::max(cover, alpha[static_cast<std::size_t>(sy * w + sx)] * tap.weight);
                }
            }
            std::uint32_t& word = words[static_cast<std::ptrdiff_t>(y) * stride + x];
            const double own = static_cast<double>(word >> 24) / 255.0;
            const double under = cover * (1.0 - own);
            if (under <= 0.0) {
                continue;
            }
            const auto add = [&](int shift, double inkValue) {
                const double value = static_cast<double>((word >> shift) & 0xFFu) + inkValue * under * 255.0;
                return static_cast<std::uint32_t>(std::lround(std::min(value, 255.0))) << shift;
            };
            word = add(24, 1.0) | add(16, ink.r) | add(8, ink.g) | add(0, ink.b);
        }
    }
    picture.markDirty();
}

// The thing painted, treated and outlined on the whole picture pictureSizeOf gives, not yet cut.
std::unique_ptr<Canvas> drawUncut(const Raster& raster, const ThingLook& look, int scale) {
    const PictureSize size = pictureSizeOf(raster, look.size, look.angle);
    auto picture = std::make_unique<Canvas>(size.width, size.height, scale);
    const TurnedInk ink = turnedInk(raster, look.angle);
    const double fit = scaleOf(ink, look.size);
    cairo_t* cr = picture->cr();
    const RasterSurface source(raster);
    cairo_save(cr);
    // The turned paint's box, not the raster's, is centred on the picture.
    cairo_translate(cr, size.width / 2.0 - (ink.x0 + ink.x1) / 2.0 * fit,
                    size.height / 2.0 - (ink.y0 + ink.y1) / 2.0 * fit);
    cairo_rotate(cr, look.angle);
    cairo_scale(cr, fit, fit);
    cairo_set_source_surface(cr, source.get(), -raster.width / 2.0, -raster.height / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_flush(picture->surface());
    treatColours(*picture, look);
    outline(*picture, look.light.ink, outlineWidth(look.size) * scale);
    return picture;
}

// The box, in points of a picture drawUncut made at scale 1, of its solid paint (at least half
// opaque) and a pixel round it: what a clip-art drawing has fainter than that at its edges (a
// blurred shadow, a hairline tip drawn small) barely shows, and must not make the box a touch
// finds the thing in larger than it looks. Empty when nothing is solid.
Canvas::PaintedBox solidCut(Canvas& picture) {
    assert(picture.scale() == 1 && "solidCut: the cut is measured on the picture at scale 1");
    const Canvas::PaintedBox solid = picture.paintedBox(128);
    if (solid.empty()) {
        return solid;
    }
    return {std::max(0, solid.x0 - 1), std::max(0, solid.y0 - 1), std::min(picture.width() - 1, solid.x1 + 1),
            std::min(picture.height() - 1, solid.y1 + 1)};
}

// The picture cut to the box of points, corners inclusive; an empty box leaves it whole.
std::unique_ptr<Canvas> cutTo(std::unique_ptr<Canvas> picture, const Canvas::PaintedBox& cut) {
    if (cut.empty()) {
        return picture;
    }
    const int x0 = cut.x0;
    const int y0 = cut.y0;
    const int x1 = cut.x1;
    const int y1 = cut.y1;
    if (x0 == 0 && y0 == 0 && x1 == picture->width() - 1 && y1 == picture->height() - 1) {
        return picture;
    }
    auto cropped = std::make_unique<Canvas>(x1 - x0 + 1, y1 - y0 + 1, picture->scale());
    cairo_set_source_surface(cropped->cr(), picture->surface(), -x0, -y0);
    cairo_set_operator(cropped->cr(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cropped->cr());
    cairo_surface_flush(cropped->surface());
    return cropped;
}

}  // namespace

PictureSize pictureSizeOf(const Raster& raster, double size, double angle) {
    const TurnedInk ink = turnedInk(raster, angle);
    const double scale = scaleOf(ink, size);
    const double outlined = 2.0 * outlineWidth(size);
    return {static_cast<int>(std::ceil(ink.width() * scale + outlined)) + 2,
            static_cast<int>(std::ceil(ink.height() * scale + outlined)) + 2};
}

std::unique_ptr<Canvas> drawThing(const Raster& raster, const ThingLook& look, int scale) {
    std::unique_ptr<Canvas> picture = drawUncut(raster, look, scale);
    // Cut where the picture at scale 1 is cut, so that it covers the same points at any scale.
    const Canvas::PaintedBox cut = solidCut(scale == 1 ? *picture : *drawUncut(raster, look, 1));
    return cutTo(std::move(picture), cut);
}

void paintPicture(cairo_t* cr, Canvas& picture, double cx, double cy) {
    cairo_surface_flush(picture.surface());
    cairo_save(cr);
    cairo_set_source_surface(cr, picture.surface(), std::round(cx - picture.width() / 2.0),
                             std::round(cy - picture.height() / 2.0));
    cairo_paint(cr);
    cairo_restore(cr);
}

void lampDirection(const Place& place, double x, double y, double& dx, double& dy) {
    const double length = std::hypot(place.lampX - x, place.lampY - y);
    if (length < 1.0) {
        dx = 0.0;
        dy = -1.0;
        return;
    }
    dx = (place.lampX - x) / length;
    dy = (place.lampY - y) / length;
}

}  // namespace assetgen
