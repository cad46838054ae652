// One finger and the device's keys, fed to the GL view in window pixels (top-left origin)
// while the clock moves: a tap is down, one frame, up; a drag moves once a frame in a
// straight line and lifts at its end. Every gesture ends with the finger up.
#pragma once

#include <vector>

#include "FrameClock.h"
#include "engine/base/Geometry.h"

class Finger {
public:
    explicit Finger(FrameClock& clock) : clock_(clock) {}

    void tap(engine::Vec2 at);
    // Down at `from`, to `to` over `seconds` (at least one move), up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    // Down at the first point, through the others (`seconds` a leg), up at the last.
    void path(const std::vector<engine::Vec2>& points, double secondsPerLeg);
    void back();
    void menu();

private:
    void moveTo(engine::Vec2& at, engine::Vec2 to, double seconds);
    FrameClock& clock_;
};
