// Blinks the target `times` times over the duration: each blink is hidden for its first
// half and shown for its second. When the blink ends (or is stopped) the target gets
// back the visibility it had when the blink started.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class Blink : public IntervalAction {
public:
    // Null for a negative count.
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }

private:
    int times_ = 1;
    bool wasVisible_ = true;
};

}  // namespace engine
