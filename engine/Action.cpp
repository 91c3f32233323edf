/*
 * Changes a node's position, scale, rotation, opacity or visibility over time, and chains such
 * changes. A timed action is driven through advance(), which reads the node's state once in
 * start(), then turns elapsed time into a progress value for apply(). Its return value carries the
 * control flow: negative means still running, while zero or more means finished with that many
 * seconds unused. Sequence hands the unused time to its next step, and the easing wrappers reshape
 * the progress before an inner action sees it. The act functions at the end build these otherwise
 * hidden classes.
 */
#include "engine/Action.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Node.h"
#include "engine/TimeTolerance.h"

namespace engine {
namespace {

// Progress may lie outside 0 to 1, since back easing overshoots. At exactly 1 the target itself is
// returned, so no rounding is left in the final value.
float lerp(float from, float to, double progress) {
    if (progress == 1.0) {
        return to;
    }
    return static_cast<float>(from + (static_cast<double>(to) - from) * progress);
}

// The starting point is read in start(), not at construction, so a move later in a sequence sets
// off from wherever the earlier steps left the node.
class MoveTo final : public TimedAction {
public:
    MoveTo(double seconds, Point target) : TimedAction(seconds), target_(target) {}
    void start(Node& node) override { from_ = node.position(); }
    void apply(Node& node, double p) override {
        node.setPosition(lerp(from_.x, target_.x, p), lerp(from_.y, target_.y, p));
    }

private:
    Point target_;
    Point from_;
};

class ScaleTo final : public TimedAction {
public:
    ScaleTo(double seconds, float x, float y) : TimedAction(seconds), targetX_(x), targetY_(y) {}
    void start(Node& node) override {
        fromX_ = node.scaleX();
        fromY_ = node.scaleY();
    }
    void apply(Node& node, double p) override { node.setScale(lerp(fromX_, targetX_, p), lerp(fromY_, targetY_, p)); }

private:
    float targetX_, targetY_;
    float fromX_ = 0.0f, fromY_ = 0.0f;
};

// Degrees are blended as plain numbers, without seeking the shorter way round: from 350 to 10, the
// halfway value is 180.
class RotateTo final : public TimedAction {
public:
    RotateTo(double seconds, float degrees) : TimedAction(seconds), target_(degrees) {}
    void start(Node& node) override { from_ = node.rotation(); }
    void apply(Node& node, double p) override { node.setRotation(lerp(from_, target_, p)); }

private:
    float target_;
    float from_ = 0.0f;
};

// From the node's opacity when it starts to a fixed end: fully shown or fully clear.
template <std::uint8_t Target>
class Fade final : public TimedAction {
public:
    explicit Fade(double seconds) : TimedAction(seconds) {}
    void start(Node& node) override { from_ = node.opacity(); }
    void apply(Node& node, double p) override {
        // An eased progress of 1.1 from 0 towards 255 gives 280.5, which an 8-bit opacity cannot
        // hold, hence the clamp before the conversion.
        const float value = std::clamp(lerp(from_, Target, p), 0.0f, 255.0f);
        node.setOpacity(static_cast<std::uint8_t>(std::lround(value)));
    }

private:
    std::uint8_t from_ = 0;
};
using FadeIn = Fade<255>;
using FadeOut = Fade<0>;

class Delay final : public TimedAction {
public:
    explicit Delay(double seconds) : TimedAction(seconds) {}
    void apply(Node&, double) override {}
};

// With zero duration, the first advance() makes the call and gives back its whole dt, so a
// following step starts in the same frame.
class Callback final : public TimedAction {
public:
    explicit Callback(std::function<void()> call) : TimedAction(0.0), call_(std::move(call)) {}
    void apply(Node&, double) override {
        if (call_) {
            call_();
        }
    }

private:
    std::function<void()> call_;
};

class Place final : public TimedAction {
public:
    explicit Place(Point position) : TimedAction(0.0), position_(position) {}
    void apply(Node& node, double) override { node.setPosition(position_); }

private:
    Point position_;
};

class Hide final : public TimedAction {
public:
    Hide() : TimedAction(0.0) {}
    void apply(Node& node, double) override { node.setVisible(false); }
};

// The usual overshoot of back easing: about 10 % past the end.
constexpr double kBackOvershoot = 1.70158;

// Where back easing goes past the eased action's range: before its start (in) or its end (out).
enum class Overshoot { AtStart, AtEnd };

template <Overshoot Where>
class EaseBack final : public TimedAction {
public:
    // The base is initialised before inner_, so the duration is read while inner still owns the
    // action.
    explicit EaseBack(act::TimedPtr inner) : TimedAction(inner->duration()), inner_(std::move(inner)) {}
    void start(Node& node) override { inner_->start(node); }
    // Only the inner action's start() and apply() are used; the wrapper's own clock does the
    // timing.
    void apply(Node& node, double p) override { inner_->apply(node, curve(p)); }

private:
    static double curve(double t) {
        // Exact ends keep rounding out of the curve, so lerp still recognises 1.0 and lands on the
        // target.
        if (t == 0.0 || t == 1.0) {
            return t;
        }
        const double s = kBackOvershoot;
        if constexpr (Where == Overshoot::AtStart) {
            // At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088: a step back before
            // setting off. The other branch mirrors it, giving about 1.088.
            return t * t * ((s + 1.0) * t - s);
        } else {
            const double u = t - 1.0;
            return u * u * ((s + 1.0) * u + s) + 1.0;
        }
    }

