// Jumps: the target hops `jumps` times along a straight line, each hop a parabola that
// peaks `height` points above the line halfway through the hop. JumpBy travels a delta
// from the start position (a delta of zero hops in place and lands where it started);
// JumpTo travels to a fixed point and lands on it exactly.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

class JumpBy : public IntervalAction {
public:
    // Null for a negative number of jumps; zero jumps slides along the line.
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    bool init(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    bool init(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

private:
    Vec2 end_;
};

}  // namespace engine
