// Scaling: ScaleTo goes from the target's scale at the start to a fixed x/y scale;
// ScaleBy multiplies the start scale by factors (its reverse divides, when it can).
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    // Null when a factor is 0: nothing scales back from nothing.
    ScaleBy* reverse() const override;

private:
    float factorX_ = 1, factorY_ = 1;
};

}  // namespace engine
