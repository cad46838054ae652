// Stand-in for the phone's GL surface: the frame size in pixels, and the door through
// which the host (or a test, or the desktop window) feeds touches and keys. Screen
// coordinates have their origin at the top-left corner, y down, as a touch screen
// reports them; the view turns them into the engine's space.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class GLView : public Object {
public:
    static GLView* create(Size frameSize);
    bool init(Size frameSize);
    Size getFrameSize() const { return frameSize_; }

    // Screen pixels (top-left origin) to engine space.
    Vec2 toEngine(Vec2 screen) const;
    Vec2 toScreen(Vec2 engine) const;

    void touchBegan(int id, Vec2 screen);
    void touchMoved(int id, Vec2 screen);
    void touchEnded(int id, Vec2 screen);
    void touchCancelled(int id, Vec2 screen);
    void keyBack();
    void keyMenu();

private:
    Size frameSize_;
};

}  // namespace engine
