/*
 * Drives the game without a window, moving time through step(), which the gestures call
 * themselves. press(), move(), release() and cancel() just queue touches, while tap(), drag() and
 * back() also run the frames that handle them. Those three and advance() write a script line
 * first; the calls they are built from write none, so a gesture is not recorded twice. A session
 * recorder, when set, is told of background trips separately.
 */
#include "host/HeadlessHost.h"

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "engine/headless/VirtualClock.h"

namespace host {

// game_ is built from backends(), which hands out pointers to services_, store_ and ads_, so those
// members have to stay declared before it.
HeadlessHost::HeadlessHost(const HeadlessOptions& options)
    : services_(options.assets, options.echoLog, options.pictureDensity),
      store_(options.dataFolder),
      frame_(options.frame),
      seed_(options.seed),
      game_(backends(options.seed), options.libraryEntry) {
    // A corrupt save is logged as it loads, so it loads once the engine routes the log.
    store_.load();
}

HostBackends HeadlessHost::backends(std::uint32_t seed) {
    // What the game's host application offers: share, rate and more apps. Headless, each only
    // says that it was called; a test can withdraw one to see the game without it.
    auto sayCalled = [](const char* method) { return [method] { engine::log("host: %s", method); }; };
    HostBackends backends{.services = services_.services(seed),
                          .hostCalls = &services_.hostCalls(),
                          .ads = &ads_,
                          .methods = {sayCalled("callShare"), sayCalled("openURL"), sayCalled("openMoreApps")}};
    backends.services.store = &store_;
    return backends;
}

bool HeadlessHost::boot(std::string& error) {
    // The callback keeps the attributes the game asked for and answers with the configured frame
    // size; it never refuses a view.
    return game_.boot(
        [this](const engine::SurfaceAttributes& attributes, std::string&) -> std::optional<engine::Size> {
            surface_ = attributes;
            return frame_;
        },
        error);
}

void HeadlessHost::step(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        game_.step();
    }
}

void HeadlessHost::advance(double seconds) {
    record(engine::format("wait %.9g", seconds));
    step(engine::headless::VirtualClock::framesIn(seconds, frameInterval()));
}

void HeadlessHost::queueTouch(engine::TouchPhase phase, engine::Point point, int touchId) {
    engine().queueTouch(phase, touchId, point);
}

void HeadlessHost::press(engine::Point point, int touchId) { queueTouch(engine::TouchPhase::Began, point, touchId); }
void HeadlessHost::move(engine::Point point, int touchId) { queueTouch(engine::TouchPhase::Moved, point, touchId); }
void HeadlessHost::release(engine::Point point, int touchId) { queueTouch(engine::TouchPhase::Ended, point, touchId); }
void HeadlessHost::cancel(engine::Point point, int touchId) {
    queueTouch(engine::TouchPhase::Cancelled, point, touchId);
}

void HeadlessHost::tap(engine::Point point) {
    // Nine significant digits bring a float back exactly, so a replay touches the same point.
    record(engine::format("tap %.9g %.9g", point.x, point.y));
    press(point);
    release(point);
    step();
}

void HeadlessHost::drag(engine::Point from, engine::Point to, double seconds) {
    record(engine::format("drag %.9g %.9g %.9g %.9g %.9g", from.x, from.y, to.x, to.y, seconds));
    press(from);
    step();
    // At least one move, so a drag of zero seconds still reaches its end and the division below
    // has no zero. At 1/60 s a frame, 0.1 s gives 6 moves and, with press and release, 8 frames.
    const std::int64_t frames =
        std::max<std::int64_t>(1, engine::headless::VirtualClock::framesIn(seconds, frameInterval()));
    for (std::int64_t i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        step();
    }
    release(to);
    step();
}

void HeadlessHost::back() {
    record("back");
    releaseKey(engine::KeyCode::Back);
}

void HeadlessHost::releaseKey(engine::KeyCode key) {
    engine().queueKeyRelease(key);
    step();
}

void HeadlessHost::background() {
    if (recorder_ != nullptr) {
        recorder_->background();
    }
    game_.background();
}

void HeadlessHost::foreground() {
    if (recorder_ != nullptr) {
        recorder_->foreground();
    }
    game_.foreground();
}

void HeadlessHost::startRecording(SessionRecorder::Write write) {
    // Described as it is on disk now; replaySeed() makes the same description to compare with the
    // recording's.
    const std::string save = describeSaveFile(store_.path());
    // The old recorder goes first; plain assignment would build the new one on the engine while
    // the old still existed.
    recorder_.reset();
    recorder_ = std::make_unique<SessionRecorder>(engine(), sessionHeader(engine(), seed_, save), std::move(write));
}

}  // namespace host
