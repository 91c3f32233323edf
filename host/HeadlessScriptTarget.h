/*
 * Hands script commands to a headless host: input is only queued, and takes effect when the script
 * next runs frames.
 */
#pragma once

#include "host/HeadlessHost.h"
#include "host/Script.h"

namespace host {

// Plays a script on a headless host.
class HeadlessScriptTarget final : public ScriptTarget {
public:
    explicit HeadlessScriptTarget(HeadlessHost& host) : host_(host) {}

    void frames(std::int64_t count) override { host_.step(count); }
    float frameInterval() const override { return host_.frameInterval(); }
    // Script touches carry no id, so they all go in as finger 0.
    void queueTouch(engine::TouchPhase phase, engine::Point at) override { host_.engine().queueTouch(phase, 0, at); }
    void queueBack() override { host_.queueBack(); }
    void background() override { host_.background(); }
    void foreground() override { host_.foreground(); }
    // Nothing is drawn here, so there is no picture to write.
    bool screenshot(const std::string&) override { return false; }
    bool ended() const override { return host_.ended(); }

private:
    HeadlessHost& host_;
};

}  // namespace host
