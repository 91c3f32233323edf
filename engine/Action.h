#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Node;

// Something that changes a node over time. The engine advances every running action once a
// frame, by the engine time that has passed for it.
class Action {
public:
    virtual ~Action() = default;

    // Advances by `dt` seconds. While the action still runs the result is negative; on the step
    // in which it ends it is the part of `dt` left over (0 or more), so that what follows in a
    // sequence can use it within the same frame.
    virtual double advance(Node& target, double dt) = 0;
};

// An action of fixed length that maps its progress, 0 to 1, onto the node. Length 0 makes an
// instant action, which acts on its first step. The last step applies progress exactly 1, so
// every action ends exactly on its target value.
class TimedAction : public Action {
public:
    explicit TimedAction(double duration) : duration_(duration) {}

    double advance(Node& target, double dt) final;
    double duration() const { return duration_; }

    // Called once, on the first step: read the node's starting values here.
    virtual void start(Node& target) { (void)target; }
    // progress is 0..1 for most actions, beyond that for eased ones that overshoot.
    virtual void apply(Node& target, double progress) = 0;

private:
    double duration_;
    double elapsed_ = 0.0;
    bool started_ = false;
};

namespace act {

using ActionPtr = std::unique_ptr<Action>;
using TimedPtr = std::unique_ptr<TimedAction>;

TimedPtr moveTo(double seconds, Point target);
TimedPtr scaleTo(double seconds, float scale);
TimedPtr scaleTo(double seconds, float scaleX, float scaleY);
TimedPtr rotateTo(double seconds, float degrees);
TimedPtr fadeIn(double seconds);
TimedPtr fadeOut(double seconds);
TimedPtr delay(double seconds);
TimedPtr callback(std::function<void()> call);
TimedPtr place(Point position);
TimedPtr hide();
// Eases an action: back-in pulls back past the start before it goes, back-out overshoots the end
// before it settles. Both still end exactly at the eased action's target.
TimedPtr easeBackIn(TimedPtr inner);
TimedPtr easeBackOut(TimedPtr inner);

// Runs its steps one after another; it counts as one running action until its last step ends.
ActionPtr sequence(std::vector<ActionPtr> steps);

template <class... Steps>
ActionPtr sequence(Steps... steps) {
    std::vector<ActionPtr> list;
    list.reserve(sizeof...(steps));
    (list.push_back(std::move(steps)), ...);
    return sequence(std::move(list));
}

}  // namespace act
}  // namespace engine
