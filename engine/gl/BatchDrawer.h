#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/gl/DrawList.h"
#include "engine/gl/GlProgram.h"

namespace engine::gl {

// The GL side of drawing: the two shader programs (textured, and plain colour), the buffers the
// quads go through and the GL state each batch sets. Needs a current context for every call,
// and for its destruction once initialised.
class BatchDrawer {
public:
    BatchDrawer() = default;
    ~BatchDrawer();
    BatchDrawer(const BatchDrawer&) = delete;
    BatchDrawer& operator=(const BatchDrawer&) = delete;

    // Compiles the shaders and makes the buffers; false (with the reason) when GL refuses.
    bool init(std::string& error);
    // Draws the list's batches in order, its window mapped onto the viewport as it is set. The
    // list holds quads, and its window has an area.
    void draw(const DrawList& list);
    // Lays one colour (premultiplied RGBA) over a whole frame of `framePixels` (neither side 0),
    // blended as any quad is.
    void cover(Size framePixels, const std::uint8_t (&rgba)[4]);

private:
    // GL's state as a draw's batches last set it: the program in use, whether blending is on
    // (unknown before the first batch) and its factors.
    struct State {
        GLuint program = 0;
        std::optional<bool> blending;
        GLenum source = 0, destination = 0;
    };
    // Fills the vertex buffer with `count` vertices and points the attributes at it.
    void sendVertices(const Vertex* vertices, std::size_t count);
    // Gives both programs the scale that takes a window of `window` points to clip space; leaves
    // the plain one in use.
    void setWindow(Size window);
    // Sets the program, texture and blend the batch is drawn with, as far as `state` differs.
    void useStateOf(const Batch& batch, State& state);
    // Draws the batch's quads, in as many calls as 16-bit indices take.
    void drawQuadsOf(const Batch& batch);

    GlProgram textured_;
    GlProgram plain_;
    GLint texturedScale_ = -1, texturedSampler_ = -1, plainScale_ = -1;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
};

}  // namespace engine::gl
