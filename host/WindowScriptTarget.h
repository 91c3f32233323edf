#pragma once

#include "engine/headless/VirtualClock.h"
#include "host/DesktopHost.h"
#include "host/Script.h"

namespace host {

// Plays a script in a window, on the virtual clock: every frame the engine steps one frame
// interval and the window is drawn and presented, however long that takes in real time. The
// player's own mouse and keys are ignored while the script runs; closing the window ends it.
// Every input command is handled in a frame of its own, as on the headless host.
class WindowScriptTarget final : public ScriptTarget {
public:
    explicit WindowScriptTarget(DesktopHost& host) : host_(host) {
        host_.beginTurn();
        host_.draw(true);
        host_.endTurn();
    }

    void wait(double seconds) override {
        frames(engine::headless::VirtualClock::framesIn(seconds, host_.engine().frameInterval()));
    }
    void tap(engine::Point at) override {
        queue(engine::TouchPhase::Began, at);
        queue(engine::TouchPhase::Ended, at);
        frames(1);
    }
    void press(engine::Point at) override {
        queue(engine::TouchPhase::Began, at);
        frames(1);
    }
    void move(engine::Point at) override {
        queue(engine::TouchPhase::Moved, at);
        frames(1);
    }
    void release(engine::Point at) override {
        queue(engine::TouchPhase::Ended, at);
        frames(1);
    }
    void drag(engine::Point from, engine::Point to, double seconds) override {
        press(from);
        const std::int64_t count = std::max<std::int64_t>(
            1, engine::headless::VirtualClock::framesIn(seconds, host_.engine().frameInterval()));
        for (std::int64_t i = 1; i <= count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        release(to);
    }
    void back() override {
        host_.engine().queueKeyRelease(engine::KeyCode::Back);
        frames(1);
    }
    void background() override { host_.background(); }
    void foreground() override { host_.foreground(); }
    bool screenshot(const std::string& file) override { return host_.screenshot(file); }
    bool ended() const override { return host_.engine().ended() || host_.quitRequested(); }

private:
    void queue(engine::TouchPhase phase, engine::Point at) { host_.engine().queueTouch(phase, 0, at); }
    void frames(std::int64_t count) {
        for (std::int64_t i = 0; i < count && !ended(); ++i) {
            host_.beginTurn();
            host_.pumpEvents(false);
            host_.step();
            host_.draw(true);
            host_.endTurn();
        }
    }

    DesktopHost& host_;
};

}  // namespace host
