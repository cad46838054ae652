/*
 * Turns progress into alternating hidden and shown phases. The visibility recorded at start is
 * what update restores at the end of the run, so startWithTarget must precede the first update.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, int times) { return createAutoreleased<Blink>(duration, times); }

bool Blink::init(float duration, int times) {
    if (times < 0) return false;
    times_ = times;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    // At t = 1 fmod would yield 0, a hidden phase, so the end is handled first.
    if (t == 1.0f || times_ == 0) {
        target_->setVisible(wasVisible_);
        return;
    }
    // With 3 blinks, t = 0.25 gives phase 0.75, shown; t = 0.4 gives about 0.2, hidden.
    const float phase = std::fmod(t * static_cast<float>(times_), 1.0f);
    target_->setVisible(phase >= 0.5f);
}

void Blink::stop() {
    if (target_ && !done_) target_->setVisible(wasVisible_);
    IntervalAction::stop();
}

Blink* Blink::clone() const { return create(duration_, times_); }

}  // namespace engine
