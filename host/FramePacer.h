#pragma once

#include <chrono>
#include <functional>

namespace engine {
class Engine;
}

namespace host {

// The real-time pacing every windowed host shares: the game steps in fixed frames of its frame
// interval, as many as wall time has made due. Frames that change nothing but the clock are cheap
// and all run, however long the host slept (up to kMaxFramesPerTurn); of the others at most
// kMaxStepsPerTurn run in one turn and the rest of the backlog is let go, so that after a stall
// (a debugger, a slow disk, a tab in the background) the game slows down instead of spiralling.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kMaxStepsPerTurn = 4;
    static constexpr int kMaxFramesPerTurn = 600;

    explicit FramePacer(double interval) : interval_(interval) {}

    // From `now` on time is owed again; nothing before it is (after a pause in the background).
    void restart(Clock::time_point now) {
        last_ = now;
        owed_ = 0.0;
    }
    // Runs `step` once for each frame fallen due by `now`, within the bounds above; gives the
    // frames run.
    int catchUp(Clock::time_point now, const engine::Engine& engine, const std::function<void()>& step);
    // Seconds of game time due and not yet stepped: less than one interval after catchUp().
    double owed() const { return owed_; }
    double interval() const { return interval_; }
    // Seconds until the next frame falls due, or until the game stops resting when that is later
    // (at most `longestRest`), counted from the last catchUp(): how long a host may sleep.
    double untilNeeded(const engine::Engine& engine, double longestRest) const;

private:
    double interval_;
    Clock::time_point last_ = Clock::now();
    double owed_ = 0.0;
};

}  // namespace host
