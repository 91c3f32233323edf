/*
 * Follows one mouse press or finger at a time into engine touches, and game keys into key
 * releases. The constructor registers static callbacks with this object as their user data, and
 * each callback casts it back to reach the shared state. active_ says what holds the touch;
 * onMouse and onTouch turn positions into canvas pixels and pass them to queue. wake_ runs before
 * enabled_ is checked, so an event that is then dropped still wakes the host. The engine and
 * canvas are held by reference and must outlive this object.
 */
#include "engine/web/WebInput.h"

#include "engine/Engine.h"
#include "engine/web/WebCanvas.h"

namespace engine::web {

std::optional<KeyCode> gameKey(const std::string& key) {
    if (key == "Escape" || key == "Backspace" || key == "GoBack" || key == "BrowserBack") {
        return KeyCode::Back;
    }
    if (key == "Enter") {
        return KeyCode::Enter;
    }
    if (key == " ") {
        return KeyCode::Space;
    }
    return std::nullopt;
}

WebInput::WebInput(Engine& engine, const WebCanvas& canvas, std::function<void()> wake)
    : engine_(engine), canvas_(canvas), wake_(std::move(wake)) {
    const char* target = canvas.selector().c_str();
    emscripten_set_mousedown_callback(target, this, true, &WebInput::onMouse);
    // Moves and releases are followed on the whole page, so that a drag that leaves the canvas
    // still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebInput::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebInput::onMouse);
    emscripten_set_touchstart_callback(target, this, true, &WebInput::onTouch);
    emscripten_set_touchmove_callback(target, this, true, &WebInput::onTouch);
    emscripten_set_touchend_callback(target, this, true, &WebInput::onTouch);
    emscripten_set_touchcancel_callback(target, this, true, &WebInput::onTouch);
    // Keys are taken on the window, so they arrive without the canvas having focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebInput::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebInput::onKey);
}

// Each target and event registered in the constructor is cleared here; one left behind would be
// called with a pointer to a destroyed object.
WebInput::~WebInput() {
    const char* target = canvas_.selector().c_str();
    emscripten_set_mousedown_callback(target, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, nullptr);
    emscripten_set_touchstart_callback(target, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, true, nullptr);
    emscripten_set_touchend_callback(target, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

// Remembers the point in frame pixels, so that cancel can end the touch where it was last seen.
// touchId_ must be set before Began and stay unchanged until the touch ends.
void WebInput::queue(TouchPhase phase, Point pixel) {
    last_ = pixel;
    ++handedOver_;
    engine_.queueTouch(phase, touchId_, engine_.frameToWindow(pixel));
}

// Does nothing when no touch is down, so calling it twice is harmless. The real release, coming
// later, finds active_ at None and is ignored, so the engine gets one ending per touch.
void WebInput::cancel() {
    if (active_ != Source::None) {
        active_ = Source::None;
        engine_.queueTouch(TouchPhase::Cancelled, touchId_, engine_.frameToWindow(last_));
    }
}

// A held touch is cancelled here because the callbacks drop its release while off, which would
// leave the engine with a touch that never ends. Once on again, a new press is needed.
void WebInput::setEnabled(bool on) {
    if (!on) {
        cancel();
    }
    enabled_ = on;
}

EM_BOOL WebInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    if (input.wake_) {
        input.wake_();
    }
    if (!input.enabled_) {
        return EM_FALSE;
    }
    // Positions on the canvas whatever element the event came to.
    const Point pixel = input.canvas_.clientToPixels(event->clientX, event->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button != 0 || input.active_ != Source::None) {
                return EM_FALSE;
            }
            input.active_ = Source::Mouse;
            input.touchId_ = kMouseTouch;
            input.queue(TouchPhase::Began, pixel);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (input.active_ == Source::Mouse) {
                input.queue(TouchPhase::Moved, pixel);
            }
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // A right-button release, or one that follows a cancel, ends nothing.
            if (event->button != 0 || input.active_ != Source::Mouse) {
                return EM_FALSE;
            }
            input.active_ = Source::None;
            input.queue(TouchPhase::Ended, pixel);
            return EM_TRUE;
        default: return EM_FALSE;
    }
}

EM_BOOL WebInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    if (input.wake_) {
        input.wake_();
    }
    if (!input.enabled_) {
        return EM_TRUE;  // still no scroll or zoom while the game is held
    }
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // Fingers that did not change are listed too; without this, lifting a second finger would
        // also end the first one's touch.
        if (!point.isChanged) {
            continue;
        }
        const Point pixel = input.canvas_.clientToPixels(point.clientX, point.clientY);
        const bool ours = input.active_ == Source::Finger && point.identifier == input.finger_;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                // When two fingers land in one event, the first listed takes the touch. The other
                // stays ignored even after the first lifts, since only a new start can take it.
                if (input.active_ == Source::None) {
                    input.active_ = Source::Finger;
                    input.finger_ = point.identifier;
                    // A browser may reuse a lifted finger's identifier, so the engine gets a fresh
                    // number: 1 for the first finger taken, 2 for the next.
                    input.touchId_ = input.nextFingerTouch_++;
                    input.queue(TouchPhase::Began, pixel);
                }
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                if (ours) {
                    input.queue(TouchPhase::Moved, pixel);
                }
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                if (ours) {
                    input.active_ = Source::None;
                    input.queue(TouchPhase::Ended, pixel);
                }
                break;
            case EMSCRIPTEN_EVENT_TOUCHCANCEL:
                if (ours) {
                    input.active_ = Source::None;
                    input.queue(TouchPhase::Cancelled, pixel);
                }
                break;
            default: break;
        }
    }
    // Taken whole: no scrolling, zooming or mouse events made up from the finger.
    return EM_TRUE;
}

EM_BOOL WebInput::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const std::string key = event->key;
    const std::optional<KeyCode> game = gameKey(key);
    if (!game) {
        return EM_FALSE;  // the browser's own keys (and F11, the page's) stay theirs
    }
    if (input.wake_) {
        input.wake_();
    }
    // Presses and their repeats queue nothing, so holding Enter down gives one release.
    if (type == EMSCRIPTEN_EVENT_KEYUP && input.enabled_) {
        ++input.handedOver_;
        input.engine_.queueKeyRelease(*game);
    }
    return EM_TRUE;  // Backspace never takes the page back
}

}  // namespace engine::web
