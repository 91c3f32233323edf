#pragma once

#include <functional>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Node;
class Scene;

// One finger (or the mouse). The location is in window points, y up.
struct Touch {
    int id = 0;
    Point location;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Key codes the game can tell apart. Hosts map their keys here: the device back key, and on the
// desktop Escape and Backspace, arrive as Back.
enum class KeyCode { Back, Enter, Space, Other };

// Handlers for touches, delivered one touch at a time. A touch whose began handler returns true
// is claimed: that listener then gets its moves, its end or its cancellation. Listeners do not
// swallow touches, so every listener of the scene sees every began.
struct TouchHandlers {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
};

struct KeyHandlers {
    std::function<void(KeyCode)> released;
};

struct InputEvent {
    enum class Kind { Touch, KeyReleased };
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    Touch touch;
    KeyCode key = KeyCode::Other;
};

// Listeners by owner node, and delivery of events to the listeners of one scene. A listener is
// active while its owner is in that scene, in the order the scene draws them, topmost first.
class Input {
public:
    using IsLive = std::function<bool(const Node*)>;

    void addTouchListener(Node* owner, TouchHandlers handlers);
    void addKeyListener(Node* owner, KeyHandlers handlers);
    void dropAll(const Node* owner);

    // Hands the event to the scene's active listeners. `isLive` is asked before each listener:
    // a handler may have asked for another scene, and from that moment the old scene takes no
    // input, not even the rest of the event being delivered.
    void deliver(const InputEvent& event, Scene& scene, const IsLive& isLive);

    std::size_t listenerCount() const { return touchListeners_.size() + keyListeners_.size(); }

private:
    struct TouchListener {
        Node* owner = nullptr;
        TouchHandlers handlers;
        std::vector<int> claimed;  // ids of the touches this listener took on began
        bool dropped = false;
        unsigned serial = 0;
    };
    struct KeyListener {
        Node* owner = nullptr;
        KeyHandlers handlers;
        bool dropped = false;
        unsigned serial = 0;
    };

    template <class Listener>
    std::vector<unsigned> activeInDrawOrder(const std::vector<Listener>& listeners, Scene& scene) const;
    void deliverTouch(const InputEvent& event, Scene& scene, const IsLive& isLive);
    void deliverKey(const InputEvent& event, Scene& scene, const IsLive& isLive);
    void compact();

    std::vector<TouchListener> touchListeners_;
    std::vector<KeyListener> keyListeners_;
    unsigned nextSerial_ = 1;
    int delivering_ = 0;
};

}  // namespace engine
