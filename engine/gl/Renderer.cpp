/*
 * Turns the engine's tree of nodes into one list of quads in window points and draws that list
 * with OpenGL ES 2. prepare() walks the shown scene, fills the vertices and batches, and returns a
 * hash of them; submit() then sends the same list to GL, so it draws whatever prepare() left.
 * init() has to succeed first, with a GL context current, or the list stays empty. On a change of
 * scene the texture cache is told what to keep and load, and the previous list may stay up for
 * some frames meanwhile. That list is also what the changed area is worked out from.
 */
#include "engine/gl/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace engine::gl {
namespace {

// The time a frame may spend uploading pictures decoded ahead of need (at least one picture a
// frame goes up): with the frame's own drawing, well within a 60 Hz frame on a software GL.
constexpr std::chrono::microseconds kUploadTimePerFrame{2500};

// Whether a quad (window points, in drawing order round it) is a rectangle on the window's
// axes that holds the whole window [0, w] x [0, h].
bool coversTheWindow(const Point (&at)[4], Size window) {
    // Two patterns, because the first edge in drawing order may run along either axis, as after a
    // quarter turn. The comparison is exact: a quad tilted by a hair fails it, which merely means
    // the quads under it are still drawn.
    const bool edgesOnAxes = (at[0].y == at[1].y && at[1].x == at[2].x && at[2].y == at[3].y && at[3].x == at[0].x) ||
                             (at[0].x == at[1].x && at[1].y == at[2].y && at[2].x == at[3].x && at[3].y == at[0].y);
    if (!edgesOnAxes) {
        return false;
    }
    // Taking the extremes makes the test hold for mirrored and turned quads too: corners running
    // from (800, 600) to (0, 0) still cover an 800 x 600 window.
    const auto [left, right] = std::minmax({at[0].x, at[1].x, at[2].x, at[3].x});
    const auto [bottom, top] = std::minmax({at[0].y, at[1].y, at[2].y, at[3].y});
    return left <= 0.0f && bottom <= 0.0f && right >= window.width && top >= window.height;
}

// GLES2 indices are 16 bits: one draw call covers at most this many quads.
constexpr std::size_t kQuadsPerDraw = 65536 / 4;

// Each number is the place of the attribute's name in kAttributes, so the two must change
// together: submit() and cover() set their vertex pointers by these numbers.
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

// Texture and vertex colour are both premultiplied, so their product is as well, and one
// multiplication applies tint and opacity to all four channels.
const char* const kTexturedFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_colour;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_colour;
}
)";

// For quads without a texture, the fade's black and cover(): the vertex colour goes out as it is,
// so it must already be premultiplied.
const char* const kPlainFragment = R"(
precision mediump float;
varying vec4 v_colour;
void main() {
    gl_FragColor = v_colour;
}
)";

// Lets through the factors glBlendFunc may be given here. An unknown value would raise
// GL_INVALID_ENUM and leave the previous batch's factors in force, so callers replace it with a
// default. GL's constant-colour factors are not listed and are replaced too.
bool isBlendFactor(int factor) {
    switch (factor) {
        case GL_ZERO:
        case GL_ONE:
        case GL_SRC_COLOR:
        case GL_ONE_MINUS_SRC_COLOR:
        case GL_SRC_ALPHA:
        case GL_ONE_MINUS_SRC_ALPHA:
        case GL_DST_ALPHA:
        case GL_ONE_MINUS_DST_ALPHA:
        case GL_DST_COLOR:
        case GL_ONE_MINUS_DST_COLOR:
        case GL_SRC_ALPHA_SATURATE: return true;
        default: return false;
    }
}

// Clamped before the conversion, since a float beyond a byte's range has no defined result there.
// Rounds to nearest: 0.5 gives 127.5, so 128.
std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

// Carries on from the hash passed in, so successive calls chain into one value that depends on the
// order of the pieces.
void mix(std::uint64_t& hash, const void* data, std::size_t size) {
    // FNV-1a, 64 bits.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
}

}  // namespace

// Pictures already hold colour times alpha, so a source factor of GL_SRC_ALPHA would apply alpha
// twice: full red at alpha 0.5 is stored as 0.5 and would add 0.25. GL_ONE adds the intended 0.5.
// Values GL does not know become GL_ONE as well.
GLenum premultipliedSourceFactor(int fileFactor) {
    if (!isBlendFactor(fileFactor)) {
        return GL_ONE;
    }
    return fileFactor == GL_SRC_ALPHA ? GL_ONE : static_cast<GLenum>(fileFactor);
}

