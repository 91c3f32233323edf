/*
 * Decides for each loop turn whether a prepared frame is drawn, how much of it, and how long the
 * loop may sleep. decide() merges the frame's change into the area owed to the screen and compares
 * the frame with the last one shown; a Changed answer is then drawn within redrawArea().
 * presented() has to follow a draw that reached the screen, because it settles the debt and files
 * the drawn area for later picture ages. restAfter() reads the state those two leave behind.
 */
#include "host/FrameTurn.h"

#include <algorithm>

#include "engine/Engine.h"
#include "host/FramePacer.h"

namespace host {

namespace {

bool isEmpty(const engine::Rect& r) { return !(r.size.width > 0.0f) || !(r.size.height > 0.0f); }

// The smallest rectangle that holds both; an empty one holds nothing.
engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    if (isEmpty(a)) {
        return b;
    }
    if (isEmpty(b)) {
        return a;
    }
    const float left = std::min(a.minX(), b.minX()), bottom = std::min(a.minY(), b.minY());
    const float right = std::max(a.maxX(), b.maxX()), top = std::max(a.maxY(), b.maxY());
    return {{left, bottom}, {right - left, top - bottom}};
}

}  // namespace

FrameTurn::Frame FrameTurn::Frame::prepared(std::uint64_t signature, const engine::gl::ListChange& change,
                                            const engine::Engine& engine) {
    return {.signature = signature,
            .changed = change.area,
            .moved = change.moved,
            .window = engine.windowSize(),
            .time = engine.time()};
}

bool FrameTurn::small(const Frame& frame) const {
    const float window = frame.window.width * frame.window.height;
    const float changed = owed_.size.width * owed_.size.height;
    // Judges everything owed, not just this frame's change. In a 1024 by 768 window a 256 by 192
    // area is exactly one sixteenth and still counts as small.
    return window > 0.0f && !owedMoved_ && !isEmpty(owed_) && changed <= window * kSmallChangeShare;
}

bool FrameTurn::holdsBack(const Frame& frame) const {
    return shownTime_ && frame.time - *shownTime_ < 1.0 / kSmallChangeRate && small(frame);
}

FrameTurn::Draw FrameTurn::decide(const Frame& frame, bool force) {
    owed_ = unite(owed_, frame.changed);
    owedMoved_ = owedMoved_ || frame.moved;
    held_ = false;
    const bool same = shownSignature_ == frame.signature && shownCover_ == frame.cover;
    if (!force && !wholeOwed_ && same) {
        return Draw::Nothing;
    }
    // Slot age - 1 is the present that made the held picture. If it is filled, so are the slots
    // before it, which redrawArea() reads.
    const bool known = frame.pictureAge > 0 && frame.pictureAge <= kAreasKept &&
                       drawn_[static_cast<std::size_t>(frame.pictureAge - 1)].has_value();
    const bool onlyChanges = known && !wholeOwed_ && shownSignature_ && frame.cover == 0 && shownCover_ == 0;
    if (!force && onlyChanges && holdsBack(frame)) {
        // owed_ keeps the change, so a later turn still draws it.
        held_ = true;
        return Draw::Nothing;
    }
    return onlyChanges ? Draw::Changed : Draw::Whole;
}

engine::Rect FrameTurn::redrawArea(const Frame& frame) const {
    engine::Rect area = owed_;
    // A picture older than the last one lacks the changes of the presents after it.
    for (int age = 1; age < frame.pictureAge && age <= kAreasKept; ++age) {
        // At age 3 this adds slots 0 and 1; slot 2 is already in the held picture.
        area =
            unite(area, drawn_[static_cast<std::size_t>(age - 1)].value_or(engine::Rect{{0.0f, 0.0f}, frame.window}));
    }
    return area;
}

bool FrameTurn::presented(const Frame& frame, const engine::Rect& drawn) {
    // Must run before owed_ and owedMoved_ are cleared below, since small() reads them.
    shownSmall_ = small(frame);
    shownSignature_ = frame.signature;
    shownCover_ = frame.cover;
    shownTime_ = frame.time;
    wholeOwed_ = false;
    held_ = false;
    owed_ = {};
    owedMoved_ = false;
    // Moves each area one slot back; the oldest wraps round to slot 0 and is overwritten.
    std::rotate(drawn_.rbegin(), drawn_.rbegin() + 1, drawn_.rend());
    drawn_[0] = drawn;
    return ++presented_ == 1;
}

double FrameTurn::due(const FramePacer& pacer, const engine::Engine& engine) const {
    // Needs an earlier present, which held_ and shownSmall_ both imply. Shown at 10.00 s, with the
    // engine at 10.02 and 0.01 s owed, 0.02 s remain.
    return *shownTime_ + 1.0 / kSmallChangeRate - engine.time() - pacer.owed();
}

double FrameTurn::restAfter(bool moving, const FramePacer& pacer, const engine::Engine& engine) const {
    const double nextFrame = pacer.interval() - pacer.owed();
    if (held_ && !moving) {
        // Until the held change is due: the frames in between are stepped when the loop wakes.
        return std::max(nextFrame, due(pacer, engine));
    }
    if (shownSmall_ && !moving) {
        // A small change was just shown; the next cannot be before it is due, whatever the game
        // needs sooner.
        return std::max(pacer.untilNeeded(engine, kLongestRest), std::min(due(pacer, engine), kLongestRest));
    }
    return moving ? nextFrame : pacer.untilNeeded(engine, kLongestRest);
}

}  // namespace host
