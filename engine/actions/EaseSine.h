// Sine eases: a quarter cosine wave in, a quarter sine wave out, half a wave in-out.
#pragma once

#include "engine/actions/Ease.h"

namespace engine {

// Starts slowly and is fastest at the end: halfway through the time, about 0.29 of the change is
// done.
class EaseSineIn : public EaseAction {
public:
    static EaseSineIn* create(IntervalAction* inner);
    bool init(IntervalAction* inner) { return initWithAction(inner); }
    float ease(float t) const override;
    // The inner action is cloned as well, so that the copy does not drive the same inner action as
    // the original.
    EaseSineIn* clone() const override { return create(inner_->clone()); }
    // Gives an EaseSineOut around the reversed inner action, or null when that has no reverse.
    EaseAction* reverse() const override;
};

// Starts fast and slows into the end: halfway through the time, about 0.71 of the change is done.
class EaseSineOut : public EaseAction {
public:
    static EaseSineOut* create(IntervalAction* inner);
    bool init(IntervalAction* inner) { return initWithAction(inner); }
    float ease(float t) const override;
    EaseSineOut* clone() const override { return create(inner_->clone()); }
    EaseAction* reverse() const override;
};

// Slow at both ends and fastest in the middle, passing through 0.5 at half time.
class EaseSineInOut : public EaseAction {
public:
    static EaseSineInOut* create(IntervalAction* inner);
    bool init(IntervalAction* inner) { return initWithAction(inner); }
    float ease(float t) const override;
    EaseSineInOut* clone() const override { return create(inner_->clone()); }
    EaseAction* reverse() const override;
};

}  // namespace engine
