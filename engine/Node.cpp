/*
 * Keeps a tree of nodes in drawing order, composes their placement into maps between node, parent
 * and window space, and passes actions and timed calls to the current engine under the node's
 * address. Children are held by counted pointers, while the link back to the parent is raw. The
 * space conversions all rest on parentTransform(), multiplied up the parent chain afresh on each
 * call.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/Action.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

Ptr<Node> Node::create() { return Ptr<Node>(new Node()); }

Node::~Node() {
    for (const Ptr<Node>& child : children_) {
        // A child still held elsewhere outlives this node, so its raw back pointer must not
        // dangle.
        child->parent_ = nullptr;
    }
    if (registered_) {
        if (Engine* engine = Engine::currentOrNull()) {
            engine->forget(this);
        }
    }
}

void Node::addChild(Node* child, int zOrder) {
    assert(child != nullptr && "Node::addChild: no child given");
    assert(child->parent_ == nullptr && "Node::addChild: the child already has a parent");
    assert(child != this && "Node::addChild: a node cannot hold itself");
    child->parent_ = this;
    child->zOrder_ = zOrder;
    // After every child of the same or a lower z-order: later children draw on top.
    const auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                     [](int z, const Ptr<Node>& other) { return z < other->zOrder_; });
    // With z-orders 0, 0, 5 a new 0 goes in at index 2, before the 5.
    children_.insert(at, Ptr<Node>(child));
}

Scene* Node::scene() const {
    const Node* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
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
    // The rightmost factor applies first: anchor to origin, scale, rotate, then move. Size 100 x
    // 40, centre anchor, scale 2, position (200, 100): corner (0, 0) becomes (-50, -20), (-100,
    // -40), then (100, 60).
    return map * Affine::scaling(scaleX_, scaleY_) * Affine::translation(-ax, -ay);
}

Affine Node::windowTransform() const {
    Affine map = parentTransform();
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        // Each ancestor multiplies on the left because its map applies after those below it.
        map = node->parentTransform() * map;
    }
    return map;
}

Rect Node::boundingBox() const { return boundsOf(parentTransform(), Rect{{0.0f, 0.0f}, contentSize_}); }

Point Node::toNodeSpace(Point windowPoint) const { return windowTransform().inverse().apply(windowPoint); }

Point Node::toWindowSpace(Point nodePoint) const { return windowTransform().apply(nodePoint); }

void Node::runAction(std::unique_ptr<Action> action) {
    Engine& engine = Engine::current();
    registered_ = true;
    engine.actions().run(this, std::move(action), engine.time());
}

void Node::scheduleCall(std::string key, std::function<void()> call, double delay, double interval) {
    Engine& engine = Engine::current();
    // Set before registering and never cleared, so the destructor will tell the engine to forget
    // this address.
    registered_ = true;
    engine.timers().schedule(this, std::move(key), std::move(call), engine.time(), delay, interval);
}

void Node::unscheduleCall(const std::string& key) { Engine::current().timers().unschedule(this, key); }

bool Node::isCallScheduled(const std::string& key) const { return Engine::current().timers().isScheduled(this, key); }

}  // namespace engine