// GL_SRC_ALPHA_SATURATE is a source factor alone in GL ES 2, so as a destination it is treated
// like an unknown value: the usual blend over what is there.
GLenum destinationFactor(int fileFactor) {
    return isBlendFactor(fileFactor) && fileFactor != GL_SRC_ALPHA_SATURATE ? static_cast<GLenum>(fileFactor)
                                                                            : GL_ONE_MINUS_SRC_ALPHA;
}

Renderer::Renderer(const AssetFiles& assets, text::TrueTypeFonts& fonts)
    : assets_(assets), textures_(assets), fonts_(fonts) {}

// An id of 0 means init() did not get as far as that buffer, and no GL call is made for it. For
// the others the context they were made in must still be current.
Renderer::~Renderer() {
    if (vertexBuffer_ != 0) {
        glDeleteBuffers(1, &vertexBuffer_);
    }
    if (indexBuffer_ != 0) {
        glDeleteBuffers(1, &indexBuffer_);
    }
}

// Sets ready_ as its last step, so a failure part way leaves the renderer not ready: prepare()
// then adds no quads and submit() does no more than clear the frame.
bool Renderer::init(std::string& error) {
    if (!textured_.build(kVertexShader, kTexturedFragment, kAttributes, error) ||
        !plain_.build(kVertexShader, kPlainFragment, kAttributes, error)) {
        return false;
    }
    // Locations stay the same for as long as a program is linked, so they are looked up once here
    // and not each frame.
    texturedScale_ = textured_.uniform("u_scale");
    texturedSampler_ = textured_.uniform("u_texture");
    plainScale_ = plain_.uniform("u_scale");

    // Every quad is two triangles sharing a diagonal, so the indices never depend on what is drawn
    // and can be filled once. Quad 1 has base 4 and gives 4, 5, 6 and 4, 6, 7; the last, quad
    // 16383, ends at index 65535, the highest a GLushort holds.
    std::vector<GLushort> indices(kQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kQuadsPerDraw; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                                  base, static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 3)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);

    // One white pixel, for emitters without a picture: multiplied by white, the particle's own
    // colour comes through unchanged, and such particles use the same program as the textured
    // ones.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = uploadTexture(1, 1, white);

    // GL keeps an error flag until it is read, so this one check covers all the calls above, and
    // would also report an error left pending from before init().
    if (const GLenum fault = glGetError(); fault != GL_NO_ERROR) {
        error = format("GL error 0x%x while setting up", fault);
        return false;
    }
    ready_ = true;
    return true;
}

// Adds what the node and everything below it may draw, without asking whether a node is visible or
// has any opacity, so that something hidden now can be shown later without a load. The sets fold a
// picture used by many sprites into one entry.
void Renderer::collect(const Node& node, std::set<std::string>& pictures, std::set<const Label*>& labels) const {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite != nullptr && !sprite->picture().empty()) {
        pictures.insert(sprite->picture());
    } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
        labels.insert(label);
    } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(&node);
               emitter != nullptr && !emitter->texture().empty()) {
        pictures.insert(emitter->texture());
    }
    for (const Ptr<Node>& child : node.children()) {
        collect(*child, pictures, labels);
    }
}

// The pictures come back as a new set, while labels are added to the caller's, which lets one set
// gather the labels of several scenes. A null scene adds nothing.
std::set<std::string> Renderer::picturesOf(const Scene* scene, std::set<const Label*>& labels) const {
    std::set<std::string> pictures;
    if (scene != nullptr) {
        collect(*scene, pictures, labels);
    }
    return pictures;
}

// The labels are gathered because picturesOf() needs somewhere to put them; they are dropped at
// the end, as they have no file to request.
void Renderer::requestPictures(const Engine& engine) {
    const Fade* fade = engine.fade();
    std::set<const Label*> labels;
    for (const Scene* scene :
         {engine.runningScene(), fade ? fade->from.get() : nullptr, fade ? fade->to.get() : nullptr}) {
        textures_.request(picturesOf(scene, labels));
    }
}

