// The phone's GL surface and the game's life on it, as the library sees them. The Java
// host's render thread says when the surface was created (with a new GL context), when
// its size changed, when its context is about to go, and when a frame is due.
//
// - Created: the first time the renderer is made; later the graphics are made again in
//   the new context. The size comes with the first size change, which launches the game
//   on a frame of that size (the size the game is laid out for from then on).
// - Size changed: the frame keeps its size and shape; on a surface of another shape it
//   is scaled to fit, centred between black bars (Letterbox), and touches, which arrive
//   in surface pixels, reach the GL view through the same transform.
// - Frame: the game advances by the time since the frame before (FrameClock), on the
//   host's display clock when the host passes frame times, else on a monotonic clock;
//   the director hands its draw list to the OpenGL ES renderer, which draws it into the
//   host's current context, skipping a frame that would look as the last one did, and
//   spends what is left of the frame's upload budget on the texture cache's pictures not
//   yet in GL (a scene's pictures go up over its transition's frames instead of all in
//   the frame that first shows them).
// - Quit (the director's end: the map's back key, "yes" on the quit question): every
//   sound stops and the host is told once, GameHost.finish() (the host ends its activity;
//   a host without the method is skipped). The next surface created in the same process
//   starts a fresh game, launched again at its first size.
//
// One for the process, never destroyed (its GL objects die with their context). Render
// thread only, which is the engine's main thread.
#pragma once

#include <cstddef>

#include "Letterbox.h"
#include "engine/base/Geometry.h"
#include "engine/host/HostLog.h"
#include "engine/runtime/FrameClock.h"

namespace engine {
class GlRenderer;
}

class PhoneSurface {
public:
    // The player quit: the host ends its activity.
    static constexpr engine::HostMethod kFinishMethod{engine::HostLog::kHostClass, "finish", "()V"};

    static PhoneSurface& shared();

    void created();
    void changed(int width, int height);
    void lost();
    // One frame of the game. frameTimeNanos: the host's display time of the frame, or 0
    // or less for none. True when it was drawn into the surface, false when it would have
    // looked as the last one did (nothing was drawn: the host presents nothing).
    bool step(long long frameTimeNanos);

    // A point of the surface (pixels from the top-left corner) in frame pixels.
    engine::Vec2 toFrame(engine::Vec2 surface) const { return letterbox_.toFrame(surface); }
    const Letterbox& letterbox() const { return letterbox_; }
    engine::GlRenderer* renderer() const { return renderer_; }
    // The clock frames are timed by when the host passes no frame time (tests inject one).
    engine::FrameClock& clock() { return clock_; }

private:
    PhoneSurface() = default;
    void launch();
    void draw(const engine::DrawList& list);
    void fit();
    static void ended();
    void uploadAhead();

    engine::GlRenderer* renderer_ = nullptr;
    engine::FrameClock clock_;
    Letterbox letterbox_;
    int width_ = 0;
    int height_ = 0;
    bool drawn_ = false;
    std::size_t aheadCacheSize_ = 0;  // pictures in the texture cache when last all uploaded ahead
    bool aheadWaiting_ = false;
};
