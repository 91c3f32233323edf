/*
 * Turns the host's launch, background and foreground calls into engine settings. Between calls it
 * keeps only the scene factory; the global isMusic decides whether sound returns.
 */
#include "app/GameApp.h"

#include <cassert>

#include "ads/AdPlugin.h"
#include "app/GameState.h"
#include "app/ScreenScale.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace app {
namespace {
// The float nearest 1/60, 0.016666668.
constexpr float kFrameInterval = 1.0f / 60.0f;
}  // namespace

GameApp::GameApp(SceneFactory firstScene) : firstScene_(firstScene) {
    assert(firstScene_ != nullptr && "GameApp::GameApp: no first scene to run");
}

GameApp::~GameApp() = default;

bool GameApp::onLaunch(engine::Engine& engine) {
    ads::adPlugin().initialise();
    engine.setFrameInterval(kFrameInterval);
    // Set before the factory runs, because a scene's build step may read the window size to place
    // its nodes.
    engine.setDesignSize({kDesignWidth, kDesignHeight}, engine::Fit::Whole);
    engine.runFirstScene(firstScene_(engine));
    return true;
}

void GameApp::onEnterBackground(engine::Engine& engine) {
    engine.stopLoop();
    engine.pause();
    engine.audio().setEffectsVolume(0.0f);
    engine.audio().setMusicVolume(0.0f);
}

void GameApp::onEnterForeground(engine::Engine& engine) {
    engine.startLoop();
    engine.resume();
    // With the sound off, both volumes stay at the 0 set on entering the background.
    if (isMusic) {
        engine.audio().setEffectsVolume(1.0f);
        engine.audio().setMusicVolume(1.0f);
    }
}

void GameApp::onSurfaceAttributes(engine::Engine& engine) { engine.setSurfaceAttributes({8, 8, 8, 8, 24, 8}); }

}  // namespace app
