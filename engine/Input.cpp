/*
 * Keeps touch and key listeners by owner node and hands one event at a time to those whose owner
 * is in the given scene. Each delivery first takes a list of serials in drawing order, then looks
 * every listener up again, because a handler may add or drop listeners on the way. Drops made
 * meanwhile only set a flag, and the entries are erased once the outermost delivery is over.
 * Phases after began reach just the listeners that claimed the touch's id.
 */
#include "engine/Input.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Numbers every node of the tree in drawing order: parents before children, children by their
// sorted order. A higher number draws later, on top.
void numberInDrawOrder(const Node& node, std::unordered_map<const Node*, int>& order, int& next) {
    order[&node] = next++;
    for (const Ptr<Node>& child : node.children()) {
        numberInDrawOrder(*child, order, next);
    }
}

}  // namespace

void Input::addTouchListener(Node* owner, TouchHandlers handlers) {
    owner->registered_ = true;
    // The serial identifies the listener from here on, as its place in the vector shifts when
    // others are erased and its address changes when the vector grows.
    touchListeners_.push_back({owner, std::move(handlers), {}, false, nextSerial_++});
}

void Input::addKeyListener(Node* owner, KeyHandlers handlers) {
    owner->registered_ = true;
    keyListeners_.push_back({owner, std::move(handlers), false, nextSerial_++});
}

void Input::dropAll(const Node* owner) {
    for (TouchListener& listener : touchListeners_) {
        listener.dropped = listener.dropped || listener.owner == owner;
    }
    for (KeyListener& listener : keyListeners_) {
        listener.dropped = listener.dropped || listener.owner == owner;
    }
    // Outside a delivery this erases the flagged entries at once; during one they stay, and the
    // lookups skip them.
    compact();
}

template <class Listener>
std::vector<unsigned> Input::activeInDrawOrder(const std::vector<Listener>& listeners, Scene& scene) const {
    std::unordered_map<const Node*, int> order;
    int next = 0;
    numberInDrawOrder(scene, order, next);
    std::vector<std::pair<int, unsigned>> active;
    for (const Listener& listener : listeners) {
        const auto found = order.find(listener.owner);
        // An owner that was not reached from the scene has no number, so its listeners stay
        // registered but get nothing.
        if (!listener.dropped && found != order.end()) {
            active.emplace_back(found->second, listener.serial);
        }
    }
    // Topmost first; listeners of one node in the order they were added.
    std::sort(active.begin(), active.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<unsigned> serials;
    // With serials 1 and 3 on node number 2 and serial 2 on node number 5, the result is 2, 1, 3.
    for (const auto& entry : active) {
        serials.push_back(entry.second);
    }
    return serials;
}

void Input::deliver(const InputEvent& event, Scene& scene, const IsLive& isLive) {
    // A count rather than a flag, so that a delivery started from within a handler does not erase
    // entries the outer one still uses.
    ++delivering_;
    if (event.kind == InputEvent::Kind::Touch) {
        deliverTouch(event, scene, isLive);
    } else {
        deliverKey(event, scene, isLive);
    }
    --delivering_;
    compact();
}

void Input::deliverTouch(const InputEvent& event, Scene& scene, const IsLive& isLive) {
    // Handlers may add or drop listeners; look each one up again by its serial before use.
    auto find = [this](unsigned serial) -> TouchListener* {
        for (TouchListener& listener : touchListeners_) {
            if (listener.serial == serial && !listener.dropped) {
                return &listener;
            }
        }
        return nullptr;
    };
    const int id = event.touch.id;
    // The list is fixed before the first handler runs, so a listener added by a handler does not
    // see this event.
    for (const unsigned serial : activeInDrawOrder(touchListeners_, scene)) {
        TouchListener* listener = find(serial);
        if (listener == nullptr || !isLive(listener->owner)) {
            continue;
        }
        const auto claim = std::find(listener->claimed.begin(), listener->claimed.end(), id);
        const bool holds = claim != listener->claimed.end();
        switch (event.phase) {
            case TouchPhase::Began: {
                // Called through a copy: if the handler adds a listener, the vector may reallocate
                // and destroy the stored function while it runs.
                const auto handler = listener->handlers.began;
                if (handler && handler(event.touch)) {
                    // The handler may have moved or dropped its own listener, so the old pointer
                    // cannot be used; a dropped listener records no claim.
                    if (TouchListener* again = find(serial); again != nullptr) {
                        again->claimed.push_back(id);
                    }
                }
                break;
            }
            case TouchPhase::Moved:
                if (holds && listener->handlers.moved) {
                    const auto handler = listener->handlers.moved;
                    handler(event.touch);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                if (holds) {
                    // The claim goes before the handler runs, while the iterator is still valid,
                    // and it goes even when no handler is set.
                    listener->claimed.erase(claim);
                    const auto handler =
                        event.phase == TouchPhase::Ended ? listener->handlers.ended : listener->handlers.cancelled;
                    if (handler) {
                        handler(event.touch);
                    }
                }
                break;
        }
    }
}

void Input::deliverKey(const InputEvent& event, Scene& scene, const IsLive& isLive) {
    for (const unsigned serial : activeInDrawOrder(keyListeners_, scene)) {
        for (KeyListener& listener : keyListeners_) {
            if (listener.serial == serial && !listener.dropped && listener.handlers.released &&
                isLive(listener.owner)) {
                const auto handler = listener.handlers.released;
                handler(event.key);
                // Leaving the loop right after the call matters: the handler may have grown the
                // vector, which invalidates this loop's iterators.
                break;
            }
        }
    }
}

void Input::compact() {
    if (delivering_ > 0) {
        return;
    }
    std::erase_if(touchListeners_, [](const TouchListener& listener) { return listener.dropped; });
    std::erase_if(keyListeners_, [](const KeyListener& listener) { return listener.dropped; });
}

}  // namespace engine
