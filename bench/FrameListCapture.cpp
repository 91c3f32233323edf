/*
 * Saves the renderer's last draw list to a folder as text plus raw texture files. Batches name
 * their textures only by GL name, so the scene on show is walked first to learn the size of each
 * texture its nodes use. The batches are then gone through in order: a texture is read back and
 * numbered when first met, and the quads are copied with that number. The list itself is written
 * last, once every texture file has been written.
 */
#include "bench/FrameListCapture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <vector>

#include "bench/DrawListFile.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/gl/Renderer.h"
#include "host/DesktopHost.h"

namespace bench {
namespace {

// A texture's size in pixels, taken from the engine's texture object because OpenGL ES 2.0 has no
// call to ask GL for it.
struct KnownTexture {
    int width = 0;
    int height = 0;
};

// Gathers the textures of a node tree, keyed by GL name as the batches refer to them. It holds a
// reference to the renderer, which must outlive it.
class TextureFinder {
public:
    TextureFinder(engine::gl::Renderer& renderer, float pixelsPerPoint)
        : renderer_(renderer), pixelsPerPoint_(pixelsPerPoint) {}

    // Every texture the node and those under it draw with, by GL name. A label's texture is
    // asked for at the pixels a point takes in the frame drawn, so none is drawn anew.
    void visit(const engine::Node& node) {
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && !sprite->picture().empty()) {
            note(renderer_.textures().get(sprite->picture()));
        } else if (const auto* label = dynamic_cast<const engine::Label*>(&node); label && !label->text().empty()) {
            note(renderer_.labels().get(*label, pixelsPerPoint_));
        } else if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(&node);
                   emitter && !emitter->texture().empty()) {
            note(renderer_.textures().get(emitter->texture()));
        }
        // Children are visited even when the node itself draws no texture, as with a plain scene
        // node.
        for (const engine::Ptr<engine::Node>& child : node.children()) {
            visit(*child);
        }
    }
    const std::map<GLuint, KnownTexture>& found() const { return found_; }

private:
    void note(const engine::gl::Texture* texture) {
        // GL name 0 means no texture. One seen on several nodes just rewrites its own entry.
        if (texture != nullptr && texture->id() != 0) {
            found_[texture->id()] = {texture->width, texture->height};
        }
    }

    engine::gl::Renderer& renderer_;
    const float pixelsPerPoint_;
    std::map<GLuint, KnownTexture> found_;
};

// The texture's texels as uploaded, top row first: a framebuffer over level 0 reads them back
// in the order they went up.
std::vector<std::uint8_t> texelsOf(GLuint texture, const KnownTexture& size) {
    // Four bytes a pixel: 32 x 16 takes 2048. Widening before multiplying keeps large sizes from
    // overflowing int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
    // The bound framebuffer is remembered and bound again at the end, so that later drawing still
    // goes to its own target.
    GLint before = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // A texture that cannot be attached for reading gives an empty result, which collect() takes
    // as failure.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
        rgba.clear();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));
    // Deletes only the framebuffer; the texture that was attached to it lives on.
    glDeleteFramebuffers(1, &framebuffer);
    return rgba;
}

// Each quad is four vertices in a row, so quad 3 is vertices 12 to 15. Their order is kept as the
// corner order.
ListQuad quadOf(const engine::gl::DrawList& list, std::size_t quad, int picture, const engine::gl::Batch& batch) {
    ListQuad out;
    out.picture = picture;
    out.blendSource = batch.blendSource;
    out.blendDestination = batch.blendDestination;
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::gl::Vertex& v = list.vertices()[quad * 4 + i];
        out.corners[i] = {v.x, v.y, v.u, v.v, v.r, v.g, v.b, v.a};
    }
    return out;
}

// Writes each texture the list draws, numbered in the order they are first drawn, and gives the
// list of them and of the quads.
bool collect(const engine::gl::DrawList& list, const std::map<GLuint, KnownTexture>& known,
             const std::filesystem::path& folder, FrameList& out, std::string& error) {
    // From GL name to picture number in the file.
    std::map<GLuint, int> numbers;
    for (const engine::gl::Batch& batch : list.batches()) {
        int picture = -1;
        if (batch.texture != 0) {
            // The size is taken before the insertion, so new textures get 0, 1, 2 and so on, while
            // a known one keeps its number. Batches with textures 7, 0, 5, 7 get pictures 0, -1,
            // 1, 0.
            const auto [at, added] = numbers.try_emplace(batch.texture, static_cast<int>(numbers.size()));
            picture = at->second;
            if (added) {
                const auto size = known.find(batch.texture);
                if (size == known.end()) {
                    error = "a batch draws a texture that no node of the scene shows";
                    return false;
                }
                const std::vector<std::uint8_t> texels = texelsOf(batch.texture, size->second);
                const std::string file = "picture-" + std::to_string(picture) + ".rgba";
                std::ofstream pixels(folder / file, std::ios::binary);
                pixels.write(reinterpret_cast<const char*>(texels.data()), static_cast<std::streamsize>(texels.size()));
                if (texels.empty() || !pixels) {
                    error = "could not read back or write " + file;
                    return false;
                }
                // Added in the same step as its number was given, so the number is also its index
                // in out.pictures, as the reader demands.
                out.pictures.push_back({size->second.width, size->second.height, file});
            }
        }
        // Quads are appended batch by batch, which keeps the drawing order. The batch bounds are
        // not stored; quadRuns() can group the quads again.
        for (std::size_t q = batch.firstQuad; q < batch.firstQuad + batch.quads; ++q) {
            out.quads.push_back(quadOf(list, q, picture, batch));
        }
    }
    return true;
}

}  // namespace

bool writeFrameListOf(host::DesktopHost& host, const std::filesystem::path& folder, std::string& error) {
    engine::Engine& engine = host.engine();
    const engine::gl::DrawList& list = host.renderer().drawList();
    const engine::Rect area = engine.pictureArea();
    const engine::Size frame = engine.frameSize();
    // The list holds a window size but no offset, so a picture set inside borders could not be
    // described.
    if (area.origin.x != 0.0f || area.origin.y != 0.0f || area.size.width != frame.width ||
        area.size.height != frame.height) {
        error = "the picture does not fill the frame";
        return false;
    }
    const engine::Size window = list.window();
    // A 2048 x 1536 picture of a 1024 x 768 window gives 2 pixels a point. Where the two ratios
    // differ, the larger one counts.
    const float pixelsPerPoint = std::max(area.size.width / window.width, area.size.height / window.height);
    TextureFinder finder(host.renderer(), pixelsPerPoint);
    const engine::Fade* fade = engine.fade();
    // During a fade, the scene to walk is the one the fade shows. With no scene at all nothing is
    // found, and the first textured batch makes collect() fail.
    if (const engine::Scene* shown = fade ? fade->shown() : engine.runningScene()) {
        finder.visit(*shown);
    }
    // Must come before collect(), which opens its files in this folder. A folder already there is
    // fine.
    std::filesystem::create_directories(folder);
    FrameList out;
    out.windowWidth = window.width;
    out.windowHeight = window.height;
    if (!collect(list, finder.found(), folder, out, error)) {
        return false;
    }
    std::ofstream file(folder / "list.txt");
    writeFrameList(file, out);
    if (!file) {
        error = "could not write " + (folder / "list.txt").string();
        return false;
    }
    return true;
}

}  // namespace bench
