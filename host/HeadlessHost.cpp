#include "host/HeadlessHost.h"

#include <cassert>

#include "app/LibraryEntry.h"
#include "game/LibraryEntry.h"
#include "engine/ApplicationBase.h"
#include "engine/Log.h"
#include "engine/LogRouting.h"
#include "engine/Scene.h"

namespace host {

HeadlessHost::HeadlessHost(const HeadlessOptions& options)
    : assets_(options.assets),
      pictures_(options.assets),
      log_(options.echoLog),
      text_(assets_),
      frame_(options.frame) {
    engine::Services services;
    services.audio = &audio_;
    services.hostCalls = &hostCalls_;
    services.pictures = &pictures_;
    services.assets = &assets_;
    services.text = &text_;
    services.log = &log_;
    services.randomSeed = options.seed;
    // The store may log while it loads (a corrupt save), so the log is routed first.
    engine::setLogSink(&log_);
    store_ = std::make_unique<engine::posix::FileStore>(options.dataFolder);
    store_->load();
    services.store = store_.get();
    engine_ = std::make_unique<engine::Engine>(services);
    ads::installAdPlugin(&ads_);
    // What the game's host application offers: share, rate and more apps. Headless, each only
    // says that it was called; a test can withdraw one to see the game without it.
    for (const char* method : {"callShare", "openURL", "openMoreApps"}) {
        hostCalls_.offer(app::kHostActivityClass, method, "()V",
                         [method] { engine::log("host: %s", method); });
    }
}

HeadlessHost::~HeadlessHost() {
    engine_.reset();
    ads::installAdPlugin(nullptr);
}

void HeadlessHost::boot() {
    casebookLibraryEntry(nullptr);
    engine::ApplicationBase* app = engine::ApplicationBase::current();
    assert(app != nullptr && "HeadlessHost::boot: the library entry made no application");
    app->onSurfaceAttributes();
    surface_ = engine_->surfaceAttributes();
    engine_->createView(frame_);
    app->onLaunch();
}

void HeadlessHost::step(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        if (engine_->loopRunning()) {
            engine_->frame();
        }
    }
}

void HeadlessHost::advance(double seconds) { step(engine::headless::VirtualClock::framesIn(seconds, engine_->frameInterval())); }

void HeadlessHost::queueTouch(engine::TouchPhase phase, engine::Point point, int touchId) {
    engine_->queueTouch(phase, touchId, point);
}

void HeadlessHost::press(engine::Point point, int touchId) { queueTouch(engine::TouchPhase::Began, point, touchId); }
void HeadlessHost::move(engine::Point point, int touchId) { queueTouch(engine::TouchPhase::Moved, point, touchId); }
void HeadlessHost::release(engine::Point point, int touchId) { queueTouch(engine::TouchPhase::Ended, point, touchId); }
void HeadlessHost::cancel(engine::Point point, int touchId) {
    queueTouch(engine::TouchPhase::Cancelled, point, touchId);
}

void HeadlessHost::tap(engine::Point point) {
    press(point);
    release(point);
    step();
}

void HeadlessHost::drag(engine::Point from, engine::Point to, double seconds) {
    press(from);
    step();
    const std::int64_t frames = std::max<std::int64_t>(1, engine::headless::VirtualClock::framesIn(seconds, frameInterval()));
    for (std::int64_t i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        step();
    }
    release(to);
    step();
}

void HeadlessHost::back() { releaseKey(engine::KeyCode::Back); }

void HeadlessHost::releaseKey(engine::KeyCode key) {
    engine_->queueKeyRelease(key);
    step();
}

void HeadlessHost::background() {
    if (engine::ApplicationBase* app = engine::ApplicationBase::current()) {
        app->onEnterBackground();
    }
}

void HeadlessHost::foreground() {
    if (engine::ApplicationBase* app = engine::ApplicationBase::current()) {
        app->onEnterForeground();
    }
}

}  // namespace host
