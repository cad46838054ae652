/*
 * Shows part of a picture by computing a rectangle from the percentage and drawing the picture
 * inside a clip of that size. The setters only store limited values; the rectangle is worked out
 * afresh at each draw, so changes need no refresh step.
 */
#include "engine/scene/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/common/DrawList.h"

namespace engine {

namespace {
// NaN needs its own test because std::clamp would let it through.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

ProgressBar* ProgressBar::create(Node* picture) { return createAutoreleased<ProgressBar>(picture); }

bool ProgressBar::init(Node* picture) {
    if (!picture || !Node::init()) return false;
    picture_.reset(picture);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(picture->getContentSize());
    return true;
}

void ProgressBar::setPercentage(float percent) {
    percentage_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::setMidpoint(Vec2 midpoint) { midpoint_ = Vec2(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressBar::setBarChangeRate(Vec2 rate) { changeRate_ = Vec2(clamp01(rate.x), clamp01(rate.y)); }

Rect ProgressBar::visibleRect() const {
    const Size size = picture_->getContentSize();
    const float alpha = percentage_ / 100.0f;
    // The fraction of each side that shows, and where that part starts: the hidden
    // part is split around the midpoint.
    const float fx = 1.0f - changeRate_.x * (1.0f - alpha);
    // With 25 percent, rate (1, 0), midpoint x 0 and a width of 200, fx is 0.25 and fy is 1: the
    // strip runs from 0 to 50. Reversed, it starts at 1 * 0.75 * 200 = 150.
    const float fy = 1.0f - changeRate_.y * (1.0f - alpha);
    float mx = midpoint_.x, my = midpoint_.y;
    if (reverse_) {
        if (changeRate_.x > 0) mx = 1.0f - mx;
        if (changeRate_.y > 0) my = 1.0f - my;
    }
    const float x = mx * (1.0f - fx) * size.width;
    const float y = my * (1.0f - fy) * size.height;
    return Rect(x, y, fx * size.width, fy * size.height);
}

void ProgressBar::setColor(Color3B color) {
    Node::setColor(color);
    picture_->setColor(color);
}

void ProgressBar::draw(DrawList& list, const AffineTransform& toWorld, float opacity) const {
    const Rect shown = visibleRect();
    // Returns before the clip is pushed, so each push below has its pop.
    if (shown.size.width <= 0 || shown.size.height <= 0 || !picture_->isVisible()) return;
    DrawCommand push;
    push.kind = DrawCommand::Kind::ClipPush;
    push.node = this;
    push.clip = toWorld.apply(shown);
    list.add(push);
    picture_->draw(list, toWorld, opacity);
    DrawCommand pop;
    pop.kind = DrawCommand::Kind::ClipPop;
    pop.node = this;
    list.add(pop);
}

}  // namespace engine