void Renderer::onSceneChange(const Engine& engine, Pictures pictures) {
    // Whatever the scenes on show hold, drawn yet or not (hidden popups, buttons at scale 0),
    // is kept; the rest of the cache stays while it fits the budget. During a fade's first
    // half the incoming scene's pictures are decoded in the background and uploaded a few a
    // frame, so that its first frame finds them ready. A scene to be drawn now whose pictures
    // are not all loaded waits for them a few frames, the last picture staying on screen,
    // rather than decoding them all in one frame.
    const Fade* fade = engine.fade();
    // Filled by all three calls below, so the label textures of both scenes in a fade survive the
    // clean-up in show().
    std::set<const Label*> live;
    std::set<std::string> onShow = picturesOf(engine.runningScene(), live);
    const std::set<std::string> leaving = picturesOf(fade ? fade->from.get() : nullptr, live);
    const std::set<std::string> coming = picturesOf(fade ? fade->to.get() : nullptr, live);
    onShow.insert(leaving.begin(), leaving.end());
    onShow.insert(coming.begin(), coming.end());
    const Scene* shown = fade ? fade->shown() : engine.runningScene();
    // shown() changes from the old scene to the new one during the fade; until it does, the
    // incoming scene's pictures can load without holding up a frame.
    const bool fadeStillShowsTheOldScene = fade != nullptr && shown != fade->to.get();
    // What the next frame needs: the old scene in the first part of a fade, the new one after it,
    // and the running scene when there is no fade.
    std::set<std::string> drawnNow = fadeStillShowsTheOldScene ? leaving : fade != nullptr ? coming : onShow;
    if (fadeStillShowsTheOldScene) {
        textures_.request(coming);
    }
    ScenesOnShow scenes{std::move(onShow), std::move(drawnNow), std::move(live)};
    // Waiting needs a caller that allows it, a limit above 0 and an earlier list with something in
    // it, for without one there would be no picture to leave on the screen.
    const bool mayWait = pictures == Pictures::MayWait && pictureWaitFrames_ > 0 && !vertices_.empty();
    // A wait already begun carries on with the new scenes even if their pictures are loaded;
    // prepare() tests that again after its uploads and can end the wait in the same call.
    if (mayWait && (waiting_ || !textures_.loaded(scenes.drawnNow))) {
        // The previous list still names the textures of the pictures last drawn, and submit() may
        // draw it again during the wait, so they are kept beside the new ones.
        std::set<std::string> kept = scenes.pictures;
        kept.insert(drawnPictures_.begin(), drawnPictures_.end());
        textures_.setOnShow(std::move(kept));
        textures_.request(scenes.drawnNow);
        // The count carries over from one wait to the next, so a run of quick scene changes cannot
        // hold the screen past the limit: with a limit of 10 and 4 frames waited, 6 remain.
        const int waited = waiting_ ? waiting_->frames : 0;
        waiting_ = Wait{std::move(scenes), waited};
        return;
    }
    show(std::move(scenes));
}

// Makes the given scenes the ones on show and ends any wait. The argument is taken by value
// because prepare() passes the scenes held inside waiting_, which the first line destroys. The
// cache is given the picture names before they are moved into drawnPictures_.
void Renderer::show(ScenesOnShow scenes) {
    waiting_.reset();
    textures_.setOnShow(scenes.pictures);
    textures_.prefetch(scenes.drawnNow);
    drawnPictures_ = std::move(scenes.pictures);
    // Entries are keyed by the label's address, which may be dangling once its scene is gone; here
    // it is compared but not followed. Erasing an entry also gives up its texture.
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (scenes.labels.count(it->first) != 0) {
            ++it;
        } else {
            it = labels_.erase(it);
        }
    }
}

