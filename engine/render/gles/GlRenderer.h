// Turns a draw list into pixels with OpenGL ES 2.0, in whatever context is current on the
// calling thread: the phone's renderer. It reads the same commands as the software
// renderer and touches the same pixels for each (QuadPlacement.h), so a frame drawn by
// either looks the same within a GPU's tolerance (tests/engine/render/gl/FrameDifference.h):
//
// - Quad: two triangles (a fan) with texture coordinates from the vertex stage, filtered
//   by the GPU: GL_NEAREST when a texel lands on exactly one pixel, GL_LINEAR otherwise.
//   A picture's texture has a one-texel transparent border, so a scaled or turned one
//   fades out over its outermost ring as pixman's bilinear sampling does; the geometry
//   reaches one texel out over that border, cut to the pixels the software renderer
//   touches. A sub-rectangle of a picture is filtered inside its own edges by its own
//   program. The colour (tint times opacity, premultiplied) is a vertex attribute.
//   Render-target textures are framebuffer objects, cleared (never uploaded) and drawn
//   into again when what they show changes. Labels are pictures like any other.
// - Solid: the rectangle filled; axis-aligned fills with whole-pixel edges, turned ones
//   with one analytic term of the distance to each edge.
// - ClipPush / ClipPop: window rectangles; each draw's geometry is cut to the clip on the
//   CPU, so no scissor or stencil state changes between draws.
// - Blend functions: GL blending on premultiplied colour for every operator
//   (glBlendFunc; Multiply in two passes). The operators that would change pixels outside
//   the picture (the hole punch's source-replaces-destination ...) are confined to the
//   quad: over whole pixels by the pixels drawn; where the quad's edges cut pixels, Src and
//   Clear erase by the edge coverage and then add (two blended passes), and In, InReverse
//   and Out, which no blending can weigh by a coverage, are worked out in the shader
//   against the destination, read with framebuffer fetch where the context has it and
//   otherwise from a copy of the destination under the quad.
//
// Uploads: straight from the texture's words as GL_BGRA_EXT where the context has
// GL_EXT_texture_format_BGRA8888, otherwise through one conversion to RGBA bytes.
// uploadAhead() spreads a scene's pictures over the frames before they are drawn, at most
// kUploadBudget bytes a frame; a picture a frame draws is always uploaded whole.
//
// Unchanged frames: render() compares the list with the last one drawn (DrawListDiff.h)
// and draws nothing when the frame would look the same, returning false: the host then
// presents nothing (setSkipUnchangedFrames(false) draws every frame).
//
// Context loss: the GL objects die with their context. Whoever makes the renderer hooks it
// to the director's graphics resets (resetHook(); Director::resetGraphics, which the
// renderer-initialisation entry runs when the host made a new context): it forgets every
// object without a GL call, builds its programs again in the new context, and uploads each
// picture again the next time it is drawn. contextLost() does the same forgetting when the
// host says so first.
//
// Owns its GL objects; destroy it with their context current (or after contextLost()).
// GL thread only (the phone's render thread, which is the engine's main thread).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/common/DrawList.h"
#include "engine/common/GraphicsReset.h"
#include "engine/services/ImageCodec.h"

namespace engine {

class Texture;

class GlRenderer {
public:
    // Bytes of pictures uploaded ahead in one frame.
    static constexpr std::size_t kUploadBudget = std::size_t(4) << 20;

    struct Options {
        bool mediumPrecision = false;  // the mediump programs even where highp exists
        bool framebufferFetch = true;  // where the context has it; else a destination copy
        bool bgraUploads = true;       // where the context has it; else converted to RGBA
    };

    // What the last render() (and the uploads ahead after it) cost.
    struct FrameStats {
        bool drawn = false;  // false: the frame was the last one again, nothing drawn
        unsigned drawCalls = 0;
        unsigned textureBinds = 0;
        unsigned programChanges = 0;
        unsigned uniformChanges = 0;
        unsigned blendChanges = 0;
        double fragments = 0;  // pixels covered by the draws' geometry, summed
        std::size_t uploadBytes = 0;
        unsigned framebufferDraws = 0;  // render targets drawn into
        unsigned destinationReads = 0;  // draws blended in the shader (framebuffer fetch or a copy)
        unsigned destinationCopies = 0;
    };

    GlRenderer();
    explicit GlRenderer(Options options);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // What the frame is cleared to before the commands (opaque black by default).
    void setClearColor(Color4B color) { clearColor_ = color; }
    Color4B getClearColor() const { return clearColor_; }

    // Draw the frame into this rectangle of the surface (pixels from its lower-left
    // corner, as glViewport takes them), the rest of the surface cleared black: a phone's
    // letterbox. An empty rectangle (the default) is the whole surface.
    void setViewport(int x, int y, int width, int height);

    // Clears the lower-left width x height pixels of the current context's default
    // framebuffer (or the viewport's rectangle of it) and draws the list there. `window`
    // is the size in points the list was laid out for (empty: the frame's pixels, one
    // point a pixel); it is stretched over the pixels. Nothing is drawn (one log line)
    // when no context is current. False when nothing was drawn: no context, or the frame
    // would look as the last one did.
    bool render(const DrawList& list, int width, int height, Size window = Size());
    void setSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
    // The next render() draws whatever it is given: the surface is new (its back buffer
    // holds nothing of the last frame).
    void redrawNextFrame();

    // Uploads pictures among `candidates` that are decoded and not yet in GL, within what
    // is left of this frame's budget, in bands of rows when one is larger. True while
    // some candidate is still waiting (call again next frame).
    bool uploadAhead(const std::vector<const Texture*>& candidates);

    // The lower-left width x height pixels of the current framebuffer, rows from the top,
    // colour not premultiplied (as Framebuffer::toImage gives the software renderer's).
    Image readPixels(int width, int height) const;

    // What the director's graphics resets must run for this renderer
    // (Director::addGraphicsResetHook): forget the GL objects and build the programs
    // again. The hook outlives the renderer harmlessly.
    std::function<void(GraphicsReset)> resetHook() const;

    // The context went away: forget every GL object without touching GL.
    void contextLost();

    // Textures held (pictures and render targets) and pictures uploaded whole so far.
    std::size_t cachedTextureCount() const;
    unsigned long textureUploads() const;
    const FrameStats& lastFrame() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
    Color4B clearColor_{0, 0, 0, 255};
    bool skipUnchanged_ = true;
};

}  // namespace engine
