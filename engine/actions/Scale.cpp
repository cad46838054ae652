/*
 * Blends the x and y scales separately from the values read at the start to the end values.
 * ScaleBy reuses this by turning its factors into end values each time it starts, so a repeated
 * ScaleBy compounds: a factor of 2 run twice from 1 ends at 4.
 */
#include "engine/actions/Scale.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY)) return false;
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Writes the end values directly, since the blend below may miss them by a rounding error.
    if (t == 1.0f) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    // Passing the factors on applies the finite check to them. They sit in endX_ and endY_ only
    // until the start replaces them.
    return ScaleTo::init(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale, so the base call comes first. A start of 2 with a factor of 1.5 ends
    // at 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// Copies the factors, because after a start endX_ and endY_ hold absolute scales.
ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no reciprocal, and one on either axis is enough to rule out a reverse.
    if (factorX_ == 0 || factorY_ == 0) return nullptr;
    return create(duration_, 1.0f / factorX_, 1.0f / factorY_);
}

}  // namespace engine
