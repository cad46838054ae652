/*
 * Blends the target's opacity between a value read when the action starts and a fixed end value.
 * FadeIn and FadeOut only choose that end value and share FadeTo's start and update steps.
 */
#include "engine/actions/Fade.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at each start, so a repeated fade begins from whatever opacity the target has by then.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float value = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // An overshooting ease can carry the value past either end.
    const long clamped = std::clamp(std::lround(value), 0L, 255L);
    // Exactly at t = 1 the stored end is written without rounding. Before that the nearest whole
    // value is used: 255 to 0 at t = 0.5 is 127.5, which becomes 128.
    target_->setOpacity(t == 1.0f ? end_ : static_cast<std::uint8_t>(clamped));
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(duration_); }
// The reverse heads for 0, not for the opacity the target had before fading in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

}  // namespace engine
