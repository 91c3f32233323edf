#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Counted.h"
#include "engine/Geometry.h"

namespace engine {

class Action;
class Engine;
class Scene;

// One element of the scene graph. A parent owns its children; game code keeps plain pointers.
// A node's scheduled calls, running actions and input listeners end with it.
//
// Every node belongs to one engine, handed to its create function: its calls, actions and
// listeners register with that engine from the moment it is made (a layer schedules in its build
// step, before it joins its scene; a call waits until it is due and its scene is live), and it
// joins only trees of nodes of the same engine. A node must not outlive its engine: the engine
// lets its scenes go first.
//
// Placement: position is where the anchor point (a fraction of the content size, default the
// centre) lands in the parent's space; scale and rotation turn about the anchor. A node that
// positions by its corner (scenes and layers) sits with its lower-left corner at the position
// and still scales about its anchor, so a layer spanning the window grows out of its middle.
class Node : public Counted {
public:
    static Ptr<Node> create(Engine& engine);

    // The engine this node was made for; the same for its whole life.
    Engine& engine() const {
        assert(engine_ != nullptr && "Node::engine: the node was made without an engine");
        return *engine_;
    }

    // --- hierarchy -------------------------------------------------------------------------
    // Adds a child, which draws above every child of a lower z-order and, among children of
    // the same z-order, above those added before it. A node has at most one parent, and a child
    // is of its parent's engine.
    void addChild(Node* child, int zOrder = 0);
    Node* parent() const { return parent_; }
    const std::vector<Ptr<Node>>& children() const { return children_; }
    int zOrder() const { return zOrder_; }
    // The scene at the root of this node's tree, or null while it belongs to none.
    Scene* scene() const;

    // --- placement -------------------------------------------------------------------------
    void setPosition(Point position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Point position() const { return position_; }
    void setAnchor(Point anchor) { anchor_ = anchor; }
    Point anchor() const { return anchor_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
    }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, counter-clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    void setContentSize(Size size) { contentSize_ = size; }
    Size contentSize() const { return contentSize_; }

    // --- look ------------------------------------------------------------------------------
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t opacity() const { return opacity_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // --- spaces ----------------------------------------------------------------------------
    // Maps this node's own space into its parent's.
    Affine parentTransform() const;
    // Maps this node's own space into the window (its scene's space).
    Affine windowTransform() const;
    // The axis-aligned box, in the parent's space, of the node's rectangle after anchor, scale,
    // rotation and position. Visibility does not change it; a zero scale makes it a point.
    Rect boundingBox() const;
    // A window point in this node's space. Under a zero scale no such point exists: the result is
    // NaN, which no box contains.
    Point toNodeSpace(Point windowPoint) const;
    Point toWindowSpace(Point nodePoint) const;

    // --- actions ---------------------------------------------------------------------------
    // Starts an action on this node; the node owns it until it ends.
    void runAction(std::unique_ptr<Action> action);
    // Top-level actions started on this node that have not ended yet.
    int runningActions() const { return runningActions_; }

    // --- scheduled calls -------------------------------------------------------------------
    // Calls `method` once, on the first frame at which `delay` seconds of engine time have
    // passed. A call for the same node and method that is still pending is not added again.
    template <class T>
    void scheduleOnce(void (T::*method)(), double delay) {
        scheduleCall(keyOf(method), bind(method), delay, 0.0);
    }
    // Calls `method` every `interval` seconds, the first time `interval` seconds from now.
    template <class T>
    void scheduleEvery(void (T::*method)(), double interval) {
        scheduleCall(keyOf(method), bind(method), interval, interval);
    }
    template <class T>
    void unschedule(void (T::*method)()) {
        unscheduleCall(keyOf(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)()) const {
        return isCallScheduled(keyOf(method));
    }

protected:
    // Objects are made by their class's create function, which calls setEngine before anything
    // else is done with the new node. (Construction itself takes no engine, so that the game's
    // scene classes can keep defaulted constructors and be value-initialised.)
    Node() = default;
    ~Node() override;

    // Gives a newly made node its engine; once, before the node is used.
    void setEngine(Engine& engine) {
        assert(engine_ == nullptr && "Node::setEngine: the node has an engine already");
        engine_ = &engine;
    }

    // Scenes and layers place their lower-left corner at their position.
    void setPositionsByCorner(bool byCorner) { positionsByCorner_ = byCorner; }
    // Only Scene sets this: it marks the root that scene() looks for.
    void markAsSceneRoot() { isSceneRoot_ = true; }

private:
    friend class ActionRunner;

    template <class T>
    static std::string keyOf(void (T::*method)()) {
        std::string key(sizeof(method), '\0');
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }
    template <class T>
    std::function<void()> bind(void (T::*method)()) {
        T* self = static_cast<T*>(this);
        return [self, method] { (self->*method)(); };
    }
    void scheduleCall(std::string key, std::function<void()> call, double delay, double interval);
    void unscheduleCall(const std::string& key);
    bool isCallScheduled(const std::string& key) const;

    Engine* engine_ = nullptr;  // set by the create function; never null after it
    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;  // sorted by z-order, then by order of adding
    int zOrder_ = 0;

    Point position_;
    Point anchor_{0.5f, 0.5f};
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Size contentSize_;
    bool positionsByCorner_ = false;
    bool isSceneRoot_ = false;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool flippedX_ = false;
    int tag_ = -1;

    int runningActions_ = 0;
    // Set once the node has had a call, an action or a listener registered with the engine,
    // so that only those nodes make the engine search its lists when they die.
    bool registered_ = false;

    friend class Engine;
    friend class Input;
};

}  // namespace engine
