#pragma once

namespace engine {

class Engine;

// The game's entry into the engine: one object per process, through which the host starts the
// game and reports that it goes to the background and comes back. A host boots it by calling
// onSurfaceAttributes, making the view and then calling onLaunch. Every hook is handed the
// engine the host runs the game on; the game keeps what it needs of it in the scenes it makes.
class ApplicationBase {
public:
    virtual ~ApplicationBase();

    // Called once, when the host has made the view; runs the first scene. Returns true when the
    // game is running.
    virtual bool onLaunch(Engine& engine) = 0;
    virtual void onEnterBackground(Engine& engine) = 0;
    virtual void onEnterForeground(Engine& engine) = 0;
    // Hands the drawing-surface format to the engine (Engine::setSurfaceAttributes), where the
    // host reads it before it makes the surface.
    virtual void onSurfaceAttributes(Engine& engine) = 0;

    // The application object of this process, or null before the game is loaded. (The library
    // entry makes it and has no way to hand it back; the host finds it here.)
    static ApplicationBase* current();

protected:
    ApplicationBase();
};

}  // namespace engine
