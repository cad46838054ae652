// The phone's GL surface as the library sees it. The Java host's render thread says when
// the surface was created (with a new GL context: the first time the game starts, later
// the renderer-initialisation entry re-initialises graphics), when its size changed and
// when its context is about to go; every frame the director hands its draw list to the
// OpenGL ES renderer, which draws it into the host's current context over the whole
// surface, skipping frames that would not change, and spends what is left of the frame's
// upload budget on the texture cache's pictures not yet in GL (a scene's pictures go up
// over its transition's frames instead of all in the frame that first shows them). Touches arrive in surface pixels and
// reach the GL view in frame pixels (the frame is the size the game was laid out for at its start).
//
// One for the process, never destroyed (its GL objects die with their context). Render
// thread only, which is the engine's main thread.
#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"

namespace engine {
class GlRenderer;
}

class PhoneSurface {
public:
    static PhoneSurface& shared();

    void created(int width, int height);
    void changed(int width, int height);
    void lost();

    // One frame of the game; true when it was drawn into the surface, false when it would
    // have looked as the last one did (nothing was drawn: the host presents nothing).
    bool step();

    // A point of the surface (pixels from the top-left corner) in frame pixels.
    engine::Vec2 toFrame(engine::Vec2 surface) const;
    engine::GlRenderer* renderer() const { return renderer_; }

private:
    PhoneSurface() = default;
    void uploadAhead();

    engine::GlRenderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool drawn_ = false;
    std::size_t aheadCacheSize_ = 0;  // pictures in the texture cache when last all uploaded ahead
    bool aheadWaiting_ = false;
};
