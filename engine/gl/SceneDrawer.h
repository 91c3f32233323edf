#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/gl/DrawList.h"
#include "engine/gl/LabelTextures.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/TextureName.h"

namespace engine {
class Engine;
class Label;
class Node;
class ParticleEmitter;
class Sprite;
}  // namespace engine

namespace engine::gl {

// Puts what the engine shows into a draw list, in drawing order: the node tree of the scene
// shown (during a fade, the scene the fade shows), each node as the quads of its picture, its
// label or its particles, then during a fade black at the fade's darkness over the window.
// Pictures come from the texture cache, labels from their textures at the pixels a window
// point takes, and particles without a picture of their own are drawn with a white texel.
class SceneDrawer {
public:
    // Draws into `list`, started for the engine's window; all of them outlive it.
    // `pictureFiles` gives the pack file each picture is drawn from (Renderer::PictureFiles).
    SceneDrawer(TextureCache& textures, LabelTextures& labels, const TextureName& white, float pixelsPerPoint,
                DrawList& list, const std::function<std::string(const std::string&)>& pictureFiles)
        : textures_(textures),
          labels_(labels),
          white_(white),
          pixelsPerPoint_(pixelsPerPoint),
          list_(list),
          pictureFiles_(pictureFiles) {}

    void draw(const Engine& engine);

private:
    void visit(const Node& node, const Affine& parentToWindow);
    void drawSelf(const Node& node, const Affine& toWindow);
    void drawSprite(const Sprite& sprite, const Affine& toWindow);
    void drawLabel(const Label& label, const Affine& toWindow);
    void drawParticles(const ParticleEmitter& emitter, const Affine& toWindow);
    void drawDarkness(double darkness);

    TextureCache& textures_;
    LabelTextures& labels_;
    const TextureName& white_;
    const float pixelsPerPoint_;
    DrawList& list_;
    const std::function<std::string(const std::string&)>& pictureFiles_;
};

// The GL blend factor a particle file asks for, made right for premultiplied colours: a source
// factor of GL_SRC_ALPHA becomes GL_ONE, since the colours already carry their alpha. A value
// that is no GLES2 blend factor falls back to the default pair's member.
GLenum premultipliedSourceFactor(int fileFactor);
GLenum destinationFactor(int fileFactor);

}  // namespace engine::gl
