/*
 * Finds where two draw lists differ and which frame pixels must be drawn again for it.
 * changedArea() gives a box in window points, which redrawnPixels() scales into the picture and
 * clamps to the pixels nearestPixels() gave for it. Nothing is kept between calls.
 */
#include "engine/gl/PartialRedraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::gl {
namespace {

// Lists of the same batches, one for one, compare quad by quad.
bool comparable(const DrawList& before, const DrawList& now) {
    // Texture serials are left out here, since changedArea() handles a changed texture batch by
    // batch. The equal sizes are what let one index serve both lists.
    const std::vector<Batch>& batches = now.batches();
    const std::vector<Batch>& last = before.batches();
    return now.window() == before.window() && now.vertices().size() == before.vertices().size() &&
           batches.size() == last.size() &&
           std::equal(batches.begin(), batches.end(), last.begin(), [](const Batch& a, const Batch& b) {
               return a.blendSource == b.blendSource && a.blendDestination == b.blendDestination &&
                      a.firstQuad == b.firstQuad && a.quads == b.quads;
           });
}

// The box round the corners of the quads taken, none to begin with.
class Bounds {
public:
    void take(const Vertex* quad) {
        for (int i = 0; i < 4; ++i) {
            // The first corner sets all four edges; otherwise the zeros they start with would
            // stretch the box to the origin.
            left_ = any_ ? std::min(left_, quad[i].x) : quad[i].x;
            right_ = any_ ? std::max(right_, quad[i].x) : quad[i].x;
            bottom_ = any_ ? std::min(bottom_, quad[i].y) : quad[i].y;
            top_ = any_ ? std::max(top_, quad[i].y) : quad[i].y;
            any_ = true;
        }
    }
    Rect box() const { return any_ ? Rect{{left_, bottom_}, {right_ - left_, top_ - bottom_}} : Rect{}; }

private:
    float left_ = 0.0f, bottom_ = 0.0f, right_ = 0.0f, top_ = 0.0f;
    bool any_ = false;
};

// Whether two quads have the same corners.
bool samePlace(const Vertex* a, const Vertex* b) {
    for (int i = 0; i < 4; ++i) {
        // Compared exactly and in order, so the slightest shift counts as a move.
        if (a[i].x != b[i].x || a[i].y != b[i].y) {
            return false;
        }
    }
    return true;
}

}  // namespace

ListChange changedArea(const DrawList& before, const DrawList& now) {
    if (!comparable(before, now)) {
        return {Rect{{0.0f, 0.0f}, now.window()}, true};
    }
    const std::vector<Vertex>& vertices = now.vertices();
    const std::vector<Vertex>& last = before.vertices();
    Bounds changed;
    bool moved = false;
    for (std::size_t b = 0; b < now.batches().size(); ++b) {
        const Batch& batch = now.batches()[b];
        // A batch whose texture changed changes all its quads.
        const bool newTexture = batch.textureSerial != before.batches()[b].textureSerial;
        // In vertices: a batch with firstQuad 2 and 3 quads runs from 8 up to, not including, 20.
        const std::size_t end = (batch.firstQuad + batch.quads) * 4;
        for (std::size_t first = batch.firstQuad * 4; first < end; first += 4) {
            if (newTexture || std::memcmp(&vertices[first], &last[first], 4 * sizeof(Vertex)) != 0) {
                // Both places count: the old one must be cleared of the quad and the new one must
                // show it.
                changed.take(&vertices[first]);
                changed.take(&last[first]);
                moved = moved || !samePlace(&vertices[first], &last[first]);
            }
        }
    }
    return {changed.box(), moved};
}

PixelBox nearestPixels(const Rect& area) {
    // Adjacent areas that share an edge round it to the same pixel, so they neither overlap nor
    // leave a gap.
    return {static_cast<GLint>(std::lround(area.minX())), static_cast<GLint>(std::lround(area.minY())),
            static_cast<GLint>(std::lround(area.maxX())), static_cast<GLint>(std::lround(area.maxY()))};
}

PixelBox redrawnPixels(const Rect& within, Size window, const Rect& picture, const PixelBox& pixels) {
    const float sx = picture.size.width / window.width, sy = picture.size.height / window.height;
    // With a window 100 wide drawn 200 wide from pixel 50, sx is 2: x from 10.25 to 20 lands on
    // 70.5 to 90, and rounding outward plus the extra pixel gives 69 to 91. An area wholly left of
    // the picture ends with right below left, which empty() reports.
    return {std::max(pixels.left, static_cast<GLint>(std::floor(picture.minX() + within.minX() * sx) - 1.0f)),
            std::max(pixels.bottom, static_cast<GLint>(std::floor(picture.minY() + within.minY() * sy) - 1.0f)),
            std::min(pixels.right, static_cast<GLint>(std::ceil(picture.minX() + within.maxX() * sx) + 1.0f)),
            std::min(pixels.top, static_cast<GLint>(std::ceil(picture.minY() + within.maxY() * sy) + 1.0f))};
}

}  // namespace engine::gl
