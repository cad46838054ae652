// The phone's GL surface as the library sees it. The Java host's render thread says when
// the surface was created (with a new GL context: the first time the game starts, later
// the renderer-initialisation entry re-initialises graphics), when its size changed and
// when its context is about to go; every frame the director hands its draw list to the
// OpenGL ES renderer, which draws it into the host's current context over the whole
// surface. Touches arrive in surface pixels and reach the GL view in frame pixels (the
// frame is the size the game was laid out for at its start).
//
// One for the process, never destroyed (its GL objects die with their context). Render
// thread only, which is the engine's main thread.
#pragma once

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

    // A point of the surface (pixels from the top-left corner) in frame pixels.
    engine::Vec2 toFrame(engine::Vec2 surface) const;
    engine::GlRenderer* renderer() const { return renderer_; }

private:
    PhoneSurface() = default;

    engine::GlRenderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