// Builds the list for this frame and returns its signature. Equal signatures from two calls mean,
// short of a hash collision, the same window size, quads and batches. While a wait is on, the old
// list, the old signature and an empty changed area are what the caller gets.
std::uint64_t Renderer::prepare(const Engine& engine, Pictures pictures) {
    textures_.startFrame();
    const Fade* fade = engine.fade();
    // The count of changes stands beside the pointers because a new scene can be allocated at a
    // deleted one's address. shown() is part of the key so that the middle of a fade, where the
    // scene drawn changes, also counts as a change.
    const SceneKey key{engine.sceneChanges(), engine.runningScene(), fade ? fade->from.get() : nullptr,
                       fade ? fade->to.get() : nullptr, fade ? fade->shown() : engine.runningScene()};
    if (!sceneKeyKnown_ || !(key == sceneKey_)) {
        sceneKey_ = key;
        sceneKeyKnown_ = true;
        if (ready_) {
            onSceneChange(engine, pictures);
        }
    }
    // The revision spares building the set of names on frames where the list of pictures needed
    // soon has not changed.
    if (ready_ && engine.picturesSoonRevision() != soonRevision_) {
        soonRevision_ = engine.picturesSoonRevision();
        const std::vector<std::string>& soon = engine.picturesSoon();
        textures_.request(std::set<std::string>(soon.begin(), soon.end()), TextureCache::Need::Soon);
    }
    // Comes before the test of the wait below, so that a picture uploaded now can end the wait in
    // this very frame.
    if (ready_) {
        textures_.uploadReady(kUploadTimePerFrame);
    }
    if (waiting_) {
        // With a limit of 10, the count goes from 0 to 10 over ten held frames; the eleventh call
        // draws the scene, loaded or not.
        if (pictures == Pictures::MayWait && !textures_.loaded(waiting_->scenes.drawnNow) &&
            waiting_->frames < pictureWaitFrames_) {
            ++waiting_->frames;
            ++framesKept_;
            // An empty area: the window still shows the old list. Returning before the swap below
            // also keeps lastVertices_ paired with vertices_.
            changed_ = Rect{};
            return signature_;
        }
        show(std::move(waiting_->scenes));
    }

    // The list built last is what the window shows (or will once it is submitted): kept to
    // find where the new one differs.
    vertices_.swap(lastVertices_);
    batches_.swap(lastBatches_);
    // Saved before window_ is overwritten below, since findChanges() compares the two.
    lastWindow_ = window_;
    // Clearing keeps the memory, so the two pairs of vectors trade places each frame and stop
    // allocating once they have grown to the scene's size.
    vertices_.clear();
    batches_.clear();
    window_ = engine.windowSize();
    fit_ = engine.fit();
    // Labels are drawn at the pixels a window point takes where the window is drawn.
    const Size area = engine.pictureArea().size;
    // The larger of the two scales, so text is not short of pixels either way: an 800 x 600 window
    // drawn at 1600 x 900 has 2 and 1.5, and takes 2.
    pixelsPerPoint_ = window_.width > 0.0f && window_.height > 0.0f
                          ? std::max(area.width / window_.width, area.height / window_.height)
                          : 1.0f;
    // Written as a negation so that a NaN, which fails every comparison, becomes 1 as well as zero
    // or less.
    if (!(pixelsPerPoint_ > 0.0f)) {
        pixelsPerPoint_ = 1.0f;
    }

    if (ready_) {
        const Scene* shown = fade ? fade->shown() : engine.runningScene();
        if (shown != nullptr) {
            visit(*shown, Affine{});
        }
        if (fade != nullptr) {
            // Black with the darkness as its alpha is already premultiplied, and the blend leaves
            // 1 - darkness of the scene: 0.25 becomes the byte 64 and keeps about three quarters.
            // The quad is added even at darkness 0, so the number of quads does not change when
            // the darkness leaves 0.
            const std::uint8_t black[4] = {0, 0, 0, toByte(static_cast<float>(fade->darkness()))};
            const Point corners[4] = {
                {0.0f, 0.0f}, {window_.width, 0.0f}, {window_.width, window_.height}, {0.0f, window_.height}};
            const Point uv[4] = {};
            addQuad(Affine{}, corners, uv, nullptr, black);
        }
    }

    std::uint64_t hash = 0xcbf29ce484222325ull;
    mix(hash, &window_, sizeof(window_));
    mix(hash, vertices_.data(), vertices_.size() * sizeof(Vertex));
    // Copied into an array of one integer type so that no padding bytes, whose values are not
    // defined, reach the hash. The serial stands for the texture, as GL may give a deleted
    // texture's name to a new one.
    for (const Batch& batch : batches_) {
        const std::uint64_t parts[5] = {batch.textureSerial, batch.blendSource, batch.blendDestination, batch.firstQuad,
                                        batch.quads};
        mix(hash, parts, sizeof(parts));
    }
    signature_ = hash;
    // Needs both lists whole: the new one just built, and the last one before the next call swaps
    // it out.
    findChanges();
    return signature_;
}

// An invisible node hides everything below it. An opacity of 0 differs: drawSelf() skips that node
// alone, and its children are still visited.
void Renderer::visit(const Node& node, const Affine& parentToWindow) {
    if (!node.isVisible()) {
        return;
    }
    // The same map as node.windowTransform(), built once down the tree instead of up from
    // every node.
    const Affine toWindow = parentToWindow * node.parentTransform();
    if (!toWindow.invertible()) {
        // A zero scale here flattens this node and everything under it: nothing to draw.
        return;
    }
    const auto& children = node.children();
    // Relies on the children being sorted by z order, as the first loop stops at the first one not
    // below zero. With orders -2, -1, 0, 3, two are drawn, then the node itself, then the last
    // two; i carries over, so each child is visited once.
    std::size_t i = 0;
    // Children below zero draw under their parent, the rest above it, in the order kept.
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) {
        visit(*children[i], toWindow);
    }
    drawSelf(node, toWindow);
    for (; i < children.size(); ++i) {
        visit(*children[i], toWindow);
    }
}

// A node of any other class draws nothing itself and serves to place its children.
void Renderer::drawSelf(const Node& node, const Affine& toWindow) {
    if (node.opacity() == 0) {
        return;
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        drawSprite(*sprite, toWindow);
    } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
        drawLabel(*label, toWindow);
    } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(&node)) {
        drawParticles(*emitter, toWindow);
    }
}

