#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

// Every running action of every node, advanced once a frame.
class ActionRunner {
public:
    using IsLive = std::function<bool(const Node*)>;

    // Made and destroyed where Action is complete, so that this header needs only its name.
    ActionRunner();
    ~ActionRunner();
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    // The action's first step counts from `now`.
    void run(Node* target, std::unique_ptr<Action> action, double now);
    // Advances the actions of live nodes to `now`; actions started meanwhile wait for the next
    // frame. An action that ends is removed on the step in which it ends.
    void advance(double now, const IsLive& isLive);
    // Forgets the actions of a node that is going away.
    void dropAll(Node* target);

    std::size_t runningCount() const;

private:
    struct Entry {
        Node* target = nullptr;
        std::unique_ptr<Action> action;
        double lastTime = 0.0;
        bool finished = false;
    };

    void finish(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    bool advancing_ = false;
};

}  // namespace engine
