#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/gl/TextureName.h"

namespace engine::gl {

// One corner of a quad: window points (y up), texture coordinates (v down the picture) and a
// premultiplied colour.
struct Vertex {
    float x = 0.0f, y = 0.0f;
    float u = 0.0f, v = 0.0f;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};
static_assert(sizeof(Vertex) == 20, "the vertex layout is packed: the signature hashes its bytes");

// A run of quads drawn with one call: one texture (0: plain colour) and one blend. The pair
// (GL_ONE, GL_ZERO) replaces what is under the quads: it is drawn with blending off.
struct Batch {
    GLuint texture = 0;
    // The texture's serial (TextureName), 0 for plain colour: what tells batches apart.
    std::uint64_t textureSerial = 0;
    GLenum blendSource = GL_ONE;
    GLenum blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    std::size_t firstQuad = 0;
    std::size_t quads = 0;
};

// What a frame draws, built on the CPU: quads in drawing order, four vertices each, in batches
// of one texture and one blend, over a window of a size in points. Invariant: the batches cover
// the quads in order, one after the other, none empty.
class DrawList {
public:
    // Empties the list for a window of `window` points. With `skipHidden`, the quads that an
    // opaque quad over the whole window hides are left out.
    void start(Size window, bool skipHidden);
    // Corners in node space, counter-clockwise from bottom left, with their texture coordinates;
    // `toWindow` takes them to window points. `picture` null: plain colour.
    void addQuad(const Affine& toWindow, const Point (&corners)[4], const Point (&uv)[4], const TextureName* picture,
                 const std::uint8_t (&rgba)[4], GLenum source = GL_ONE, GLenum destination = GL_ONE_MINUS_SRC_ALPHA);

    // The same for two lists exactly when they draw the same triangles over the same window.
    std::uint64_t signature() const;
    Size window() const { return window_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    std::size_t quads() const { return vertices_.size() / 4; }
    bool empty() const { return vertices_.empty(); }

private:
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    Size window_;
    bool skipHidden_ = true;
};

}  // namespace engine::gl
