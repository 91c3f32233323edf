/*
 * Steps the actions by the time passed since each was last visited. Entries are only marked
 * finished while advance() is looping and are erased by compact() afterwards, so call-backs may
 * start or drop actions without upsetting the loop. Each node's runningActions_ follows its
 * unfinished entries: run() adds one, finish() takes one off.
 */
#include "engine/ActionRunner.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionRunner::ActionRunner() = default;
ActionRunner::~ActionRunner() = default;

void ActionRunner::run(Node* target, std::unique_ptr<Action> action, double now) {
    if (!action) {
        return;
    }
    ++target->runningActions_;
    entries_.push_back({target, std::move(action), now, false});
}

void ActionRunner::advance(double now, const IsLive& isLive) {
    advancing_ = true;
    // Fixed before the loop, so actions added by call-backs are not stepped in this pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].finished) {
            continue;
        }
        Node* target = entries_[i].target;
        if (!isLive(target)) {
            // Time spent not live is skipped: after three seconds away, an action resumes with one
            // frame's step, not a jump.
            entries_[i].lastTime = now;
            continue;
        }
        const double dt = now - entries_[i].lastTime;
        entries_[i].lastTime = now;
        // A call-back inside the action may start actions (the vector may grow and move), so
        // hold the action itself rather than a reference into the vector.
        Action* action = entries_[i].action.get();
        // The step itself may have called dropAll() on this node; finishing the entry again would
        // lower the node's count twice.
        if (action->advance(*target, dt) >= 0.0 && !entries_[i].finished) {
            finish(entries_[i]);
        }
    }
    advancing_ = false;
    compact();
}

void ActionRunner::dropAll(Node* target) {
    for (Entry& entry : entries_) {
        if (entry.target == target && !entry.finished) {
            finish(entry);
        }
    }
    compact();
}

std::size_t ActionRunner::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.finished; }));
}

void ActionRunner::finish(Entry& entry) {
    entry.finished = true;
    --entry.target->runningActions_;
}

void ActionRunner::compact() {
    if (advancing_) {
        return;
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.finished; });
}

}  // namespace engine
