#pragma once

#include <new>
#include <string>
#include <typeinfo>

#include "app/ScreenScale.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace app {

// The tap sound of the game's buttons.
inline constexpr const char* kTapSound = "Tap Button.mp3";

// "scenes::SplashScreen" rather than the compiler's mangled name, for log lines.
std::string readableTypeName(const std::type_info& type);

// Whether a scene listens to the device back key.
enum class BackKey { Ignored, Handled };

// Everything the game's scene classes share, written once. A scene class derives from
// SceneLayer<Itself>, gives its build step, and overrides the handlers it needs:
//
//     class SplashScreen final : public app::SceneLayer<SplashScreen> { bool build() override; ... };
//     engine.runFirstScene(SplashScreen::createScene(engine));
//
// Scenes are made only through createScene (or createLayer), on the engine they will run on;
// each visit builds a new object. A scene reaches its engine as every node does (engine()), and
// makes the next scene on the same one: engine().replaceScene(MainScreen::createScene(engine())).
template <class Derived>
class SceneLayer : public engine::Layer {
public:
    // The layer factory: allocates without throwing, constructs the object, gives it `engine`
    // and runs its build step, which can therefore schedule, run actions, listen and make
    // sprites from its first line. Null when memory ran out or the build failed; a failed
    // object is destroyed at once.
    //
    // Scene classes give every member a default initialiser, so a member the build step leaves
    // alone starts at zero or null. The object is value-initialised (the "()"), and scene
    // classes keep their constructors defaulted, so a member someone forgets to initialise
    // still starts at zero rather than at whatever the memory held. (That is why the engine is
    // handed over after construction rather than to the constructor.)
    static engine::Ptr<Derived> createLayer(engine::Engine& engine) {
        engine::Ptr<Derived> layer(new (std::nothrow) Derived());
        if (!layer) {
            return nullptr;
        }
        layer->setEngine(engine);
        if (!layer->build()) {
            return nullptr;
        }
        return layer;
    }

    // The scene factory: a new scene whose only child is a new layer of this class. When the
    // layer cannot be built the scene comes back empty, with a log line.
    static engine::Ptr<engine::Scene> createScene(engine::Engine& engine) {
        engine::Ptr<engine::Scene> scene = engine::Scene::create(engine);
        if (engine::Ptr<Derived> layer = createLayer(engine)) {
            scene->addChild(layer.get(), 0);
        } else {
            engine::log("%s: the scene's layer could not be built; the scene is empty",
                        readableTypeName(typeid(Derived)).c_str());
        }
        return scene;
    }

    // The last touch point in this layer's space, written by the touch handlers.
    engine::Point touchLocation;

    // The scale ratios of this layer's window (ScreenScale.h), read afresh at every use; the
    // names the game's layout lines are written with.
    float SCALE_RATIO_X() const { return scaleRatioX(engine().windowSize()); }
    float SCALE_RATIO_Y() const { return scaleRatioY(engine().windowSize()); }
    // A design position as a position in this layer's window.
    engine::Point designPoint(float x, float y) const { return app::designPoint(engine().windowSize(), x, y); }
    // Half the window size: where full-screen pictures go.
    engine::Point windowCentre() const { return app::windowCentre(engine().windowSize()); }

protected:
    SceneLayer() = default;

    // The build step: opens with openBuild, lays out the scene, returns true when built.
    virtual bool build() = 0;

    // Touch began stores the location and claims the touch; moved and ended store the location;
    // cancelled does nothing. Scenes override what they add on top.
    virtual bool onTouchBegan(const engine::Touch& touch) {
        storeTouch(touch);
        return true;
    }
    virtual void onTouchMoved(const engine::Touch& touch) { storeTouch(touch); }
    virtual void onTouchEnded(const engine::Touch& touch) { storeTouch(touch); }
    virtual void onTouchCancelled(const engine::Touch& touch) { (void)touch; }
    // Reached only for the device back key, and only when the scene asked for it.
    virtual void onBackKey() {}

