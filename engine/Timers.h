#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Node;

// Calls that belong to a node: once after a delay, or again and again at an interval.
// Times are engine seconds, handed in by the caller; nothing here reads a clock.
class Timers {
public:
    using IsLive = std::function<bool(const Node*)>;

    // interval 0 makes a one-shot call. A pending call with the same owner and key stays as it
    // is and the new request is dropped.
    void schedule(Node* owner, std::string key, std::function<void()> call, double now, double delay, double interval);
    void unschedule(const Node* owner, const std::string& key);
    bool isScheduled(const Node* owner, const std::string& key) const;
    // Forgets every call of a node that is going away.
    void dropAll(const Node* owner);

    // Runs every call due by `now` whose owner is live, earliest due first (then in the order
    // they were scheduled). Calls scheduled while this runs wait for a later frame. A repeating
    // call runs at most once per frame and keeps its rhythm: its next time is counted from when
    // it was due, not from when it ran.
    void runDue(double now, const IsLive& isLive);

    std::size_t pendingCount() const;
    // When the earliest pending call falls due; nothing when none is pending.
    std::optional<double> nextDue() const;

private:
    struct Entry {
        Node* owner = nullptr;
        std::string key;
        std::function<void()> call;
        double due = 0.0;
        double interval = 0.0;
        std::uint64_t order = 0;
        bool cancelled = false;
    };

    void compact();

    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;
};

}  // namespace engine
