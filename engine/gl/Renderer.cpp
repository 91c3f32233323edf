#include "engine/gl/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/gl/PartialRedraw.h"
#include "engine/gl/SceneDrawer.h"

namespace engine::gl {
namespace {

// The time a frame may spend uploading pictures decoded ahead of need (at least one picture a
// frame goes up): with the frame's own drawing, well within a 60 Hz frame on a software GL.
constexpr std::chrono::microseconds kUploadTimePerFrame{2500};
// The same for a frame that keeps the last picture while a scene waits for its pictures: it
// draws nothing new, so most of the frame is the uploads'.
constexpr std::chrono::microseconds kUploadTimeWhileWaiting{5000};

// Clears the pixels of `box` alone, and leaves the scissor on them: the rest of the frame keeps
// what it held.
void clearOnly(const PixelBox& box) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.left, box.bottom, box.width(), box.height());
    glClear(GL_COLOR_BUFFER_BIT);
}

// Clears the whole frame, bars and all; then, where there are bars, leaves the scissor on the
// picture's pixels, so that nothing is drawn outside the picture, even by a node that reaches
// past the window.
void clearTheFrame(Size framePixels, const PixelBox& picture) {
    const bool bars = picture.left > 0 || picture.bottom > 0 ||
                      picture.right < static_cast<GLint>(std::lround(framePixels.width)) ||
                      picture.top < static_cast<GLint>(std::lround(framePixels.height));
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    if (bars) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(picture.left, picture.bottom, picture.width(), picture.height());
    }
}

}  // namespace

Renderer::Renderer(const AssetFiles& assets, text::TrueTypeFonts& fonts)
    : assets_(assets), textures_(assets), labels_(fonts) {}

Renderer::~Renderer() = default;

bool Renderer::init(std::string& error) {
    if (!drawer_.init(error)) {
        return false;
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = uploadTexture(1, 1, white);

    if (const GLenum fault = glGetError(); fault != GL_NO_ERROR) {
        error = format("GL error 0x%x while setting up", fault);
        return false;
    }
    ready_ = true;
    return true;
}

void Renderer::setPictureFiles(PictureFiles files) {
    if (!files) {
        files = [](const std::string& picture) { return picture; };
    }
    pictureFiles_ = std::move(files);
    // The pictures announced must be announced again as files of the new kind.
    soonRevision_ = ~std::uint64_t{0};
}

void Renderer::collect(const Node& node, std::set<std::string>& pictures, std::set<const Label*>& labels) const {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite != nullptr && !sprite->picture().empty()) {
        pictures.insert(fileOf(sprite->picture()));
    } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
        labels.insert(label);
    } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(&node);
               emitter != nullptr && !emitter->texture().empty()) {
        pictures.insert(fileOf(emitter->texture()));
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
    std::set<const Label*> live;
    std::set<std::string> onShow = picturesOf(engine.runningScene(), live);
    const std::set<std::string> leaving = picturesOf(fade ? fade->from.get() : nullptr, live);
    const std::set<std::string> coming = picturesOf(fade ? fade->to.get() : nullptr, live);
    onShow.insert(leaving.begin(), leaving.end());
    onShow.insert(coming.begin(), coming.end());
    const Scene* shown = fade ? fade->shown() : engine.runningScene();
    const bool fadeStillShowsTheOldScene = fade != nullptr && shown != fade->to.get();
    std::set<std::string> drawnNow = fadeStillShowsTheOldScene ? leaving : fade != nullptr ? coming : onShow;
    if (fadeStillShowsTheOldScene) {
        textures_.request(coming);
    }
    ScenesOnShow scenes{std::move(onShow), std::move(drawnNow), std::move(live)};
    const bool mayWait = pictures == Pictures::MayWait && pictureWaitFrames_ > 0 && !list_.empty();
    if (mayWait && (waiting_ || !textures_.loaded(scenes.drawnNow))) {
        // The window keeps the last picture while the scene waits, and nothing draws the scene
        // gone meanwhile: its pictures are left to the budget like any scene's gone by, so that
        // the two scenes' pictures are not held at once.
        textures_.setOnShow(scenes.pictures);
        textures_.request(scenes.drawnNow);
        const int waited = waiting_ ? waiting_->frames : 0;
        waiting_ = Wait{std::move(scenes), waited};
        return;
    }
    show(std::move(scenes));
}

void Renderer::show(ScenesOnShow scenes) {
    ++scenesShown_;
    waiting_.reset();
    textures_.setOnShow(scenes.pictures);
    textures_.prefetch(scenes.drawnNow);
    drawnPictures_ = std::move(scenes.pictures);
    labels_.keepOnly(scenes.labels);
}

