/*
 * Gathers quads as window-space vertices and groups neighbours that share a texture serial and
 * blend factors into batches. start() comes first, as it empties the list and sets the window
 * against which addQuad() tests for covering quads. Batches follow the order in which quads were
 * added, so overlapping quads keep their stacking. signature() reduces the result to one number
 * for comparing lists.
 */
#include "engine/gl/DrawList.h"

#include <algorithm>

namespace engine::gl {
namespace {

// Whether a quad (window points, in drawing order round it) is a rectangle on the window's
// axes that holds the whole window [0, w] x [0, h].
bool coversTheWindow(const Point (&at)[4], Size window) {
    // The first edge may be horizontal or vertical, so quarter turns count too. The comparison is
    // exact: a slightly tilted quad fails, and then nothing is dropped.
    const bool edgesOnAxes = (at[0].y == at[1].y && at[1].x == at[2].x && at[2].y == at[3].y && at[3].x == at[0].x) ||
                             (at[0].x == at[1].x && at[1].y == at[2].y && at[2].x == at[3].x && at[3].y == at[0].y);
    if (!edgesOnAxes) {
        return false;
    }
    const auto [left, right] = std::minmax({at[0].x, at[1].x, at[2].x, at[3].x});
    const auto [bottom, top] = std::minmax({at[0].y, at[1].y, at[2].y, at[3].y});
    return left <= 0.0f && bottom <= 0.0f && right >= window.width && top >= window.height;
}

void mix(std::uint64_t& hash, const void* data, std::size_t size) {
    // FNV-1a, 64 bits.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
}

}  // namespace

void DrawList::start(Size window, bool skipHidden) {
    vertices_.clear();
    batches_.clear();
    window_ = window;
    skipHidden_ = skipHidden;
}

void DrawList::addQuad(const Affine& toWindow, const Point (&corners)[4], const Point (&uv)[4],
                       const TextureName* picture, const std::uint8_t (&rgba)[4], GLenum source, GLenum destination) {
    // Without a picture both are 0, and texture 0 makes BatchDrawer pick the plain program.
    const GLuint texture = picture != nullptr ? picture->get() : 0;
    const std::uint64_t serial = picture != nullptr ? picture->serial() : 0;
    Point at[4];
    for (int i = 0; i < 4; ++i) {
        at[i] = toWindow.apply(corners[i]);
    }
    if (skipHidden_ && source == GL_ONE && destination == GL_ZERO && coversTheWindow(at, window_)) {
        // Nothing drawn so far can show through: it need not be drawn at all.
        vertices_.clear();
        batches_.clear();
    }
    // Taken after the clearing above, so a covering quad becomes quad 0.
    const std::size_t quad = vertices_.size() / 4;
    // Only the last batch can grow: textures A, B, A make three batches, since merging the two A's
    // would change the drawing order.
    if (batches_.empty() || batches_.back().textureSerial != serial || batches_.back().blendSource != source ||
        batches_.back().blendDestination != destination) {
        batches_.push_back({texture, serial, source, destination, quad, 0});
    }
    ++batches_.back().quads;
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({at[i].x, at[i].y, uv[i].x, uv[i].y, rgba[0], rgba[1], rgba[2], rgba[3]});
    }
}

std::uint64_t DrawList::signature() const {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    mix(hash, &window_, sizeof(window_));
    mix(hash, vertices_.data(), vertices_.size() * sizeof(Vertex));
    for (const Batch& batch : batches_) {
        // Widened to 64 bits each so that the array has no padding bytes to upset the hash. The
        // serial stands for the texture because GL may reuse a deleted texture's name.
        const std::uint64_t parts[5] = {batch.textureSerial, batch.blendSource, batch.blendDestination, batch.firstQuad,
                                        batch.quads};
        mix(hash, parts, sizeof(parts));
    }
    return hash;
}

}  // namespace engine::gl
