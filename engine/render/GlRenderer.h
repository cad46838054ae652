// Turns a draw list into pixels with OpenGL ES 2.0, in whatever context is current on the
// calling thread: the phone's renderer. It reads the same commands as the software
// renderer and touches the same pixels for each (see SoftwareRenderer.h and
// QuadPlacement.h), so a frame drawn by either looks the same within a few levels:
//
// - Quad: one texture per picture, uploaded once per texture version with premultiplied
//   colour, sampled at each pixel's centre (nearest when a texel lands on exactly one
//   pixel, bilinear otherwise, transparent outside the drawn texels), tinted per channel,
//   faded by the opacity. Render-target textures are framebuffer objects: their cleared
//   pixels with their recorded commands drawn over them, redrawn when either changes.
//   Labels are pictures like any other.
// - Solid: the rectangle filled; axis-aligned fills with whole-pixel edges, turned ones
//   with the coverage of each edge pixel.
// - ClipPush / ClipPop: scissor rectangles, each intersected with the one below. The
//   draw list's clips are window rectangles (a turned node clips to its bounding box, as
//   in the software renderer), so no stencil is needed.
// - Blend functions: GL blending for the operators that leave uncovered pixels alone;
//   the others (the hole punch's source-replaces-destination ...) are worked out in the
//   shader against a copy of the destination, within the quad only.
//
// Context loss: the GL objects die with their context. Whoever makes the renderer hooks it
// to the director's graphics resets (resetHook(); Director::resetGraphics, which the
// renderer-initialisation entry runs when the host made a new context): it forgets every object without a GL call, builds
// its shader program again in the new context, and uploads each picture again the next
// time it is drawn. contextLost() does the same forgetting when the host says so first.
//
// Owns its GL objects; destroy it with their context current (or after contextLost()).
// GL thread only (the phone's render thread, which is the engine's main thread).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/common/DrawList.h"
#include "engine/common/GraphicsReset.h"
#include "engine/services/ImageCodec.h"

namespace engine {

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // What the frame is cleared to before the commands (opaque black by default).
    void setClearColor(Color4B color) { clearColor_ = color; }
    Color4B getClearColor() const { return clearColor_; }

    // Clears the lower-left width x height pixels of the current context's default
    // framebuffer and draws the list there. `window` is the size in points the list was
    // laid out for (empty: width x height, one point a pixel); it is stretched over the
    // pixels. Nothing is drawn (one log line) when no context is current.
    void render(const DrawList& list, int width, int height, Size window = Size());

    // The lower-left width x height pixels of the current framebuffer, rows from the top,
    // colour not premultiplied (as Framebuffer::toImage gives the software renderer's).
    Image readPixels(int width, int height) const;

    // What the director's graphics resets must run for this renderer
    // (Director::addGraphicsResetHook): forget the GL objects and build the shader again.
    // The hook outlives the renderer harmlessly.
    std::function<void(GraphicsReset)> resetHook() const;

    // The context went away: forget every GL object without touching GL.
    void contextLost();

    // Textures held (pictures and render targets) and pictures uploaded so far.
    std::size_t cachedTextureCount() const;
    unsigned long textureUploads() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
    Color4B clearColor_{0, 0, 0, 255};
};

}  // namespace engine