// Adds one quad the size of the node's content, whatever the picture's size in pixels. When the
// cache has no texture to give, the sprite is left out of this frame's list.
void Renderer::drawSprite(const Sprite& sprite, const Affine& toWindow) {
    const Size size = sprite.contentSize();
    if (sprite.picture().empty() || size.width <= 0.0f || size.height <= 0.0f) {
        return;
    }
    const Texture* texture = textures_.get(sprite.picture());
    if (texture == nullptr) {
        return;
    }
    const Point corners[4] = {{0.0f, 0.0f}, {size.width, 0.0f}, {size.width, size.height}, {0.0f, size.height}};
    // The picture's first row is its top: the node's top edge takes v = 0.
    const float left = sprite.isFlippedX() ? 1.0f : 0.0f;
    // A flip swaps the two u values and leaves the corners where they are, so the quad covers the
    // same area.
    const float right = 1.0f - left;
    const Point uv[4] = {{left, 1.0f}, {right, 1.0f}, {right, 0.0f}, {left, 0.0f}};
    // Opacity goes into all four channels because the picture is premultiplied: scaling alpha
    // alone would leave its colours too bright.
    const std::uint8_t o = sprite.opacity();
    const std::uint8_t colour[4] = {o, o, o, o};
    // An opaque picture at full opacity covers what is under it: the usual blend would give the
    // picture's own colours exactly (alpha is 1), so blending is left off for it.
    const bool covers = texture->opaque && o == 255;
    // The pair GL_ONE, GL_ZERO is a signal further on: submit() turns blending off for it, and
    // addQuad() may drop all that lies beneath.
    addQuad(toWindow, corners, uv, &texture->name, colour, GL_ONE, covers ? GL_ZERO : GL_ONE_MINUS_SRC_ALPHA);
}

// Gives the label's texture, rasterizing its text again when something that shapes it has changed;
// null when there is nothing to draw. The colour and opacity are not among those, since
// drawLabel() puts them in the vertices, so a label can change colour or fade without a new
// texture.
const Texture* Renderer::labelTexture(const Label& label) {
    LabelTexture& entry = labels_[&label];
    // The text and font are compared as well as the revision, because a new label may sit at the
    // address of an old one and happen to have the same revision.
    const bool same = entry.rasterized && entry.revision == label.revision() && entry.text == label.text() &&
                      entry.fontFile == label.fontFile() && entry.fontSize == label.fontSize() &&
                      entry.pixelsPerPoint == pixelsPerPoint_;
    if (same) {
        return entry.texture.name ? &entry.texture : nullptr;
    }
    // Noted before the outcome is known, so a failure is remembered too: the next frames return
    // null above without rasterizing or logging again until the label changes.
    entry.rasterized = true;
    entry.texture.name.reset();
    entry.texture.width = entry.texture.height = 0;
    entry.revision = label.revision();
    entry.text = label.text();
    entry.fontFile = label.fontFile();
    entry.fontSize = label.fontSize();
    entry.pixelsPerPoint = pixelsPerPoint_;
    const TextBitmap bitmap = fonts_.rasterize(label.fontFile(), label.fontSize(), label.text(), pixelsPerPoint_);
    ++labelRasterizations_;
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        // An empty bitmap has more than one cause; the message about size is logged when the font
        // itself can be read.
        if (fonts_.readable(label.fontFile())) {
            log("Renderer: the label \"%s\" is too large to draw (over %d pixels); it is not drawn",
                label.text().c_str(), text::kLargestTextSide);
        }
        return nullptr;
    }
    // White at the coverage, premultiplied: the vertex colour tints it.
    std::vector<std::uint8_t> rgba(bitmap.coverage.size() * 4);
    for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) {
        // One coverage byte fills all four channels: 128 gives (128, 128, 128, 128), white at
        // about half alpha, premultiplied.
        std::memset(&rgba[i * 4], bitmap.coverage[i], 4);
    }
    entry.texture.name = uploadTexture(bitmap.width, bitmap.height, rgba.data());
    entry.texture.width = bitmap.width;
    entry.texture.height = bitmap.height;
    return &entry.texture;
}

