#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Input.h"

namespace engine {
class Engine;
}

namespace engine::web {

class WebCanvas;

// The key a browser key stands for in the game: Escape and Backspace are Back, Enter is Enter,
// Space is Space (by the event's `key`). Nothing for any other key.
std::optional<KeyCode> gameKey(const std::string& key);

// Turns the page's mouse, pen, touch and key events into the engine's touches and key releases.
//
// One touch at a time: the main mouse button (a pen comes as one) or one finger; while it is down
// every other finger and button is ignored. Touch events are taken whole (their default is
// prevented), so the browser neither scrolls, zooms nor makes up mouse events from them: a finger
// is never counted twice. Game keys count on release; their default is prevented too, so that
// Backspace never leaves the page.
class WebInput {
public:
    // Mouse presses are touch id 0; a finger is touch id 1 upward.
    static constexpr int kMouseTouch = 0;

    // `wake` runs at every event of the game's, so that a host's sleeping loop wakes for it.
    WebInput(Engine& engine, const WebCanvas& canvas, std::function<void()> wake);
    // Takes the callbacks off the page.
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Forgets the touch held down (the page was hidden): the engine is told it was cancelled.
    void cancel();
    // While off, the game's input is dropped (the game waits for its pictures, or has ended).
    void setEnabled(bool on);
    // Touches and keys handed to the engine since the input was made.
    std::uint64_t handedOver() const { return handedOver_; }

private:
    enum class Source { None, Mouse, Finger };
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    void queue(TouchPhase phase, Point pixel);

    Engine& engine_;
    const WebCanvas& canvas_;
    std::function<void()> wake_;
    bool enabled_ = true;
    Source active_ = Source::None;
    int finger_ = 0;
    int touchId_ = 0;
    int nextFingerTouch_ = 1;
    Point last_;
    std::uint64_t handedOver_ = 0;
};

}  // namespace engine::web
