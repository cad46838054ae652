/*
 * Shows a container node through a fixed window and moves it by dragging or by a timed slide. The
 * scroll offset is simply the container's position, so nothing else has to be kept in step with
 * it. A touch is first tracked, becomes a drag once it passes the threshold, and on release slides
 * the container back if it lies outside its resting range. Drawing wraps the whole subtree in a
 * clip of the view's size.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>

#include "engine/common/DrawList.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {
constexpr const char* kAnimationKey = "scroll-view-offset";
constexpr float kInsetFraction = 0.2f;
}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return createAutoreleased<ScrollView>(viewSize, container);
}

bool ScrollView::init(Size viewSize, Node* container) {
    if (!Layer::init()) return false;
    // The view's corner sits at its position whatever its content size.
    setAnchorPoint(Vec2(0, 0));
    viewSize_ = Size(std::max(0.0f, viewSize.width), std::max(0.0f, viewSize.height));
    if (!container) {
        container = Layer::create();
        if (!container) return false;
        container->setContentSize(viewSize_);
    }
    // A container that already has a parent is refused, since it is about to become this view's
    // child.
    if (container->getParent()) return false;
    container_ = container;
    container_->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the corner, the container's position is that of its bottom-left corner,
    // which the offset arithmetic below relies on.
    container_->setAnchorPoint(Vec2(0, 0));
    container_->setPosition(0, 0);
    addChild(container_);
    // Calls the base version because the size comes from the container; the override would only
    // write it back there.
    Layer::setContentSize(container_->getContentSize());
    updateInset();
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContentSize(Size size) {
    Layer::setContentSize(size);
    // The test covers calls made before init() has set the container.
    if (container_) container_->setContentSize(size);
}

void ScrollView::updateInset() { inset_ = Vec2(viewSize_.width * kInsetFraction, viewSize_.height * kInsetFraction); }

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

// The offset at which the content's far edge meets the view's: a view 100 wide over content 300
// wide gives -200, or -500 with the container scaled by 2. Content smaller than the view gives a
// positive value, which restingRange() sorts out.
Vec2 ScrollView::minContainerOffset() const {
    const Size content = container_->getContentSize();
    return Vec2(viewSize_.width - content.width * container_->getScaleX(),
                viewSize_.height - content.height * container_->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

void ScrollView::restingRange(Vec2& low, Vec2& high) const {
    low = minContainerOffset();
    high = maxContainerOffset();
    // Content smaller than the view rests at its top-left corner.
    if (low.x > high.x) low.x = high.x;
    // A 100 x 100 view with 60 x 60 content starts with low (40, 40) and high (0, 0), and ends
    // with x fixed at 0 and y at 40. These two adjustments also guarantee low <= high, which
    // std::clamp requires.
    if (low.y > high.y) high.y = low.y;
}

Vec2 ScrollView::clampToRest(Vec2 offset) const {
    Vec2 low, high;
    restingRange(low, high);
    return Vec2(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

// Lets a drag overshoot the resting range by a fifth of the view's size on each side; endTouch()
// brings it back.
Vec2 ScrollView::clampToInsets(Vec2 offset) const {
    Vec2 low, high;
    restingRange(low, high);
    return Vec2(std::clamp(offset.x, low.x - inset_.x, high.x + inset_.x),
                std::clamp(offset.y, low.y - inset_.y, high.y + inset_.y));
}

// Applies no limits of its own, so callers must pass an offset that is already limited as they
// want it.
void ScrollView::moveContainer(Vec2 offset) { container_->setPosition(offset); }

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    stopAnimation();
    // A bounceable view takes the offset as given, even outside the resting range.
    moveContainer(bounceable_ ? offset : clampToRest(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    const Vec2 target = bounceable_ ? offset : clampToRest(offset);
    // Written as a negation so that NaN also takes the immediate path and never becomes a divisor.
    if (!(duration > 0)) {
        stopAnimation();
        moveContainer(target);
        return;
    }
    animateTo(target, duration);
}

void ScrollView::animateTo(Vec2 offset, float duration) {
    animating_ = true;
    // Starts from the current offset, so replacing a slide halfway through causes no jump.
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationDuration_ = duration;
    animationElapsed_ = 0;
    schedule(kAnimationKey, [this](float dt) {
        animationElapsed_ += dt;
        // Capped at 1, so a long last frame lands on the target instead of passing it.
        const float t = std::min(1.0f, animationElapsed_ / animationDuration_);
        moveContainer(animationFrom_ + (animationTo_ - animationFrom_) * t);
        if (t >= 1.0f) stopAnimation();
    });
}

void ScrollView::stopAnimation() {
    if (!animating_) return;
    animating_ = false;
    unschedule(kAnimationKey);
}

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

// Compares rectangles in world space only; the visible flags of the node and its parents play no
// part.
bool ScrollView::isNodeVisible(const Node* node) const {
    if (!node) return false;
    const Size size = node->getContentSize();
    const Rect box = node->nodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
    return viewRectInWorld().intersectsRect(box);
}

// One hidden ancestor is enough to hide the view, so the whole parent chain is checked.
bool ScrollView::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // Only one finger is followed at a time; a second one is turned down until the first ends.
    if (tracking_ || !isRunning() || !isShownOnScreen()) return false;
    // A collapsed view's rectangle is a line or a point, which its edges would contain.
    if (isCollapsed() || !viewRectInWorld().containsPoint(touch->getLocation())) return false;
    tracking_ = true;
    // Not a drag yet: until the threshold is passed the content stays put and a running slide goes
    // on.
    dragging_ = false;
    touchId_ = touch->getId();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    bool starting = false;
    if (!dragging_) {
        if (touch->getLocation().distance(touch->getStartLocation()) <= kDragThreshold) return;
        dragging_ = true;
        starting = true;
        // The finger takes over here; a slide still running would keep overwriting the dragged
        // offset.
        stopAnimation();
    }
    // The finger's travel in the view's own space, so scaled views follow it exactly; the
    // move that starts the drag brings the travel below the threshold along, so the list
    // stays under the finger. A view that collapsed under the finger has no such space
    // and stays where it is.
    const std::optional<Vec2> now = pointInNodeSpace(touch->getLocation());
    const std::optional<Vec2> before =
        pointInNodeSpace(starting ? touch->getStartLocation() : touch->getPreviousLocation());
    if (!now || !before) return;
    Vec2 delta = *now - *before;
    // Locks the other axis when scrolling is limited to one direction.
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (direction_ == Direction::Vertical) delta.x = 0;
    const Vec2 wanted = getContentOffset() + delta;
    moveContainer(bounceable_ ? clampToInsets(wanted) : clampToRest(wanted));
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    endTouch();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    endTouch();
}

void ScrollView::cancelTouch() {
    if (tracking_) endTouch();
}

// Resets the touch state first, then slides back if needed. A touch that never became a drag
// leaves the offset and any running slide alone.
void ScrollView::endTouch() {
    const bool wasDragging = dragging_;
    tracking_ = false;
    dragging_ = false;
    touchId_ = -1;
    if (!wasDragging) return;
    const Vec2 rest = clampToRest(getContentOffset());
    // A list released at offset 30 with a resting range of -200..0 slides back to 0.
    if (rest != getContentOffset()) animateTo(rest, kAnimationDuration);
}

// Forgets the touch without starting a slide, so the offset stays where the finger left it.
void ScrollView::onExit() {
    tracking_ = false;
    dragging_ = false;
    touchId_ = -1;
    Layer::onExit();
}

void ScrollView::visit(DrawList& list, const AffineTransform& parentToWorld, float parentOpacity) const {
    // Leaves before the push, so a hidden view adds no unmatched clip.
    if (!isVisible()) return;
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    DrawCommand push;
    push.kind = DrawCommand::Kind::ClipPush;
    push.node = this;
    push.toWorld = toWorld;
    push.clip = toWorld.apply(Rect(0, 0, viewSize_.width, viewSize_.height));
    list.add(push);
    // Gets the parent's transform, not toWorld, which already includes this node's own transform;
    // passing that would apply it twice.
    Layer::visit(list, parentToWorld, parentOpacity);
    DrawCommand pop;
    pop.kind = DrawCommand::Kind::ClipPop;
    pop.node = this;
    list.add(pop);
}

}  // namespace engine
