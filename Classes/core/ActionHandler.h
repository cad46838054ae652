// Ready-made looping animations that draw a child's eye: a pulse, a sideways swing, an
// up-and-down float, a wiggle and a hop. Each call returns a new autoreleased action
// that repeats for ever; run it on one node and stop it by stopping that node's actions.
#pragma once

#include "engine/actions/RepeatForever.h"

class ActionHandler {
public:
    // Scale to scaleB in `duration`, then back to scaleA in `duration`.
    static engine::RepeatForever* getRepeatingScaleToAction(float duration, float scaleA, float scaleB);
    // 0.5 s to (x2, y), then 0.5 s to (x1, y).
    static engine::RepeatForever* getRepeatingToFroAction(float x1, float x2, float y);
    // 0.5 s to (x, y2), then 0.5 s to (x, y1).
    static engine::RepeatForever* getRepeatingUpDownAction(float y1, float y2, float x);
    // +angle, back, -angle, back: a wiggle about the starting angle, 4 x duration a cycle.
    static engine::RepeatForever* getRepeatingRotateAction(float duration, float angle);
    static engine::RepeatForever* getRepeatingJumpByAction(float duration, float dx, float dy, float height, int jumps);
};