void Renderer::drawLabel(const Label& label, const Affine& toWindow) {
    const Size size = label.contentSize();
    if (label.text().empty() || size.width <= 0.0f || size.height <= 0.0f) {
        return;
    }
    const Texture* texture = labelTexture(label);
    if (texture == nullptr) {
        return;
    }
    const Point corners[4] = {{0.0f, 0.0f}, {size.width, 0.0f}, {size.width, size.height}, {0.0f, size.height}};
    const Point uv[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    const unsigned o = label.opacity();
    const Rgb c = label.color();
    // Premultiplied by the opacity, with 127 added so that the division rounds to nearest: 150 at
    // opacity 200 is 30000 / 255 = 117.6, and (30000 + 127) / 255 gives 118. The texture's
    // coverage then scales all four channels.
    const std::uint8_t colour[4] = {static_cast<std::uint8_t>((c.r * o + 127u) / 255u),
                                    static_cast<std::uint8_t>((c.g * o + 127u) / 255u),
                                    static_cast<std::uint8_t>((c.b * o + 127u) / 255u), static_cast<std::uint8_t>(o)};
    addQuad(toWindow, corners, uv, &texture->name, colour);
}

// Adds a square for each particle. The texture and blend factors are the same for the whole
// emitter, so its particles end up in one batch. An emitter whose picture cannot be had draws
// nothing, rather than falling back to white squares.
void Renderer::drawParticles(const ParticleEmitter& emitter, const Affine& toWindow) {
    if (emitter.particles().empty()) {
        return;
    }
    const TextureName* textureName = &white_;
    if (!emitter.texture().empty()) {
        const Texture* texture = textures_.get(emitter.texture());
        if (texture == nullptr) {
            return;
        }
        textureName = &texture->name;
    }
    const GLenum source = premultipliedSourceFactor(emitter.config().blendFuncSource);
    const GLenum destination = destinationFactor(emitter.config().blendFuncDestination);
    const float opacity = static_cast<float>(emitter.opacity()) / 255.0f;
    const Point uv[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    for (const Particle& particle : emitter.particles()) {
        const float half = particle.size / 2.0f;
        // Skips sizes of zero or less, and NaN as well, which a plain half <= 0 would let through.
        if (!(half > 0.0f)) {
            continue;
        }
        Point corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        const double radians = static_cast<double>(particle.rotation) * 3.14159265358979323846 / 180.0;
        const float cs = static_cast<float>(std::cos(radians)), sn = static_cast<float>(std::sin(radians));
        for (Point& corner : corners) {
            // Turned about the particle's centre, anticlockwise for positive angles as y points
            // up: at 90 degrees the corner (5, -5) goes to (5, 5). The node's own transform
            // follows in addQuad().
            corner = {particle.position.x + corner.x * cs - corner.y * sn,
                      particle.position.y + corner.x * sn + corner.y * cs};
        }
        // Emitter opacity joins the particle's alpha, and the colours are multiplied by the result
        // to premultiply them. Alpha 0.5 under opacity 128 gives the byte 64. A colour above 1 is
        // cut off in toByte(), after the multiplication.
        const float alpha = std::clamp(particle.color.a, 0.0f, 1.0f) * opacity;
        const std::uint8_t colour[4] = {toByte(particle.color.r * alpha), toByte(particle.color.g * alpha),
                                        toByte(particle.color.b * alpha), toByte(alpha)};
        addQuad(toWindow, corners, uv, textureName, colour, source, destination);
    }
}

// Appends four vertices and extends the last batch or starts a new one. Corners are transformed
// here and not in the shader, so quads of nodes with different transforms can share a batch. With
// no picture, texture and serial are 0, which submit() draws with the plain program.
void Renderer::addQuad(const Affine& toWindow, const Point (&corners)[4], const Point (&uv)[4],
                       const TextureName* picture, const std::uint8_t (&rgba)[4], GLenum source, GLenum destination) {
    const GLuint texture = picture != nullptr ? picture->get() : 0;
    const std::uint64_t serial = picture != nullptr ? picture->serial() : 0;
    Point at[4];
    for (int i = 0; i < 4; ++i) {
        at[i] = toWindow.apply(corners[i]);
    }
    // GL_ONE with GL_ZERO replaces what is there, so such a quad over the whole window leaves
    // nothing of the earlier ones. Any other factors might let them through.
    if (hiddenQuadsSkipped_ && source == GL_ONE && destination == GL_ZERO && coversTheWindow(at, window_)) {
        // Nothing drawn so far can show through: it need not be drawn at all.
        vertices_.clear();
        batches_.clear();
    }
    // Counted after the list may have been emptied, so that firstQuad starts again from 0. Only
    // the last batch can be extended, as quads must keep their drawing order: textures A, A, B, A
    // make three batches.
    const std::size_t quad = vertices_.size() / 4;
    if (batches_.empty() || batches_.back().textureSerial != serial || batches_.back().blendSource != source ||
        batches_.back().blendDestination != destination) {
        batches_.push_back({texture, serial, source, destination, quad, 0});
    }
    ++batches_.back().quads;
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({at[i].x, at[i].y, uv[i].x, uv[i].y, rgba[0], rgba[1], rgba[2], rgba[3]});
    }
}

// Sets changed_ to one rectangle, in window points, around every quad that differs from the last
// list; the whole window when the lists do not line up, as after a quad has been added or removed.
void Renderer::findChanges() {
    const Rect whole{{0.0f, 0.0f}, window_};
    // Lists of the same batches, one for one, compare quad by quad; a batch whose texture
    // changed changes all its quads.
    const bool comparable =
        window_ == lastWindow_ && vertices_.size() == lastVertices_.size() && batches_.size() == lastBatches_.size() &&
        std::equal(batches_.begin(), batches_.end(), lastBatches_.begin(), [](const Batch& a, const Batch& b) {
            // The serial is left out on purpose: a batch that differs in its texture alone still
            // lines up, and the loop below marks its quads.
            return a.blendSource == b.blendSource && a.blendDestination == b.blendDestination &&
                   a.firstQuad == b.firstQuad && a.quads == b.quads;
        });
    if (!comparable) {
        changed_ = whole;
        return;
    }
    // The bounds start from the first point taken, as the flag tells. Starting from these zeros
    // would stretch every area to the window's corner.
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    bool any = false;
    auto take = [&](const Vertex* quad) {
        for (int i = 0; i < 4; ++i) {
            left = any ? std::min(left, quad[i].x) : quad[i].x;
            right = any ? std::max(right, quad[i].x) : quad[i].x;
            bottom = any ? std::min(bottom, quad[i].y) : quad[i].y;
            top = any ? std::max(top, quad[i].y) : quad[i].y;
            any = true;
        }
    };
    for (std::size_t b = 0; b < batches_.size(); ++b) {
        const bool newTexture = batches_[b].textureSerial != lastBatches_[b].textureSerial;
        const std::size_t end = (batches_[b].firstQuad + batches_[b].quads) * 4;
        for (std::size_t first = batches_[b].firstQuad * 4; first < end; first += 4) {
            // Compares all the bytes of the four vertices, so a change of texture coordinates or
            // colour counts as much as a move.
            if (newTexture || std::memcmp(&vertices_[first], &lastVertices_[first], 4 * sizeof(Vertex)) != 0) {
                // Both places are taken, since the old one must be repainted without the quad: a
                // sprite moving from x 10..20 to 40..50 changes 10..50.
                take(&vertices_[first]);
                take(&lastVertices_[first]);
            }
        }
    }
    changed_ = any ? Rect{{left, bottom}, {right - left, top - bottom}} : Rect{};
}

// Draws the list prepare() left, fitted into a frame of the given size. With an area, in window
// points, the rest of the frame is left alone, so it must still hold what was drawn there before.
void Renderer::submit(Size framePixels, std::optional<Rect> within) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The picture area in whole frame pixels, from the bottom left as GL counts them.
    const Rect picture = pictureArea(fit_, window_, framePixels);
    // The edges are rounded, and widths are taken as their differences, so the picture and the
    // bars meet on the same pixel with no gap or overlap.
    const auto left = static_cast<GLint>(std::lround(picture.minX()));
    const auto bottom = static_cast<GLint>(std::lround(picture.minY()));
    const auto right = static_cast<GLint>(std::lround(picture.maxX()));
    const auto top = static_cast<GLint>(std::lround(picture.maxY()));
    const bool bars = left > 0 || bottom > 0 || right < static_cast<GLint>(std::lround(framePixels.width)) ||
                      top < static_cast<GLint>(std::lround(framePixels.height));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (within && window_.width > 0.0f && window_.height > 0.0f) {
        // Whole pixels holding the area, a pixel more on each side (what a quad in the area can
        // touch), within the picture: the bars stay as the last whole frame left them.
        const float sx = picture.size.width / window_.width, sy = picture.size.height / window_.height;
        // With the picture's left edge at 100 and a scale of 2, an area starting at 10.3 begins at
        // pixel 120.6, which goes down to 120 and then 119.
        const GLint x0 = std::max(left, static_cast<GLint>(std::floor(picture.minX() + within->minX() * sx) - 1.0f));
        const GLint y0 = std::max(bottom, static_cast<GLint>(std::floor(picture.minY() + within->minY() * sy) - 1.0f));
        const GLint x1 = std::min(right, static_cast<GLint>(std::ceil(picture.minX() + within->maxX() * sx) + 1.0f));
        const GLint y1 = std::min(top, static_cast<GLint>(std::ceil(picture.minY() + within->maxY() * sy) + 1.0f));
        // The area lies outside the picture or is empty. Returning here also matters because
        // glScissor refuses a negative width or height.
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, x1 - x0, y1 - y0);
        // glClear keeps to the scissor rectangle but not to the viewport, so the scissor has to be
        // set first. All the quads are drawn again after it, and GL discards what falls outside.
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        // The whole frame black, bars and all; then nothing is drawn outside the picture, even
        // by a node that reaches past the window.
        glDisable(GL_SCISSOR_TEST);
        // The scissor test is turned off first, as one left on from an earlier call would keep the
        // clear from reaching the bars.
        glClear(GL_COLOR_BUFFER_BIT);
        if (bars) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(left, bottom, right - left, top - bottom);
        }
    }
    // The viewport spans the whole picture even when a small area is redrawn, so that each quad
    // lands on the same pixels as in a full frame.
    glViewport(left, bottom, right - left, top - bottom);
    if (!ready_ || vertices_.empty() || window_.width <= 0.0f || window_.height <= 0.0f) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A fresh store each frame, so GL need not wait for the last frame's draws to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColour);
    glActiveTexture(GL_TEXTURE0);

    const GLuint textured = textured_.id();
    const GLuint plain = plain_.id();
    // glUniform calls act on the program in use, so each program is made current before its scale
    // is set. The plain one comes last, which is what the variable below starts from.
    glUseProgram(textured);
    glUniform2f(texturedScale_, 2.0f / window_.width, 2.0f / window_.height);
    glUniform1i(texturedSampler_, 0);
    glUseProgram(plain);
    glUniform2f(plainScale_, 2.0f / window_.width, 2.0f / window_.height);
    GLuint program = plain;
    // GL's blend state as this loop last set it: whether on (none yet), and its factors.
    std::optional<bool> blending;
    GLenum source = 0, destination = 0;

    for (const Batch& batch : batches_) {
        const GLuint wanted = batch.texture != 0 ? textured : plain;
        if (wanted != program) {
            glUseProgram(wanted);
            program = wanted;
        }
        if (batch.texture != 0) {
            glBindTexture(GL_TEXTURE_2D, batch.texture);
        }
        const bool blend = !(batch.blendSource == GL_ONE && batch.blendDestination == GL_ZERO);
        // An empty optional is unequal to both true and false, so the first batch sets the state
        // whatever earlier drawing left.
        if (blending != blend) {
            blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            blending = blend;
        }
        if (blend && (batch.blendSource != source || batch.blendDestination != destination)) {
            glBlendFunc(batch.blendSource, batch.blendDestination);
            source = batch.blendSource;
            destination = batch.blendDestination;
        }
        // A batch larger than the index buffer allows is drawn in pieces: 40000 quads go as 16384,
        // 16384 and 7232. Each piece uses the same indices from 0, so it is the vertex pointers
        // that move on.
        for (std::size_t done = 0; done < batch.quads; done += kQuadsPerDraw) {
            const std::size_t count = std::min(kQuadsPerDraw, batch.quads - done);
            const std::size_t firstVertex = (batch.firstQuad + done) * 4;
            // Offsets into the bound buffer, passed as GL wants them: integers in pointer form
            // (arithmetic on a null pointer would be undefined).
            const std::uintptr_t base = firstVertex * sizeof(Vertex);
            auto at = [base](std::size_t member) { return reinterpret_cast<const void*>(base + member); };
            glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
            glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
            // GL_TRUE maps the bytes 0..255 to 0..1, the range the shaders multiply in.
            glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, r)));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
        }
    }
}