    // The common opening of every build step: initialise the layer, listen to touches one at a
    // time without swallowing them, and listen to the back key when asked.
    bool openBuild(BackKey backKey) {
        if (!engine::Layer::init()) {
            return false;
        }
        engine::Input& input = engine().input();
        engine::TouchHandlers touches;
        touches.began = [this](const engine::Touch& t) { return onTouchBegan(t); };
        touches.moved = [this](const engine::Touch& t) { onTouchMoved(t); };
        touches.ended = [this](const engine::Touch& t) { onTouchEnded(t); };
        touches.cancelled = [this](const engine::Touch& t) { onTouchCancelled(t); };
        input.addTouchListener(this, std::move(touches));
        if (backKey == BackKey::Handled) {
            engine::KeyHandlers keys;
            keys.released = [this](engine::KeyCode key) {
                if (key == engine::KeyCode::Back) {
                    onBackKey();
                }
            };
            input.addKeyListener(this, std::move(keys));
        }
        return true;
    }

    // The touch's location in this layer's space, kept in touchLocation.
    void storeTouch(const engine::Touch& touch) { touchLocation = toNodeSpace(touch.location); }

    // A sprite of the picture `file` with its centre at `at`, added to this layer (or `parent`)
    // at z 0, so it draws above the z-0 children added before it. Scale and anchor stay as made,
    // 1 and the centre. A missing picture still gives a sprite, of size 0 with a log line.
    engine::Sprite* addSprite(const std::string& file, engine::Point at) { return addSprite(*this, file, at); }
    engine::Sprite* addSprite(engine::Node& parent, const std::string& file, engine::Point at) {
        engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(engine(), file);
        sprite->setPosition(at);
        parent.addChild(sprite.get(), 0);
        return sprite.get();
    }

    // A node is hit when its bounding box holds the point, edges included, visible or not.
    static bool hits(const engine::Node* node, engine::Point point) {
        return node != nullptr && node->boundingBox().contains(point);
    }
    // The press guard: hit, and no action running on the button.
    static bool pressable(const engine::Node* button, engine::Point point) {
        return hits(button, point) && button->runningActions() == 0;
    }

    // The press pulse: squeeze to `squeeze` times the ratio scale over 0.2 s, back to `rest`
    // times it over 0.2 s, then wait `hold` seconds (which keeps the button busy).
    void runPressPulse(engine::Node* button, double hold = 0.0, double squeeze = 0.9, double rest = 1.0) {
        namespace act = engine::act;
        std::vector<act::ActionPtr> steps;
        steps.push_back(act::scaleTo(0.2, ratioTimes(squeeze, SCALE_RATIO_X()), ratioTimes(squeeze, SCALE_RATIO_Y())));
        steps.push_back(act::scaleTo(0.2, ratioTimes(rest, SCALE_RATIO_X()), ratioTimes(rest, SCALE_RATIO_Y())));
        if (hold > 0.0) {
            steps.push_back(act::delay(hold));
        }
        button->runAction(act::sequence(std::move(steps)));
    }
    // Keeps a node busy for `seconds` without changing it.
    static void holdBusy(engine::Node* node, double seconds) { node->runAction(engine::act::delay(seconds)); }

    // Plays an effect once through this scene's engine, at the game's one pitch, pan and gain.
    engine::EffectId playEffect(const char* file) { return engine().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }
    void playTapSound() { playEffect(kTapSound); }

    // The deferred action: `method` runs once after `delay` seconds, so that a press is seen and
    // heard before the scene changes; dropped if the scene goes first.
    void defer(void (Derived::*method)(), double delay) { scheduleOnce(method, delay); }

    // The layout aid written at every touch end: the point, ready to paste into code.
    void logTouchEnd() const {
        engine::log("Vec2(%.3f*SCALE_RATIO_X,%.3f*SCALE_RATIO_Y));", static_cast<double>(touchLocation.x),
                    static_cast<double>(touchLocation.y));
    }
};

}  // namespace app
