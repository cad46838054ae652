// Rotation in degrees, clockwise positive (as Node::setRotation). RotateBy turns by an
// angle from the start rotation and ends at exactly start + angle. RotateTo turns the
// short way round (at most 180 degrees) and ends at exactly the angle it was given.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float angle_ = 0;
    float start_ = 0;
};

class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float end_ = 0;
    float start_ = 0;
    float turn_ = 0;
};

}  // namespace engine
