/*
 * Splits a turn's time among phases: each change of phase charges the time since the last change
 * to the phase being left, and the end of the turn charges the remainder the same way, then
 * converts the sums to milliseconds.
 */
#include "host/FrameTimer.h"

#include <cstddef>

namespace host {
namespace {

double milliseconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace

void FrameTimer::begin() {
    inTurn_ = true;
    phase_ = Phase::None;
    spent_ = {};
    start_ = Clock::now();
    phaseStart_ = start_;
}

FrameTimer::Phase FrameTimer::enter(Phase phase) {
    const Phase before = phase_;
    // Entering the current phase again leaves its start alone, so its time runs on unbroken.
    if (!inTurn_ || phase == phase_) {
        return before;
    }
    const Clock::time_point now = Clock::now();
    spent_[static_cast<std::size_t>(phase_)] += now - phaseStart_;
    phase_ = phase;
    phaseStart_ = now;
    return before;
}

TurnTimes FrameTimer::end() {
    if (!inTurn_) {
        return {};
    }
    // One clock reading closes both the last phase and the total, so both stop at the same
    // instant.
    const Clock::time_point now = Clock::now();
    spent_[static_cast<std::size_t>(phase_)] += now - phaseStart_;
    inTurn_ = false;
    phase_ = Phase::None;
    return {.stepMs = milliseconds(spent_[static_cast<std::size_t>(Phase::Step)]),
            .drawMs = milliseconds(spent_[static_cast<std::size_t>(Phase::Draw)]),
            .presentMs = milliseconds(spent_[static_cast<std::size_t>(Phase::Present)]),
            .totalMs = milliseconds(now - start_)};
}

}  // namespace host
