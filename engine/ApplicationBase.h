#pragma once

namespace engine {

// The game's entry into the engine: one object per process, through which the host starts the
// game and reports that it goes to the background and comes back. A host boots it by calling
// onSurfaceAttributes, making the view and then calling onLaunch.
class ApplicationBase {
public:
    virtual ~ApplicationBase();

    // Called once, when the host has made the view; runs the first scene. Returns true when the
    // game is running.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
    // Hands the drawing-surface format to the engine (Engine::setSurfaceAttributes), where the
    // host reads it before it makes the surface.
    virtual void onSurfaceAttributes() = 0;

    // The application object of this process, or null before the game is loaded.
    static ApplicationBase* current();

protected:
    ApplicationBase();
};

}  // namespace engine
