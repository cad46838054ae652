// A window onto a larger container that the finger drags about.
//
// The container's lower-left corner sits at the content offset in the view's space; a
// list scrolled to its top has the offset minContainerOffset() = view size - content
// size x container scale, and maxContainerOffset() is (0, 0). When the content is
// smaller than the view on an axis, it rests at its top-left corner (x 0, y at the
// minimum). Without bounce, offsets are kept in that range; with bounce a drag may pass
// the ends by up to a fifth of the view (the insets) and glides back on release.
//
// Touches: a targeted handler at priority 0 that does not swallow, so a menu inside the
// container (at menu priority) still gets taps. A touch that begins inside the view
// becomes a drag once it has moved more than kDragThreshold points, and from then on the
// container follows the finger's whole travel. A menu inside the view that claims a touch
// hands it on to the view too (Menu.h), so a drag that starts on an item scrolls as well.
// A view scaled to
// nothing (itself or up its parents) takes no touch. Children are drawn
// clipped to the view rectangle. The view's own content size mirrors the container's.
// Main thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };
    static constexpr float kDragThreshold = 7;
    // How long setContentOffset(offset, true) and the bounce back take.
    static constexpr float kAnimationDuration = 0.15f;

    // A default container (a layer of the view's size) when none is given.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    bool init(Size viewSize, Node* container);
    bool init() override { return false; }

    Size getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    // Sets the container's content size.
    void setContentSize(Size size) override;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }

    // A new offset (instant or animated) replaces any running animation.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // Recomputes the bounce insets from the view size (after changing it).
    void updateInset();

    bool isDragging() const { return dragging_; }
    // Ends the touch in progress as a release would (the glide back included); for a
    // menu whose shared touch goes away with it.
    void cancelTouch();
    // Whether the node's box meets the view rectangle, both in window space.
    bool isNodeVisible(const Node* node) const;
    // The view rectangle in window space.
    Rect viewRectInWorld() const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    void visit(DrawList& list, const AffineTransform& parentToWorld, float parentOpacity) const override;

private:
    // The offset range a resting container may take, per axis.
    void restingRange(Vec2& low, Vec2& high) const;
    Vec2 clampToRest(Vec2 offset) const;
    Vec2 clampToInsets(Vec2 offset) const;
    void moveContainer(Vec2 offset);
    void animateTo(Vec2 offset, float duration);
    void stopAnimation();
    void endTouch();
    bool isShownOnScreen() const;

    Node* container_ = nullptr;  // a child
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    Vec2 inset_;
    bool tracking_ = false;
    bool dragging_ = false;
    int touchId_ = -1;
    // The running animation.
    bool animating_ = false;
    Vec2 animationFrom_, animationTo_;
    float animationDuration_ = 0, animationElapsed_ = 0;
};

}  // namespace engine
