/*
 * Walks the node tree of the shown scene depth first and appends quads to the draw list, so the
 * order of the visit is the drawing order. Each node's map to the window is built from its
 * parent's on the way down, and the node's type then decides how its own quads are made. Colours
 * leave here already multiplied by alpha, which is why the blend factors of particle files are
 * adapted before use. A node whose texture is not ready adds no quads this time, but its children
 * are still visited.
 */
#include "engine/gl/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace engine::gl {
namespace {

// The constant-colour factors are not in the list, so a file that asks for one gets the fallback
// of the two functions below.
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

// Clamping comes before the cast, so 1.7 gives 255 instead of wrapping round; 0.5 rounds up to
// 128.
std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

GLenum premultipliedSourceFactor(int fileFactor) {
    if (!isBlendFactor(fileFactor)) {
        return GL_ONE;
    }
    // Keeping GL_SRC_ALPHA would apply alpha twice: white at alpha 0.5 is already stored as 0.5
    // and would add only 0.25.
    return fileFactor == GL_SRC_ALPHA ? GL_ONE : static_cast<GLenum>(fileFactor);
}

GLenum destinationFactor(int fileFactor) {
    // GLES2 takes GL_SRC_ALPHA_SATURATE as a source factor only, so as a destination it gets the
    // fallback too.
    return isBlendFactor(fileFactor) && fileFactor != GL_SRC_ALPHA_SATURATE ? static_cast<GLenum>(fileFactor)
                                                                            : GL_ONE_MINUS_SRC_ALPHA;
}

void SceneDrawer::draw(const Engine& engine) {
    const Fade* fade = engine.fade();
    // With no scene to show, nothing is visited, yet a fade still adds its darkness.
    const Scene* shown = fade ? fade->shown() : engine.runningScene();
    if (shown != nullptr) {
        visit(*shown, Affine{});
    }
    if (fade != nullptr) {
        drawDarkness(fade->darkness());
    }
}

void SceneDrawer::drawDarkness(double darkness) {
    const Size window = list_.window();
    const std::uint8_t black[4] = {0, 0, 0, toByte(static_cast<float>(darkness))};
    const Point corners[4] = {{0.0f, 0.0f}, {window.width, 0.0f}, {window.width, window.height}, {0.0f, window.height}};
    const Point uv[4] = {};
    list_.addQuad(Affine{}, corners, uv, nullptr, black);
}

void SceneDrawer::visit(const Node& node, const Affine& parentToWindow) {
    // Hides the whole subtree, whereas an opacity of zero, tested in drawSelf(), drops only the
    // node's own quads.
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
    // Both loops share this index and rely on the children being sorted by z order: with -2, -1,
    // 0, 3 the first two are drawn, then the node itself, then the other two.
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

void SceneDrawer::drawSelf(const Node& node, const Affine& toWindow) {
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

void SceneDrawer::drawSprite(const Sprite& sprite, const Affine& toWindow) {
    const Size size = sprite.contentSize();
    if (sprite.picture().empty() || size.width <= 0.0f || size.height <= 0.0f) {
        return;
    }
    // Null covers both a picture still on its way and one that cannot be decoded; the lookup is
    // made again at each draw, so a late picture appears once it is there.
    const Texture* texture = textures_.get(pictureFiles_(sprite.picture()));
    if (texture == nullptr) {
        return;
    }
    const Point corners[4] = {{0.0f, 0.0f}, {size.width, 0.0f}, {size.width, size.height}, {0.0f, size.height}};
    // The picture's first row is its top: the node's top edge takes v = 0.
    const float left = sprite.isFlippedX() ? 1.0f : 0.0f;
    // Flipping swaps only the texture's left and right ends; the corners stay, so the sprite is
    // mirrored in place.
    const float right = 1.0f - left;
    const Point uv[4] = {{left, 1.0f}, {right, 1.0f}, {right, 0.0f}, {left, 0.0f}};
    const std::uint8_t o = sprite.opacity();
    // The texels are premultiplied, so opacity has to scale all four channels alike; scaling alpha
    // alone would leave the colours too bright.
    const std::uint8_t colour[4] = {o, o, o, o};
    // An opaque picture at full opacity covers what is under it: the usual blend would give the
    // picture's own colours exactly (alpha is 1), so blending is left off for it.
    const bool covers = texture->opaque && o == 255;
    list_.addQuad(toWindow, corners, uv, &texture->name, colour, GL_ONE, covers ? GL_ZERO : GL_ONE_MINUS_SRC_ALPHA);
}

void SceneDrawer::drawLabel(const Label& label, const Affine& toWindow) {
    const Size size = label.contentSize();
    if (label.text().empty() || size.width <= 0.0f || size.height <= 0.0f) {
        return;
    }
    const Texture* texture = labels_.get(label, pixelsPerPoint_);
    if (texture == nullptr) {
        return;
    }
    const Point corners[4] = {{0.0f, 0.0f}, {size.width, 0.0f}, {size.width, size.height}, {0.0f, size.height}};
    const Point uv[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    const unsigned o = label.opacity();
    const Rgb c = label.color();
    // Adding 127 before dividing rounds to the nearest value: 200 at opacity 128 gives 25727 / 255
    // = 100, and at 255 the colour comes out unchanged.
    const std::uint8_t colour[4] = {static_cast<std::uint8_t>((c.r * o + 127u) / 255u),
                                    static_cast<std::uint8_t>((c.g * o + 127u) / 255u),
                                    static_cast<std::uint8_t>((c.b * o + 127u) / 255u), static_cast<std::uint8_t>(o)};
    list_.addQuad(toWindow, corners, uv, &texture->name, colour);
}

void SceneDrawer::drawParticles(const ParticleEmitter& emitter, const Affine& toWindow) {
    if (emitter.particles().empty()) {
        return;
    }
    const TextureName* textureName = &white_;
    if (!emitter.texture().empty()) {
        const Texture* texture = textures_.get(pictureFiles_(emitter.texture()));
        // A named picture that is not ready hides the particles; the white texel stands in only
        // when no picture is named.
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
        // Written as a negation so that a size that is not a number is skipped as well.
        if (!(half > 0.0f)) {
            continue;
        }
        Point corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        // Turns each corner about the particle's centre, then moves it to the particle's position:
        // at 90 degrees (half, -half) becomes (half, half).
        const double radians = static_cast<double>(particle.rotation) * 3.14159265358979323846 / 180.0;
        const float cs = static_cast<float>(std::cos(radians)), sn = static_cast<float>(std::sin(radians));
        for (Point& corner : corners) {
            corner = {particle.position.x + corner.x * cs - corner.y * sn,
                      particle.position.y + corner.x * sn + corner.y * cs};
        }
        // Alpha is clamped first, but the colours only after scaling: red 2.0 at alpha 0.5 still
        // gives 255, and red 0.8 gives 102.
        const float alpha = std::clamp(particle.color.a, 0.0f, 1.0f) * opacity;
        const std::uint8_t colour[4] = {toByte(particle.color.r * alpha), toByte(particle.color.g * alpha),
                                        toByte(particle.color.b * alpha), toByte(alpha)};
        list_.addQuad(toWindow, corners, uv, textureName, colour, source, destination);
    }
}

}  // namespace engine::gl
