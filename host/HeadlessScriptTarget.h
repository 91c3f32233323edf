#pragma once

#include "host/HeadlessHost.h"
#include "host/Script.h"

namespace host {

// Plays a script on a headless host. Every input command is handled in a frame of its own.
class HeadlessScriptTarget final : public ScriptTarget {
public:
    explicit HeadlessScriptTarget(HeadlessHost& host) : host_(host) {}

    void wait(double seconds) override { host_.advance(seconds); }
    void tap(engine::Point at) override { host_.tap(at); }
    void press(engine::Point at) override {
        host_.press(at);
        host_.step();
    }
    void move(engine::Point at) override {
        host_.move(at);
        host_.step();
    }
    void release(engine::Point at) override {
        host_.release(at);
        host_.step();
    }
    void drag(engine::Point from, engine::Point to, double seconds) override { host_.drag(from, to, seconds); }
    void back() override { host_.back(); }
    void background() override { host_.background(); }
    void foreground() override { host_.foreground(); }
    bool screenshot(const std::string&) override { return false; }
    bool ended() const override { return host_.ended(); }

private:
    HeadlessHost& host_;
};

}  // namespace host
