// Moves: MoveBy shifts the target by a delta from where it is when the action starts;
// MoveTo travels from there to a fixed point and lands on it exactly.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 delta_;
    Vec2 start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    bool init(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

private:
    Vec2 end_;
};

}  // namespace engine
