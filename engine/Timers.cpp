/*
 * Holds scheduled calls in one flat list and runs those that have fallen due. Cancelling only
 * marks an entry; compact() erases the marked ones, except during runDue, which holds indices into
 * the list. This lets a running call schedule and unschedule others, itself included.
 */
#include "engine/Timers.h"

#include <algorithm>

#include "engine/TimeTolerance.h"

namespace engine {

void Timers::schedule(Node* owner, std::string key, std::function<void()> call, double now, double delay,
                      double interval) {
    // Cancelled entries do not count, so a one-shot call may schedule its own key again while it
    // runs.
    if (isScheduled(owner, key)) {
        return;
    }
    entries_.push_back({owner, std::move(key), std::move(call), now + delay, interval, nextOrder_++, false});
}

void Timers::unschedule(const Node* owner, const std::string& key) {
    for (Entry& entry : entries_) {
        if (!entry.cancelled && entry.owner == owner && entry.key == key) {
            entry.cancelled = true;
        }
    }
    compact();
}

bool Timers::isScheduled(const Node* owner, const std::string& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return !entry.cancelled && entry.owner == owner && entry.key == key;
    });
}

void Timers::dropAll(const Node* owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner) {
            entry.cancelled = true;
        }
    }
    compact();
}

void Timers::runDue(double now, const IsLive& isLive) {
    // Indices are collected before anything runs, so entries appended by a call are not part of
    // this pass.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (!entry.cancelled && entry.due <= now + kTimeEpsilon && isLive(entry.owner)) {
            due.push_back(i);
        }
    }
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });

    running_ = true;
    for (const std::size_t index : due) {
        // An earlier call may have unscheduled this one, or asked for another scene so that
        // this owner is no longer live. Entries are only marked, never moved, while this loop
        // runs, so the index still names the same call.
        if (entries_[index].cancelled || !isLive(entries_[index].owner)) {
            continue;
        }
        // A copy, because the call may schedule another: the push_back can reallocate entries_ and
        // destroy the function while it is running.
        std::function<void()> call = entries_[index].call;
        // Done before the call, so that the call can still unschedule its own entry. A repeating
        // entry due at 1.0 with interval 0.5 that runs at 1.2 is next due at 1.5. If it runs at
        // 3.0 instead, it is also due next at 1.5, and catches up by one run per runDue.
        if (entries_[index].interval > 0.0) {
            entries_[index].due += entries_[index].interval;
        } else {
            entries_[index].cancelled = true;
        }
        call();
    }
    running_ = false;
    compact();
}

std::size_t Timers::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.cancelled; }));
}

void Timers::compact() {
    // runDue calls this again once its loop is over, so entries marked meanwhile are erased then.
    if (running_) {
        return;
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled; });
}

// Liveness is not asked about here: the time may belong to an owner runDue would skip, and may
// already have passed.
std::optional<double> Timers::nextDue() const {
    std::optional<double> earliest;
    for (const Entry& entry : entries_) {
        if (!entry.cancelled && (!earliest || entry.due < *earliest)) {
            earliest = entry.due;
        }
    }
    return earliest;
}

}  // namespace engine