// Blends one colour over the whole frame, bars included, so it belongs after submit(), which
// clears. The colour must be premultiplied: (0, 0, 0, 128) darkens everything by about half.
void Renderer::cover(Size framePixels, const std::uint8_t (&rgba)[4]) {
    if (!ready_ || framePixels.width <= 0.0f || framePixels.height <= 0.0f) {
        return;
    }
    // In pixels, so the quad holds the frame whatever the view's size in points.
    const float w = framePixels.width, h = framePixels.height;
    const Vertex quad[4] = {{0.0f, 0.0f, 0.0f, 0.0f, rgba[0], rgba[1], rgba[2], rgba[3]},
                            {w, 0.0f, 0.0f, 0.0f, rgba[0], rgba[1], rgba[2], rgba[3]},
                            {w, h, 0.0f, 0.0f, rgba[0], rgba[1], rgba[2], rgba[3]},
                            {0.0f, h, 0.0f, 0.0f, rgba[0], rgba[1], rgba[2], rgba[3]}};
    glViewport(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
    // submit() may leave the scissor on around the picture or a small area, which would cut the
    // quad short.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(plain_.id());
    // Replaces the window scale submit() set in this program with one in pixels; submit() sets its
    // own again before drawing.
    glUniform2f(plainScale_, 2.0f / w, 2.0f / h);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A store of its own: the frame's draws may still be reading the one submit() filled.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(quad)), quad, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColour);
    const auto at = [](std::size_t member) { return reinterpret_cast<const void*>(member); };
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, r)));
    // The first six indices of the shared buffer are the two triangles of quad 0, the one quad in
    // the store.
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace engine::gl
