#pragma once

#include "host/DesktopHost.h"
#include "host/Script.h"

namespace host {

// Plays a script in a window, on the virtual clock: every frame the engine steps one frame
// interval and the window is drawn and presented, however long that takes in real time. The
// player's own mouse and keys are ignored while the script runs; closing the window ends it.
class WindowScriptTarget final : public ScriptTarget {
public:
    explicit WindowScriptTarget(DesktopHost& host) : host_(host) {
        host_.beginTurn();
        host_.draw(true);
        host_.endTurn();
    }

    void frames(std::int64_t count) override {
        for (std::int64_t i = 0; i < count && !ended(); ++i) {
            host_.beginTurn();
            host_.pumpEvents(false);
            host_.step();
            host_.draw(true);
            host_.endTurn();
        }
    }
    float frameInterval() const override { return host_.engine().frameInterval(); }
    void queueTouch(engine::TouchPhase phase, engine::Point at) override { host_.engine().queueTouch(phase, 0, at); }
    void queueBack() override { host_.engine().queueKeyRelease(engine::KeyCode::Back); }
    void background() override { host_.background(); }
    void foreground() override { host_.foreground(); }
    bool screenshot(const std::string& file) override { return host_.screenshot(file); }
    bool ended() const override { return host_.engine().ended() || host_.quitRequested(); }

private:
    DesktopHost& host_;
};

}  // namespace host
