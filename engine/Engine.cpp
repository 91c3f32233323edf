/*
 * Runs the game frame by frame: queued input first, then timers, actions and frame updates on a
 * clock that grows by a fixed interval, and last any change of scene. Scene changes are requests:
 * they wait in pending_ or fade_ until settleSceneChange() hands the new scene to takeScene(),
 * except for the very first scene, which runs at once. Scenes that are replaced or superseded rest
 * in retired_ until the frame ends, because their own code may have asked for the change. isLive()
 * decides whose nodes get time and input.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/LogRouting.h"
#include "engine/Scene.h"
#include "engine/TimeTolerance.h"

namespace engine {

// Rises to full black at the midpoint and falls again: progress 0.25 gives 0.5, 0.5 gives 1 and
// 0.75 gives 0.5.
double Fade::darkness() const {
    const double p = std::clamp(progress(), 0.0, 1.0);
    return p <= 0.5 ? p * 2.0 : (1.0 - p) * 2.0;
}

// The scenes swap at progress 0.5, where darkness() is 1 and the swap can't be seen.
Scene* Fade::shown() const { return progress() < 0.5 ? from.get() : to.get(); }

// Fits the window into the frame, centred and in proportion. A 1024 x 768 window in a 1920 x 1080
// frame scales by 1.40625 to 1440 x 1080, with its left edge at 240. Other fits, or an empty size,
// take the whole frame.
Rect pictureArea(Fit fit, Size window, Size frame) {
    const Rect whole{{0.0f, 0.0f}, frame};
    if (fit != Fit::Whole ||
        !(window.width > 0.0f && window.height > 0.0f && frame.width > 0.0f && frame.height > 0.0f)) {
        return whole;
    }
    const double scale =
        std::min(static_cast<double>(frame.width) / window.width, static_cast<double>(frame.height) / window.height);
    // The axis that sets the scale fills the frame; the other rounds to the nearest pixel.
    const double width = std::min<double>(frame.width, std::max(1.0, std::round(window.width * scale)));
    const double height = std::min<double>(frame.height, std::max(1.0, std::round(window.height * scale)));
    // Rounding down keeps the edges on whole pixels; an odd spare pixel goes to the right or the
    // top.
    const double left = std::floor((frame.width - width) / 2.0);
    const double bottom = std::floor((frame.height - height) / 2.0);
    return {{static_cast<float>(left), static_cast<float>(bottom)},
            {static_cast<float>(width), static_cast<float>(height)}};
}

Engine::Engine(const Services& services)
    : services_(services), random_(services.randomSeed), effectsRandom_(services.randomSeed ^ 0x9e3779b9u) {
    if (services_.log != nullptr) {
        setLogSink(services_.log);
    }
}

Engine::~Engine() {
    // Scenes go first, while their nodes can still reach the engine to unregister.
    fade_.reset();
    pending_.reset();
    running_.reset();
    retired_.clear();
    // Another engine may have set its own sink since; only this engine's is taken away.
    if (services_.log != nullptr && logSink() == services_.log) {
        setLogSink(nullptr);
    }
}

Audio& Engine::audio() const {
    assert(services_.audio && "Engine::audio: the backend gave no audio service");
    return *services_.audio;
}
KeyValueStore& Engine::store() const {
    assert(services_.store && "Engine::store: the backend gave no store");
    return *services_.store;
}
HostCalls& Engine::hostCalls() const {
    assert(services_.hostCalls && "Engine::hostCalls: the backend gave no host-call service");
    return *services_.hostCalls;
}
Pictures& Engine::pictures() const {
    assert(services_.pictures && "Engine::pictures: the backend gave no picture service");
    return *services_.pictures;
}
AssetFiles& Engine::assets() const {
    assert(services_.assets && "Engine::assets: the backend gave no asset files");
    return *services_.assets;
}
TextMeasurer& Engine::text() const {
    assert(services_.text && "Engine::text: the backend gave no text measurer");
    return *services_.text;
}

void Engine::createView(Size frameSize) {
    hasView_ = true;
    frameSize_ = frameSize;
}

void Engine::setDesignSize(Size designSize, Fit fit) {
    designSize_ = designSize;
    fit_ = fit;
}

// Empty until createView() has been called. Exact and Whole report the design size whatever the
// frame measures; the other fits report the frame itself.
Size Engine::windowSize() const {
    if (!hasView_) {
        return {};
    }
    return fit_ == Fit::Exact || fit_ == Fit::Whole ? designSize_ : frameSize_;
}

Rect Engine::pictureArea() const { return engine::pictureArea(fit_, windowSize(), frameSize_); }

// Frame pixels count down from the top, window points up from the bottom. With a 1024 x 768 window
// shown whole in a 1920 x 1080 frame, pixel (960, 540) is 720 from the area's left and 540 from
// its bottom, which gives (512, 384). A pixel in the bars beside the area lands outside the
// window.
Point Engine::frameToWindow(Point framePixel) const {
    const Size window = windowSize();
    const Rect area = pictureArea();
    if (area.size.width <= 0.0f || area.size.height <= 0.0f) {
        return framePixel;
    }
    // In double precision, rounded once: a pixel at a known place in the area lands exactly.
    const double fromLeft = static_cast<double>(framePixel.x) - area.minX();
    const double fromBottom = static_cast<double>(frameSize_.height) - framePixel.y - area.minY();
    return {static_cast<float>(fromLeft * window.width / area.size.width),
            static_cast<float>(fromBottom * window.height / area.size.height)};
}

void Engine::runFirstScene(Ptr<Scene> scene) {
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    if (!scene) {
        log("Engine: no first scene to run");
        return;
    }
    assert(&scene->engine() == this && "Engine::runFirstScene: the scene was made for another engine");
    running_ = std::move(scene);
    ++sceneChanges_;
}

// The last request before the frame settles wins; an earlier pending scene is retired without ever
// becoming the running one.
void Engine::replaceScene(Ptr<Scene> scene) {
    if (!scene) {
        log("Engine: asked to show a missing scene; the running scene stays");
        return;
    }
    assert(&scene->engine() == this && "Engine::replaceScene: the scene was made for another engine");
    if (fade_) {
        // A change asked for during a fade cuts it short: its incoming scene is dropped too.
        retired_.push_back(fade_->from);
        retired_.push_back(fade_->to);
        fade_.reset();
    }
    if (pending_) {
        retired_.push_back(pending_);
    }
    pending_ = std::move(scene);
}

void Engine::replaceSceneWithFade(Ptr<Scene> scene, double seconds) {
    if (!scene) {
        log("Engine: asked to fade to a missing scene; the running scene stays");
        return;
    }
    assert(&scene->engine() == this && "Engine::replaceSceneWithFade: the scene was made for another engine");
    // With no time to fade in or no scene to fade from, this is a plain change.
    if (seconds <= 0.0 || !running_) {
        replaceScene(std::move(scene));
        return;
    }
    if (pending_) {
        retired_.push_back(pending_);
        pending_.reset();
    }
    // A fade under way only changes its destination: it keeps its start time and duration, and
    // `seconds` is not used.
    if (fade_) {
        retired_.push_back(fade_->to);
        fade_->to = std::move(scene);
        return;
    }
    fade_ = std::make_unique<Fade>();
    // A second share: running_ keeps the old scene until takeScene() replaces it.
    fade_->from = running_;
    fade_->to = std::move(scene);
    fade_->duration = seconds;
    fade_->startTime = time_;
}

// At most one scene is live. While a change is under way that is the incoming scene, so its timers
// and actions already run and the outgoing scene's stand still. A node outside a scene is not
// live.
bool Engine::isLive(const Node* node) const {
    const Scene* scene = node->scene();
    if (scene == nullptr) {
        return false;
    }
    if (fade_) {
        return scene == fade_->to.get();
    }
    if (pending_) {
        return scene == pending_.get();
    }
    return scene == running_.get();
}

void Engine::queueTouch(TouchPhase phase, int id, Point windowPoint) {
    const Size window = windowSize();
    // Only the start of a touch is refused outside the window. Later phases pass, so a touch that
    // began inside still reports its end after sliding out.
    if (phase == TouchPhase::Began && window.width > 0.0f && window.height > 0.0f &&
        !Rect{{0.0f, 0.0f}, window}.contains(windowPoint)) {
        return;
    }
    InputEvent event;
    event.kind = InputEvent::Kind::Touch;
    event.phase = phase;
    event.touch = {id, windowPoint};
    queue_.push_back(event);
}

void Engine::queueKeyRelease(KeyCode key) {
    InputEvent event;
    event.kind = InputEvent::Kind::KeyReleased;
    event.key = key;
    queue_.push_back(event);
}

// While paused, time_ stands still, and with it timers, actions, updates and a fade's progress;
// input and plain scene changes still go through.
void Engine::frame() {
    if (ended_) {
        return;
    }
    ++frames_;
    if (inputWatcher_) {
        inputWatcher_(queue_);
    }
    dispatchInput();

    const double dt = paused_ ? 0.0 : static_cast<double>(frameInterval_);
    if (!paused_) {
        time_ += dt;
        auto live = [this](const Node* node) { return isLive(node); };
        timers_.runDue(time_, live);
        actions_.advance(time_, live);
        runFrameUpdates(dt);
    }
    settleSceneChange();
    retired_.clear();
}

void Engine::dispatchInput() {
    // Events that arrive while these are handled wait for the next frame.
    std::deque<InputEvent> events;
    events.swap(queue_);
    // The test is repeated for each event, because handling one may start a scene change; the
    // events left over are then discarded, not kept for the new scene.
    for (const InputEvent& event : events) {
        // During a fade or once a change is pending, no scene takes input.
        if (!running_ || fade_ || pending_ || ended_) {
            continue;
        }
        // Its own share keeps the scene alive until delivery returns.
        Ptr<Scene> target = running_;
        input_.deliver(event, *target, [this](const Node* node) { return isLive(node); });
    }
}

void Engine::addFrameUpdate(Node* owner, std::function<void(double)> update, std::function<bool()> resting) {
    assert(&owner->engine() == this && "Engine::addFrameUpdate: the node was made for another engine");
    owner->registered_ = true;
    frameUpdates_.push_back({owner, std::move(update), std::move(resting), false});
}

// Seconds for which frames would have nothing to do: 0 when something needs the next frame,
// infinity when nothing is scheduled or the clock is paused. At time 10 with a call due at 12.5 it
// gives 2.5. A live frame update without a `resting` function counts as busy.
double Engine::restingFor() const {
    if (ended_ || !queue_.empty() || fade_ || pending_ || actions_.runningCount() > 0) {
        return 0.0;
    }
    for (const FrameUpdate& entry : frameUpdates_) {
        if (!entry.dropped && isLive(entry.owner) && !(entry.resting && entry.resting())) {
            return 0.0;
        }
    }
    const std::optional<double> due = timers_.nextDue();
    if (paused_ || !due) {
        return std::numeric_limits<double>::infinity();
    }
    return std::max(0.0, *due - time_);
}

bool Engine::restsThroughNextFrame() const {
    // A call runs in the first frame whose time reaches its due time (within the timers' own
    // tolerance); the margin covers that and the rounding of the clock's sums.
    constexpr double kMargin = 1e-4;
    return restingFor() > static_cast<double>(frameInterval_) + kMargin;
}

void Engine::runFrameUpdates(double dt) {
    updating_ = true;
    // Updates added during the loop wait for the next frame. forget() only marks entries while
    // updating_ is set, so the indices stay valid.
    const std::size_t count = frameUpdates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!frameUpdates_[i].dropped && isLive(frameUpdates_[i].owner)) {
            // Copied, because the call may add an update and so move the vector's entries while
            // this one still runs.
            const auto update = frameUpdates_[i].update;
            update(dt);
        }
    }
    updating_ = false;
    std::erase_if(frameUpdates_, [](const FrameUpdate& entry) { return entry.dropped; });
}

void Engine::settleSceneChange() {
    // A fade and a pending scene do not coexist: each kind of request clears the other.
    if (fade_) {
        fade_->elapsed = time_ - fade_->startTime;
        // The clock is a sum of frame intervals and may fall a hair short of the exact duration;
        // without the tolerance the fade could last one frame more.
        if (fade_->elapsed + kTimeEpsilon >= fade_->duration) {
            retired_.push_back(std::move(fade_->from));
            Ptr<Scene> next = std::move(fade_->to);
            fade_.reset();
            takeScene(std::move(next));
        }
        return;
    }
    if (pending_) {
        Ptr<Scene> next = std::move(pending_);
        pending_.reset();
        takeScene(std::move(next));
    }
}

void Engine::takeScene(Ptr<Scene> scene) {
    if (running_) {
        retired_.push_back(std::move(running_));
    }
    running_ = std::move(scene);
    ++sceneChanges_;
}

// Removes each raw pointer to the node held by the timers, actions, input and frame updates, so
// none is followed after the node is gone.
void Engine::forget(Node* node) {
    timers_.dropAll(node);
    actions_.dropAll(node);
    input_.dropAll(node);
    for (FrameUpdate& entry : frameUpdates_) {
        entry.dropped = entry.dropped || entry.owner == node;
    }
    if (!updating_) {
        std::erase_if(frameUpdates_, [](const FrameUpdate& entry) { return entry.dropped; });
    }
}

}  // namespace engine
