// The scene-graph node: an affine placement in its parent (position, anchor point,
// content size, scale, clockwise rotation), children ordered by z then insertion, a tag,
// visibility, opacity and colour, actions and scheduled callbacks.
//
// Ownership: a parent retains its children and releases them on removal. Removing or
// adding children while the tree is being walked (in a callback, an action, a touch
// handler) is safe: walks go over a snapshot.
//
// Placement: the node's content box [0, w] x [0, h] is mapped into the parent by
//   translate(position [+ anchor in points when ignoring the anchor for position])
//   * rotate(clockwise) * scale * translate(-anchor in points).
// Layers and scenes ignore the anchor for position: their bottom-left corner sits at
// their position, and they still scale and turn about their anchor point.
//
// Main thread only, as the whole scene graph.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class Action;
class DrawList;
class Touch;

class Node : public Object {
public:
    static Node* create();
    Node();
    virtual bool init();
    ~Node() override;

    // Placement.
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    // The x scale (the two are equal unless set apart).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // Appearance.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    // Whether children are drawn with this node's opacity on top of their own (off by
    // default: a transparent backing node keeps its content visible; menus turn it on).
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    Color3B getColor() const { return color_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // Tree.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Virtual so a node can react to being taken out (a panel that animates away).
    virtual void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    // Depth-first search by name, this node included.
    Node* findByName(const std::string& name);
    // Children in drawing order: z ascending, ties in the order they were added.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    int getZOrder() const { return zOrder_; }

    // Space conversions. A node whose transform up its parents is singular (a scale of 0
    // on the way, as a popup shrunk away) is collapsed: it covers no area of the window,
    // so no window point lies on it and the conversions into it have no answer.
    AffineTransform nodeToParentTransform() const;
    std::optional<AffineTransform> parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    std::optional<AffineTransform> worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    bool isCollapsed() const { return !worldToNodeTransform(); }
    // The window point in this node's space; none on a collapsed node.
    std::optional<Vec2> pointInNodeSpace(Vec2 worldPoint) const;
    // The same as a plain point for code that tests it against boxes: on a collapsed
    // node both coordinates are NaN, a point that no rectangle contains or meets.
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content box in the parent's space.
    Rect boundingBox() const;

    // Life cycle: a node is running between onEnter and onExit (its scene is running).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled callbacks, here and below.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions (see engine/actions). The node is the action's target.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    unsigned numberOfRunningActions() const;

    // Scheduled callbacks: every `interval` seconds (0 = every frame), `repeat` extra times
    // after the first (-1 = for ever), first after `delay`. One callback per key.
    using Callback = std::function<void(float dt)>;
    void schedule(const std::string& key, Callback callback, float interval = 0, int repeat = -1, float delay = 0);
    void scheduleOnce(const std::string& key, Callback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame while running.
    void scheduleUpdate();
    virtual void update(float dt);

    // Pauses or resumes this node's actions and callbacks (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Rendering: append this node's own drawing (not its children's) to the list, with the
    // node-to-world transform and its effective opacity (0..1: its own, times what the
    // ancestors that cascade pass down).
    virtual void draw(DrawList& list, const AffineTransform& toWorld, float opacity) const;
    // Walks visible nodes in drawing order: children below z 0, the node, the others.
    virtual void visit(DrawList& list, const AffineTransform& parentToWorld, float parentOpacity) const;

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool cascadeOpacity_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = -1;
    std::string name_;
    int zOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool running_ = false;
};

}  // namespace engine
