/*
 * Follows one press at a time through SDL's events and queues it on the engine as a touch. A press
 * is taken only while active_ is None, and sets its source and touch id; moves and the release
 * count only from that same source, and the release sets None again. Positions become frame pixels
 * first, which the engine then maps to window coordinates. Key releases bypass this state.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/Engine.h"

namespace engine::sdl {
namespace {

Point mousePixel(int x, int y, const WindowMetrics& metrics) {
    // With 800 points across 1600 pixels the scale is 2, so x = 10 lands at (10 + 0.5) * 2 = 21. A
    // window with no size yet falls back to 1 instead of dividing by zero.
    const float sx = metrics.points.width > 0.0f ? metrics.pixels.width / metrics.points.width : 1.0f;
    const float sy = metrics.points.height > 0.0f ? metrics.pixels.height / metrics.points.height : 1.0f;
    // The middle of the pixel under the pointer.
    return {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy};
}

Point fingerPixel(float x, float y, const WindowMetrics& metrics) {
    return {x * metrics.pixels.width, y * metrics.pixels.height};
}

}  // namespace

std::optional<KeyCode> gameKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_SPACE: return KeyCode::Space;
        default: return std::nullopt;
    }
}

void SdlInput::queue(Engine& engine, TouchPhase phase, Point pixel) {
    // Kept in frame pixels, before the engine's mapping, because cancel() sends it through here
    // again.
    last_ = pixel;
    engine.queueTouch(phase, touchId_, engine.frameToWindow(pixel));
}

bool SdlInput::handle(const SDL_Event& event, Engine& engine, const WindowMetrics& metrics) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                active_ != Source::None) {
                return false;
            }
            active_ = Source::Mouse;
            touchId_ = kMouseTouch;
            queue(engine, TouchPhase::Began, mousePixel(event.button.x, event.button.y, metrics));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || active_ != Source::Mouse) {
                return false;
            }
            queue(engine, TouchPhase::Moved, mousePixel(event.motion.x, event.motion.y, metrics));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                active_ != Source::Mouse) {
                return false;
            }
            queue(engine, TouchPhase::Ended, mousePixel(event.button.x, event.button.y, metrics));
            active_ = Source::None;
            return true;
        case SDL_FINGERDOWN:
            // Fingers that SDL makes up from the mouse (a hint some platforms turn on) are the
            // mouse's own presses, already counted.
            if (active_ != Source::None || event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return false;
            }
            active_ = Source::Finger;
            finger_ = event.tfinger.fingerId;
            touchId_ = nextFingerTouch_;
            // Touch ids come from this counter, not from SDL's finger id. They run from 1 to
            // 1000000 and start again at 1, so they never meet the mouse's 0.
            nextFingerTouch_ = nextFingerTouch_ >= 1000000 ? 1 : nextFingerTouch_ + 1;
            queue(engine, TouchPhase::Began, fingerPixel(event.tfinger.x, event.tfinger.y, metrics));
            return true;
        case SDL_FINGERMOTION:
            // A second finger's moves stop here, since only the finger that began the touch
            // matches.
            if (active_ != Source::Finger || event.tfinger.fingerId != finger_) {
                return false;
            }
            queue(engine, TouchPhase::Moved, fingerPixel(event.tfinger.x, event.tfinger.y, metrics));
            return true;
        case SDL_FINGERUP:
            if (active_ != Source::Finger || event.tfinger.fingerId != finger_) {
                return false;
            }
            queue(engine, TouchPhase::Ended, fingerPixel(event.tfinger.x, event.tfinger.y, metrics));
            active_ = Source::None;
            return true;
        case SDL_KEYUP:
            // Key presses fall to the default case, so a key held down and repeating still counts
            // once, when it is let go.
            if (const std::optional<KeyCode> key = gameKey(event.key.keysym.sym)) {
                engine.queueKeyRelease(*key);
                return true;
            }
            return false;
        default: return false;
    }
}

void SdlInput::cancel(Engine& engine) {
    if (active_ == Source::None) {
        return;
    }
    // No event supplies a position here, so the touch ends where it was last seen. The real
    // release, if it still comes, finds no active source and is ignored.
    queue(engine, TouchPhase::Cancelled, last_);
    active_ = Source::None;
}

}  // namespace engine::sdl
