/*
 * Turns a DrawList into GL calls: the vertices are uploaded in one go, then each batch sets the
 * state it needs and draws its quads through a shared index buffer. init() must succeed before
 * anything is drawn, since it builds both programs and fills that index buffer. Both programs
 * share one vertex shader and one vertex layout, so a switch between them leaves the attribute
 * pointers valid. cover() uses the same buffers with the plain program, but sets its own viewport
 * and blend.
 */
#include "engine/gl/BatchDrawer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace engine::gl {
namespace {

// GLES2 indices are 16 bits: one draw call covers at most this many quads.
constexpr std::size_t kQuadsPerDraw = 65536 / 4;

// Each value is also its name's index in kAttributes, so the two lists must keep the same order.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColour = 2 };
const char* const kAttributes[] = {"a_position", "a_texCoord", "a_colour", nullptr};

// Window points to clip space: x' = x * 2 / width - 1, and the same for y; both are y up.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_colour;
uniform vec2 u_scale;
varying vec2 v_texCoord;
varying vec4 v_colour;
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_colour = a_colour;
}
)";

// The product of a premultiplied texel and a premultiplied vertex colour is premultiplied too: a
// texel alpha of 0.5 under a tint of 0.5 in all four channels gives alpha 0.25, with the colour
// scaled alike.
const char* const kTexturedFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_colour;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_colour;
}
)";

const char* const kPlainFragment = R"(
precision mediump float;
varying vec4 v_colour;
void main() {
    gl_FragColor = v_colour;
}
)";

// Points the attributes at the vertices from `base` bytes into the bound vertex buffer.
void pointAttributesAt(std::uintptr_t base) {
    // Offsets into the bound buffer, passed as GL wants them: integers in pointer form
    // (arithmetic on a null pointer would be undefined).
    auto at = [base](std::size_t member) { return reinterpret_cast<const void*>(base + member); };
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    // GL_TRUE maps bytes 0 to 255 onto 0.0 to 1.0, so 255 leaves a texel unchanged.
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, r)));
}

}  // namespace

// The ids stay 0 until init() makes the buffers, so without them this body makes no GL call.
BatchDrawer::~BatchDrawer() {
    if (vertexBuffer_ != 0) {
        glDeleteBuffers(1, &vertexBuffer_);
    }
    if (indexBuffer_ != 0) {
        glDeleteBuffers(1, &indexBuffer_);
    }
}

bool BatchDrawer::init(std::string& error) {
    if (!textured_.build(kVertexShader, kTexturedFragment, kAttributes, error) ||
        !plain_.build(kVertexShader, kPlainFragment, kAttributes, error)) {
        return false;
    }
    texturedScale_ = textured_.uniform("u_scale");
    texturedSampler_ = textured_.uniform("u_texture");
    plainScale_ = plain_.uniform("u_scale");

    std::vector<GLushort> indices(kQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kQuadsPerDraw; ++q) {
        // The last quad starts at 16383 * 4 = 65532 and its fourth corner is 65535, the largest
        // value a GLushort holds.
        const auto base = static_cast<GLushort>(q * 4);
        // Two triangles that share the diagonal from corner 0 to corner 2, so corners must run
        // round the quad; quad 1 gives 4, 5, 6, 4, 6, 7.
        const GLushort quad[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                                  base, static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 3)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    return true;
}

// Only enables the attributes: pointAttributesAt() must follow before a draw, while this buffer is
// still bound, because glVertexAttribPointer records the array buffer bound at that moment.
void BatchDrawer::sendVertices(const Vertex* vertices, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A fresh store each time, so GL need not wait for the draws that read the last one to
    // finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColour);
}

// glUniform calls act on the program in use, hence the switch before each set. For a window 800
// wide the scale is 0.0025, so x = 800 becomes 2 and, less 1, lands on the right edge. A side of 0
// would divide by zero.
void BatchDrawer::setWindow(Size window) {
    glUseProgram(textured_.id());
    glUniform2f(texturedScale_, 2.0f / window.width, 2.0f / window.height);
    glUniform1i(texturedSampler_, 0);
    glUseProgram(plain_.id());
    glUniform2f(plainScale_, 2.0f / window.width, 2.0f / window.height);
}

void BatchDrawer::useStateOf(const Batch& batch, State& state) {
    const GLuint wanted = batch.texture != 0 ? textured_.id() : plain_.id();
    if (wanted != state.program) {
        glUseProgram(wanted);
        state.program = wanted;
    }
    // The texture is not tracked in `state`, so it is bound for each textured batch.
    if (batch.texture != 0) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
    }
    // Factors ONE and ZERO just replace what is there, which is what GL does with blending off.
    const bool blend = !(batch.blendSource == GL_ONE && batch.blendDestination == GL_ZERO);
    if (state.blending != blend) {
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        state.blending = blend;
    }
    if (blend && (batch.blendSource != state.source || batch.blendDestination != state.destination)) {
        glBlendFunc(batch.blendSource, batch.blendDestination);
        state.source = batch.blendSource;
        state.destination = batch.blendDestination;
    }
}

// GL ES 2 draws have no base vertex, so the attribute pointers move instead and the indices start
// from 0 each time. With firstQuad 10 and 20000 quads, the first call draws 16384 from vertex 40
// and the second 3616 from vertex 65576.
void BatchDrawer::drawQuadsOf(const Batch& batch) {
    for (std::size_t done = 0; done < batch.quads; done += kQuadsPerDraw) {
        const std::size_t count = std::min(kQuadsPerDraw, batch.quads - done);
        const std::size_t firstVertex = (batch.firstQuad + done) * 4;
        pointAttributesAt(firstVertex * sizeof(Vertex));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
    }
}

void BatchDrawer::draw(const DrawList& list) {
    sendVertices(list.vertices().data(), list.vertices().size());
    glActiveTexture(GL_TEXTURE0);
    setWindow(list.window());
    // setWindow() has just left the plain program in use. The empty `blending` differs from both
    // true and false, so the first batch sets it whatever GL had before.
    State state{plain_.id(), std::nullopt, 0, 0};
    for (const Batch& batch : list.batches()) {
        useStateOf(batch, state);
        drawQuadsOf(batch);
    }
}

void BatchDrawer::cover(Size framePixels, const std::uint8_t (&rgba)[4]) {
    // In pixels, so the quad holds the frame whatever the view's size in points.
    const float w = framePixels.width, h = framePixels.height;
    const Vertex quad[4] = {{0.0f, 0.0f, 0.0f, 0.0f, rgba[0], rgba[1], rgba[2], rgba[3]},
                            {w, 0.0f, 0.0f, 0.0f, rgba[0], rgba[1], rgba[2], rgba[3]},
                            {w, h, 0.0f, 0.0f, rgba[0], rgba[1], rgba[2], rgba[3]},
                            {0.0f, h, 0.0f, 0.0f, rgba[0], rgba[1], rgba[2], rgba[3]}};
    // The viewport, scissor and blend settings made here are not restored afterwards.
    glViewport(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // What lies below is kept by one minus the alpha: {0, 0, 0, 128} leaves about half of its
    // brightness.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(plain_.id());
    glUniform2f(plainScale_, 2.0f / w, 2.0f / h);
    // A store of its own: the frame's draws may still be reading the one draw() filled.
    sendVertices(quad, 4);
    pointAttributesAt(0);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace engine::gl
