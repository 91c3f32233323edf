#include "engine/Action.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Node.h"

namespace engine {
namespace {

// Time steps come in floats of the frame interval; an action whose length is within this of
// the elapsed time ends on this step rather than on a sliver of the next one.
constexpr double kTimeEpsilon = 1e-6;

float lerp(float from, float to, double progress) {
    if (progress == 1.0) {
        return to;
    }
    return static_cast<float>(from + (static_cast<double>(to) - from) * progress);
}

class Travel final : public TimedAction {
public:
    Travel(double seconds, Point target) : TimedAction(seconds), target_(target) {}
    void start(Node& node) override { from_ = node.position(); }
    void apply(Node& node, double p) override {
        node.setPosition(lerp(from_.x, target_.x, p), lerp(from_.y, target_.y, p));
    }

private:
    Point target_;
    Point from_;
};

class Grow final : public TimedAction {
public:
    Grow(double seconds, float x, float y) : TimedAction(seconds), targetX_(x), targetY_(y) {}
    void start(Node& node) override {
        fromX_ = node.scaleX();
        fromY_ = node.scaleY();
    }
    void apply(Node& node, double p) override { node.setScale(lerp(fromX_, targetX_, p), lerp(fromY_, targetY_, p)); }

private:
    float targetX_, targetY_;
    float fromX_ = 0.0f, fromY_ = 0.0f;
};

class Turn final : public TimedAction {
public:
    Turn(double seconds, float degrees) : TimedAction(seconds), target_(degrees) {}
    void start(Node& node) override { from_ = node.rotation(); }
    void apply(Node& node, double p) override { node.setRotation(lerp(from_, target_, p)); }

private:
    float target_;
    float from_ = 0.0f;
};

class OpacityRamp final : public TimedAction {
public:
    OpacityRamp(double seconds, std::uint8_t target) : TimedAction(seconds), target_(target) {}
    void start(Node& node) override { from_ = node.opacity(); }
    void apply(Node& node, double p) override {
        const float value = std::clamp(lerp(from_, target_, p), 0.0f, 255.0f);
        node.setOpacity(static_cast<std::uint8_t>(std::lround(value)));
    }

private:
    std::uint8_t target_;
    std::uint8_t from_ = 0;
};

class Idle final : public TimedAction {
public:
    explicit Idle(double seconds) : TimedAction(seconds) {}
    void apply(Node&, double) override {}
};

class Invoke final : public TimedAction {
public:
    explicit Invoke(std::function<void()> call) : TimedAction(0.0), call_(std::move(call)) {}
    void apply(Node&, double) override {
        if (call_) {
            call_();
        }
    }

private:
    std::function<void()> call_;
};

class Jump final : public TimedAction {
public:
    explicit Jump(Point position) : TimedAction(0.0), position_(position) {}
    void apply(Node& node, double) override { node.setPosition(position_); }

private:
    Point position_;
};

class Vanish final : public TimedAction {
public:
    Vanish() : TimedAction(0.0) {}
    void apply(Node& node, double) override { node.setVisible(false); }
};

// The usual overshoot of back easing: about 10 % past the end.
constexpr double kBackOvershoot = 1.70158;

class BackEasing final : public TimedAction {
public:
    enum class Kind { In, Out };
    BackEasing(Kind kind, act::TimedPtr inner) : TimedAction(inner->duration()), kind_(kind), inner_(std::move(inner)) {}
    void start(Node& node) override { inner_->start(node); }
    void apply(Node& node, double p) override { inner_->apply(node, curve(p)); }

private:
    double curve(double t) const {
        if (t == 0.0 || t == 1.0) {
            return t;
        }
        const double s = kBackOvershoot;
        if (kind_ == Kind::In) {
            return t * t * ((s + 1.0) * t - s);
        }
        const double u = t - 1.0;
        return u * u * ((s + 1.0) * u + s) + 1.0;
    }

    Kind kind_;
    act::TimedPtr inner_;
};

class Chain final : public Action {
public:
    explicit Chain(std::vector<act::ActionPtr> steps) : steps_(std::move(steps)) {}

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

double TimedAction::advance(Node& target, double dt) {
    if (!started_) {
        started_ = true;
        start(target);
    }
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        apply(target, 1.0);
        return std::max(0.0, elapsed_ - duration_);
    }
    apply(target, elapsed_ / duration_);
    return -1.0;
}

namespace act {

TimedPtr moveTo(double seconds, Point target) { return std::make_unique<Travel>(seconds, target); }
TimedPtr scaleTo(double seconds, float scale) { return std::make_unique<Grow>(seconds, scale, scale); }
TimedPtr scaleTo(double seconds, float scaleX, float scaleY) {
    return std::make_unique<Grow>(seconds, scaleX, scaleY);
}
TimedPtr rotateTo(double seconds, float degrees) { return std::make_unique<Turn>(seconds, degrees); }
TimedPtr fadeIn(double seconds) { return std::make_unique<OpacityRamp>(seconds, 255); }
TimedPtr fadeOut(double seconds) { return std::make_unique<OpacityRamp>(seconds, 0); }
TimedPtr delay(double seconds) { return std::make_unique<Idle>(seconds); }
TimedPtr callback(std::function<void()> call) { return std::make_unique<Invoke>(std::move(call)); }
TimedPtr place(Point position) { return std::make_unique<Jump>(position); }
TimedPtr hide() { return std::make_unique<Vanish>(); }
TimedPtr easeBackIn(TimedPtr inner) {
    assert(inner && "act::easeBackIn: nothing to ease");
    return std::make_unique<BackEasing>(BackEasing::Kind::In, std::move(inner));
}
TimedPtr easeBackOut(TimedPtr inner) {
    assert(inner && "act::easeBackOut: nothing to ease");
    return std::make_unique<BackEasing>(BackEasing::Kind::Out, std::move(inner));
}

ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Chain>(std::move(steps)); }

}  // namespace act
}  // namespace engine
