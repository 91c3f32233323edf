#pragma once

#include "engine/ApplicationBase.h"
#include "engine/Counted.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// The game's application object. It keeps no game state: it configures the view, starts the
// first scene and mutes the game while the host is in the background.
class GameApp final : public engine::ApplicationBase {
public:
    // Makes the scene a run starts with, on the engine given. Handed in by whoever assembles the
    // game, so that the application shell needs no scene of its own.
    using SceneFactory = engine::Ptr<engine::Scene> (*)(engine::Engine& engine);

    explicit GameApp(SceneFactory firstScene);
    ~GameApp() override;

    // Initialises the ad plug-in, sets 60 frames a second and the 1024 x 768 design space
    // shown whole (engine::Fit::Whole), and runs the first scene. Always true.
    bool onLaunch(engine::Engine& engine) override;
    // Stops the frame loop, pauses the engine and silences effects and music (both keep their
    // place; nothing is stored).
    void onEnterBackground(engine::Engine& engine) override;
    // Starts the loop again and resumes; with the sound on, turns both volumes back up.
    void onEnterForeground(engine::Engine& engine) override;
    // 8 bits of red, green, blue and alpha, 24 of depth, 8 of stencil.
    void onSurfaceAttributes(engine::Engine& engine) override;

private:
    SceneFactory firstScene_;
};

}  // namespace app