    act::TimedPtr inner_;
};
using EaseBackIn = EaseBack<Overshoot::AtStart>;
using EaseBackOut = EaseBack<Overshoot::AtEnd>;

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<act::ActionPtr> steps) : steps_(std::move(steps)) {}

    // Several steps can finish in one call: with two steps of 0.1 s and a dt of 0.25, the first
    // returns 0.15, the second 0.05, and 0.05 goes back to the caller. An empty sequence returns
    // dt untouched.
    double advance(Node& target, double dt) override {
        double remaining = dt;
        while (current_ < steps_.size()) {
            const double left = steps_[current_]->advance(target, remaining);
            if (left < 0.0) {
                return -1.0;
            }
            remaining = left;
            ++current_;
        }
        return remaining;
    }

private:
    std::vector<act::ActionPtr> steps_;
    std::size_t current_ = 0;
};

}  // namespace

// Elapsed time is not reset at the end, so a further call would apply the end state again, and a
// callback would run twice; Sequence avoids this by moving past a finished step.
double TimedAction::advance(Node& target, double dt) {
    if (!started_) {
        started_ = true;
        start(target);
    }
    elapsed_ += dt;
    // The tolerance lets frame times that add up to just under the duration finish now instead of
    // costing another frame.
    if (elapsed_ + kTimeEpsilon >= duration_) {
        apply(target, 1.0);
        // Finishing within the tolerance can leave a tiny negative difference, which callers would
        // read as still running.
        return std::max(0.0, elapsed_ - duration_);
    }
    apply(target, elapsed_ / duration_);
    return -1.0;
}

namespace act {

TimedPtr moveTo(double seconds, Point target) { return std::make_unique<MoveTo>(seconds, target); }
TimedPtr scaleTo(double seconds, float scale) { return std::make_unique<ScaleTo>(seconds, scale, scale); }
TimedPtr scaleTo(double seconds, float scaleX, float scaleY) {
    return std::make_unique<ScaleTo>(seconds, scaleX, scaleY);
}
TimedPtr rotateTo(double seconds, float degrees) { return std::make_unique<RotateTo>(seconds, degrees); }
TimedPtr fadeIn(double seconds) { return std::make_unique<FadeIn>(seconds); }
TimedPtr fadeOut(double seconds) { return std::make_unique<FadeOut>(seconds); }
TimedPtr delay(double seconds) { return std::make_unique<Delay>(seconds); }
TimedPtr callback(std::function<void()> call) { return std::make_unique<Callback>(std::move(call)); }
TimedPtr place(Point position) { return std::make_unique<Place>(position); }
TimedPtr hide() { return std::make_unique<Hide>(); }
TimedPtr easeBackIn(TimedPtr inner) {
    // The wrapper's constructor reads the inner action's duration, so there must be one.
    assert(inner && "act::easeBackIn: nothing to ease");
    return std::make_unique<EaseBackIn>(std::move(inner));
}
TimedPtr easeBackOut(TimedPtr inner) {
    assert(inner && "act::easeBackOut: nothing to ease");
    return std::make_unique<EaseBackOut>(std::move(inner));
}

ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }

}  // namespace act
}  // namespace engine
