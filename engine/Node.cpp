/*
 * Keeps the tree of nodes in drawing order, composes their placements into maps between spaces,
 * and passes actions and timed calls to the engine. Placement is computed on demand from the
 * current fields, so moving a parent shows in the next query of its descendants. Actions and calls
 * are kept by the engine under the node's address, which the destructor withdraws.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/Action.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

Ptr<Node> Node::create(Engine& engine) {
    Ptr<Node> node(new Node());
    node->setEngine(engine);
    return node;
}

Node::~Node() {
    // A child still held elsewhere outlives this node, so its back pointer must not dangle.
    for (const Ptr<Node>& child : children_) {
        child->parent_ = nullptr;
    }
    // Only a node that registered something has an engine to tell.
    if (registered_) {
        engine_->forget(this);
    }
}

void Node::addChild(Node* child, int zOrder) {
    assert(child != nullptr && "Node::addChild: no child given");
    assert(child->parent_ == nullptr && "Node::addChild: the child already has a parent");
    assert(child != this && "Node::addChild: a node cannot hold itself");
    assert(child->engine_ == engine_ && "Node::addChild: the child belongs to another engine");
    child->parent_ = this;
    child->zOrder_ = zOrder;
    // After every child of the same or a lower z-order: later children draw on top.
    const auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                     [](int z, const Ptr<Node>& other) { return z < other->zOrder_; });
    // With children at z-orders 0, 0, 1, a new 0 goes in at index 2.
    children_.insert(at, Ptr<Node>(child));
}

Scene* Node::scene() const {
    const Node* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    // The downcast relies on only Scene marking itself as a root.
    return node->isSceneRoot_ ? static_cast<Scene*>(const_cast<Node*>(node)) : nullptr;
}

Affine Node::parentTransform() const {
    const double ax = static_cast<double>(anchor_.x) * contentSize_.width;
    const double ay = static_cast<double>(anchor_.y) * contentSize_.height;
    const double px = position_.x + (positionsByCorner_ ? ax : 0.0);
    const double py = position_.y + (positionsByCorner_ ? ay : 0.0);
    Affine map = Affine::translation(px, py);
    if (rotation_ != 0.0f) {
        map = map * Affine::rotation(rotation_);
    }
    // The rightmost map applies first: anchor to origin, scale, rotate, then move. With size
    // 100x50, a centred anchor, position (10, 20) by corner and scale 2, the corner goes to (-50,
    // -25), (-100, -50), then by (60, 45) to (-40, -5).
    return map * Affine::scaling(scaleX_, scaleY_) * Affine::translation(-ax, -ay);
}

Affine Node::windowTransform() const {
    Affine map = parentTransform();
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        // Each ancestor goes on the left, so it applies after the maps below it.
        map = node->parentTransform() * map;
    }
    return map;
}

Rect Node::boundingBox() const { return boundsOf(parentTransform(), Rect{{0.0f, 0.0f}, contentSize_}); }

Point Node::toNodeSpace(Point windowPoint) const { return windowTransform().inverse().apply(windowPoint); }

Point Node::toWindowSpace(Point nodePoint) const { return windowTransform().apply(nodePoint); }

void Node::runAction(std::unique_ptr<Action> action) {
    Engine& owner = engine();
    // Stays set even after the action ends, so the destructor's forget is never missed.
    registered_ = true;
    owner.actions().run(this, std::move(action), owner.time());
}

void Node::scheduleCall(std::string key, std::function<void()> call, double delay, double interval) {
    Engine& owner = engine();
    registered_ = true;
    owner.timers().schedule(this, std::move(key), std::move(call), owner.time(), delay, interval);
}

void Node::unscheduleCall(const std::string& key) { engine().timers().unschedule(this, key); }

bool Node::isCallScheduled(const std::string& key) const { return engine().timers().isScheduled(this, key); }

}  // namespace engine
