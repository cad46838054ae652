/*
 * Implements the scene tree: placement, ownership of children, life-cycle calls, and the link to
 * the shared action manager and scheduler. Children stay sorted by z and then arrival, an order
 * that insertion and reordering keep up and that drawing relies on. The running flag ties the
 * parts together: it decides whether a child enters or exits at once when added or removed, and
 * whether new actions and callbacks start out paused. Entering resumes them, exiting only pauses
 * them, and cleanup or destruction drops them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/common/DrawList.h"
#include "engine/input/Touch.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// One counter for all nodes that only goes up, so no two siblings tie on both z and arrival.
unsigned long g_nextArrival = 1;
}

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    // Children are released without a second cleanup: a node dies only once nobody
    // holds it, and whoever removed it already decided about cleanup.
    ActionManager::shared().removeAllActionsFromTarget(this);
    Scheduler::shared().unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // A child that someone else retains outlives this node and must not keep a pointer to it.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
}

void Node::setPosition(Vec2 position) { position_ = position; }

void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

void Node::setContentSize(Size size) { contentSize_ = size; }

void Node::setScale(float scale) { scaleX_ = scaleY_ = scale; }
void Node::setScaleX(float scale) { scaleX_ = scale; }
void Node::setScaleY(float scale) { scaleY_ = scale; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

// Tree ---------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) {
    assert(child && "addChild of null");
    assert(child->parent_ == nullptr && "child already has a parent");
    if (!child || child->parent_) return;
    insertChild(child, zOrder);
    // A child added to a node that is not running gets these calls later, when the parent's own
    // walk reaches it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // Set before the child is added, so its onEnter already sees the tag.
    if (child) child->tag_ = tag;
    addChild(child, zOrder);
}

void Node::insertChild(Node* child, int zOrder) {
    child->retain();
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = g_nextArrival++;
    child->parent_ = this;
    // The newest arrival goes after its equals: with children at z 0, 0, 1, a new child at z 0
    // lands at index 2.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->orderOfArrival_ < b->orderOfArrival_;
    });
    children_.insert(pos, child);
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Exit and cleanup run while the parent link is still set, so the child's handlers can still
    // reach its parent. The release comes last because it may destroy the child.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child) detachChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) detachChild(child, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // This may drop the last reference, so a caller that goes on using the node must hold a
    // reference of its own.
    if (parent_) parent_->removeChild(this, cleanup);
}

// Moves the child without touching its reference count, parent or running state. The fresh arrival
// number puts it last among siblings of the same z, even when z does not change.
void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = g_nextArrival++;
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->orderOfArrival_ < b->orderOfArrival_;
    });
    children_.insert(pos, child);
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    // The search goes deep before wide, so with duplicate names a match far down an earlier child
    // beats a later direct child.
    for (Node* child : children_)
        if (Node* found = child->findByName(name)) return found;
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const { return children_; }

// Space conversions ----------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // The rightmost factor applies first. For size 100 x 40, anchor (0.5, 0.5), position (200,
    // 100) and scale 2, the corner (0, 0) goes to (-50, -20), then (-100, -40), then (100, 60).
    // When the anchor is ignored, the origin becomes (250, 120), so at scale 1 that corner lands
    // exactly on the position.
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    if (ignoreAnchor_) origin += anchor;
    return AffineTransform::translation(origin.x, origin.y) * AffineTransform::rotationClockwise(rotation_) *
           AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

std::optional<Vec2> Node::pointInNodeSpace(Vec2 worldPoint) const {
    const std::optional<AffineTransform> toNode = worldToNodeTransform();
    if (!toNode) return std::nullopt;
    return toNode->apply(worldPoint);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    const float nowhere = std::numeric_limits<float>::quiet_NaN();
    return pointInNodeSpace(worldPoint).value_or(Vec2(nowhere, nowhere));
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// Life cycle ------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so a child added by some onEnter below is entered by addChild itself;
    // the snapshot does not hold it, so it is not entered twice.
    running_ = true;
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->onEnter();
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Paused, not removed: a node taken out with cleanup false keeps its actions and callbacks,
    // and they go on when it enters again.
    pauseSchedulerAndActions();
    running_ = false;
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->cleanup();
}

// Actions -----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction of null");
    if (!action) return nullptr;
    // On a node that is not running the action is added paused, and onEnter resumes it.
    ActionManager::shared().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { ActionManager::shared().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { ActionManager::shared().removeAction(action); }
void Node::stopActionByTag(int tag) { ActionManager::shared().removeActionByTag(tag, this); }
unsigned Node::numberOfRunningActions() const { return ActionManager::shared().numberOfRunningActionsInTarget(this); }

// Scheduling ----------------------------------------------------------------------------------

void Node::schedule(const std::string& key, Callback callback, float interval, int repeat, float delay) {
    Scheduler::shared().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, Callback callback, float delay) {
    // Zero extra repeats means a single call, made after the delay.
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Scheduler::shared().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return Scheduler::shared().isScheduled(this, key); }
void Node::unscheduleAllCallbacks() { Scheduler::shared().unscheduleAllForTarget(this); }

void Node::scheduleUpdate() {
    // Takes the key "update" among this node's callbacks, so unschedule("update") stops it. The
    // captured pointer stays valid because the destructor unschedules everything for this node.
    schedule("update", [this](float dt) { update(dt); });
}
void Node::update(float) {}

void Node::pauseSchedulerAndActions() {
    ActionManager::shared().pauseTarget(this);
    Scheduler::shared().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    ActionManager::shared().resumeTarget(this);
    Scheduler::shared().resumeTarget(this);
}

// Rendering --------------------------------------------------------------------------------------

void Node::draw(DrawList&, const AffineTransform&, float) const {}

void Node::visit(DrawList& list, const AffineTransform& parentToWorld, float parentOpacity) const {
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    const float opacity = parentOpacity * (static_cast<float>(opacity_) / 255.0f);
    // Without cascading, the children still get what the ancestors passed down, just not this
    // node's share. With 0.5 from above and an opacity of 51 (0.2), the node draws at 0.1, and its
    // children get 0.1 when it cascades or 0.5 when it does not.
    const float passed = cascadeOpacity_ ? opacity : parentOpacity;
    std::size_t i = 0;
    // Relies on the z order: the loop stops at the first child with z 0 or more, and the second
    // loop carries on from the same index after the node has drawn itself.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(list, toWorld, passed);
    draw(list, toWorld, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(list, toWorld, passed);
}

}  // namespace engine
