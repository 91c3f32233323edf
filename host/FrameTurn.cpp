#include "host/FrameTurn.h"

#include "host/FramePacer.h"

namespace host {

FrameTurn::Draw FrameTurn::decide(const Frame& frame, bool force) const {
    const bool same = shownSignature_ == frame.signature && shownCover_ == frame.cover;
    if (!force && !wholeOwed_ && same) {
        return Draw::Nothing;
    }
    const bool onlyChanges =
        frame.surfaceKeepsPicture && !wholeOwed_ && shownSignature_ && frame.cover == 0 && shownCover_ == 0;
    return onlyChanges ? Draw::Changed : Draw::Whole;
}

bool FrameTurn::presented(const Frame& frame) {
    shownSignature_ = frame.signature;
    shownCover_ = frame.cover;
    wholeOwed_ = false;
    return ++presented_ == 1;
}

double FrameTurn::restAfter(bool moving, const FramePacer& pacer, const engine::Engine& engine) {
    return moving ? pacer.interval() - pacer.owed() : pacer.untilNeeded(engine, kLongestRest);
}

}  // namespace host
