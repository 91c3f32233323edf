/*
 * Keeps a debt of seconds: elapsed time adds to it, each step pays off one interval, and the sleep
 * estimate is worked out from what remains.
 */
#include "host/FramePacer.h"

#include <algorithm>

#include "engine/Engine.h"

namespace host {

int FramePacer::catchUp(Clock::time_point now, const engine::Engine& engine, const std::function<void()>& step) {
    owed_ += std::chrono::duration<double>(now - last_).count();
    last_ = now;
    int steps = 0;
    int busySteps = 0;
    while (owed_ >= interval_) {
        const bool resting = engine.restsThroughNextFrame();
        if ((!resting && busySteps == kMaxStepsPerTurn) || steps == kMaxFramesPerTurn) {
            owed_ = 0.0;
            break;
        }
        step();
        owed_ -= interval_;
        ++steps;
        busySteps += resting ? 0 : 1;
    }
    return steps;
}

double FramePacer::untilNeeded(const engine::Engine& engine, double longestRest) const {
    double wait = interval_ - owed_;
    const double resting = engine.restingFor();
    if (resting > interval_) {
        // With an interval of 0.02, nothing owed and 1.0 of rest, this waits 0.98 if `longestRest`
        // allows: one interval before the rest ends.
        wait = std::max(wait, std::min(resting - owed_ - interval_, longestRest));
    }
    return std::max(wait, 0.0);
}

}  // namespace host
