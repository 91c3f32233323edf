#pragma once

#include <SDL.h>

#include <optional>

#include "engine/Geometry.h"
#include "engine/Input.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// The window's two measures: SDL reports mouse positions in window units, finger positions as
// fractions of the window, and the engine wants frame pixels.
struct WindowMetrics {
    Size points;
    Size pixels;
};

// The key a desktop key stands for in the game: Escape, Backspace and the device back key are
// Back; Return and keypad Enter are Enter; Space is Space. Nothing for any other key.
std::optional<KeyCode> gameKey(SDL_Keycode key);

// Turns SDL's mouse, finger and key events into the engine's touches and key releases.
//
// One touch at a time: the left mouse button or one finger. While it is down every other
// finger and button is ignored. Mouse events that SDL makes up from fingers (which ==
// SDL_TOUCH_MOUSEID) are ignored, so a finger is never counted twice. Keys count on release.
class SdlInput {
public:
    // Mouse presses are touch id 0; a finger keeps the id it had when it went down, plus one.
    static constexpr int kMouseTouch = 0;

    // Queues what the event means for the game; true when it queued something.
    bool handle(const SDL_Event& event, Engine& engine, const WindowMetrics& metrics);
    // Forgets the touch held down (the window lost focus or the game went away): the engine is
    // told it was cancelled.
    void cancel(Engine& engine);
    bool touching() const { return active_ != Source::None; }

private:
    enum class Source { None, Mouse, Finger };
    void queue(Engine& engine, TouchPhase phase, Point pixel);

    Source active_ = Source::None;
    SDL_FingerID finger_ = 0;
    int touchId_ = 0;
    int nextFingerTouch_ = 1;
    Point last_;
};

}  // namespace engine::sdl
