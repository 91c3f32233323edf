#pragma once

#include <array>
#include <chrono>

namespace host {

// Wall-clock milliseconds of one turn of a host's loop.
struct TurnTimes {
    // Stepping the game: every engine frame the turn ran.
    double stepMs = 0.0;
    // Building the draw (the renderer's prepare) and submitting it to GL.
    double drawMs = 0.0;
    // Waiting for GL to finish the frame before (at most one is in flight) and the buffer swap.
    double presentMs = 0.0;
    // The whole turn, events and everything between the phases included.
    double totalMs = 0.0;
};

// Times the phases of one loop turn on the steady clock. A turn begins, moves from phase to phase
// (a phase entered twice adds up), and ends; time in no phase counts only in the total. Outside
// a turn, entering a phase does nothing, so code shared with untimed paths may mark its phases
// freely. One clock read per phase change and nothing else.
class FrameTimer {
public:
    enum class Phase { None, Step, Draw, Present };

    void begin();
    // Moves the turn on to `phase`; gives the phase it was in, so that a nested piece of work can
    // hand the turn back.
    Phase enter(Phase phase);
    // All zero outside a turn.
    TurnTimes end();
    bool inTurn() const { return inTurn_; }

private:
    using Clock = std::chrono::steady_clock;

    bool inTurn_ = false;
    Phase phase_ = Phase::None;
    Clock::time_point start_;
    Clock::time_point phaseStart_;
    std::array<Clock::duration, 4> spent_{};
};

}  // namespace host
