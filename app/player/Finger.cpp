/*
 * Plays gestures as events of touch 0, with clock steps between them so that the game runs frames
 * while the finger is down. The view is fetched anew for each event, because a step can end the
 * game and leave no view.
 */
#include "Finger.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"

using namespace engine;

namespace {
GLView* view() { return Director::shared().getGLView(); }
}  // namespace

void Finger::tap(Vec2 at) {
    if (!view() || !clock_.running()) return;
    view()->touchBegan(0, at);
    clock_.step();
    if (view()) view()->touchEnded(0, at);
}

void Finger::moveTo(Vec2& at, Vec2 to, double seconds) {
    const Vec2 from = at;
    // 0.1 s makes 6 moves; 0 s still makes one.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / FrameClock::kFrame)));
    for (int i = 1; i <= steps; ++i) {
        // The frame comes before the move, so the touch down or the move before it gets a frame of
        // its own.
        if (!clock_.step() || !view()) break;
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        at = Vec2(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
        view()->touchMoved(0, at);
    }
    // Also set after an early break, so the finger still lifts at the path's last point.
    at = to;
}

void Finger::drag(Vec2 from, Vec2 to, double seconds) { path({from, to}, seconds); }

void Finger::path(const std::vector<Vec2>& points, double secondsPerLeg) {
    if (points.empty() || !view() || !clock_.running()) return;
    Vec2 at = points.front();
    view()->touchBegan(0, at);
    for (std::size_t i = 1; i < points.size(); ++i) moveTo(at, points[i], secondsPerLeg);
    clock_.step();
    if (view()) view()->touchEnded(0, at);
}

void Finger::back() {
    if (view()) view()->keyBack();
}

void Finger::menu() {
    if (view()) view()->keyMenu();
}