void Renderer::noteSceneChange(const Engine& engine, Pictures pictures) {
    const Fade* fade = engine.fade();
    const SceneKey key{engine.sceneChanges(), engine.runningScene(), fade ? fade->from.get() : nullptr,
                       fade ? fade->to.get() : nullptr, fade ? fade->shown() : engine.runningScene()};
    if (!sceneKeyKnown_ || !(key == sceneKey_)) {
        sceneKey_ = key;
        sceneKeyKnown_ = true;
        if (ready_) {
            onSceneChange(engine, pictures);
        }
    }
}

void Renderer::requestPicturesSoon(const Engine& engine) {
    if (ready_ && engine.picturesSoonRevision() != soonRevision_) {
        soonRevision_ = engine.picturesSoonRevision();
        std::vector<std::string> files;
        for (const std::string& picture : engine.picturesSoon()) {
            files.push_back(fileOf(picture));
        }
        textures_.announce(files);
    }
}

bool Renderer::keepLastPicture(Pictures pictures) {
    if (!waiting_) {
        return false;
    }
    // A picture the browser decodes cannot be had in the frame at any cost: its scene waits
    // for it past the frames it would otherwise wait, as for a package on its way.
    if (pictures == Pictures::MayWait && !textures_.loaded(waiting_->scenes.drawnNow) &&
        (waiting_->frames < pictureWaitFrames_ || textures_.decodingElsewhere(waiting_->scenes.drawnNow))) {
        ++waiting_->frames;
        ++framesKept_;
        return true;
    }
    show(std::move(waiting_->scenes));
    return false;
}

void Renderer::buildList(const Engine& engine) {
    // The list built last is what the window shows (or will once it is submitted): kept to
    // find where the new one differs.
    std::swap(list_, lastList_);
    list_.start(engine.windowSize(), hiddenQuadsSkipped_);
    fit_ = engine.fit();
    // Labels are drawn at the pixels a window point takes where the window is drawn.
    const Size window = list_.window();
    const Size area = engine.pictureArea().size;
    pixelsPerPoint_ = window.width > 0.0f && window.height > 0.0f
                          ? std::max(area.width / window.width, area.height / window.height)
                          : 1.0f;
    if (!(pixelsPerPoint_ > 0.0f)) {
        pixelsPerPoint_ = 1.0f;
    }
    if (ready_) {
        SceneDrawer(textures_, labels_, white_, pixelsPerPoint_, list_, pictureFiles_).draw(engine);
    }
}

std::uint64_t Renderer::prepare(const Engine& engine, const ReadTime& now, Pictures pictures) {
    textures_.startFrame();
    const std::size_t shownBefore = scenesShown_;
    noteSceneChange(engine, pictures);
    requestPicturesSoon(engine);
    // A scene waiting for its pictures is shown in the frame after the one that uploaded the
    // last of them, and the frame that first draws a scene, whole, uploads nothing: uploads and
    // a new scene's first drawing never share a frame.
    const bool keep = keepLastPicture(pictures);
    if (ready_ && scenesShown_ == shownBefore) {
        textures_.uploadReady(now() + (keep ? kUploadTimeWhileWaiting : kUploadTimePerFrame), now);
    }
    if (keep) {
        changed_ = {};
        return signature_;
    }
    buildList(engine);
    signature_ = list_.signature();
    changed_ = changedArea(lastList_, list_);
    return signature_;
}

PixelBox Renderer::submit(Size framePixels, std::optional<Rect> within) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const Size window = list_.window();
    const Rect picture = pictureArea(fit_, window, framePixels);
    const PixelBox pixels = nearestPixels(picture);
    PixelBox drawn{0, 0, static_cast<GLint>(framePixels.width), static_cast<GLint>(framePixels.height)};
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (within && window.width > 0.0f && window.height > 0.0f) {
        // The bars stay as the last whole frame left them.
        drawn = redrawnPixels(*within, window, picture, pixels);
        if (drawn.empty()) {
            return {};
        }
        clearOnly(drawn);
    } else {
        clearTheFrame(framePixels, pixels);
    }
    glViewport(pixels.left, pixels.bottom, pixels.width(), pixels.height());
    if (!ready_ || list_.empty() || window.width <= 0.0f || window.height <= 0.0f) {
        return drawn;
    }
    drawer_.draw(list_);
    return drawn;
}

void Renderer::cover(Size framePixels, const std::uint8_t (&rgba)[4]) {
    if (!ready_ || framePixels.width <= 0.0f || framePixels.height <= 0.0f) {
        return;
    }
    drawer_.cover(framePixels, rgba);
}

}  // namespace engine::gl
