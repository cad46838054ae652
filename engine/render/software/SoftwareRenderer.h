// Turns a draw list into pixels: the only code that writes into a framebuffer. All the
// pixel work is pixman's; this class walks the commands and works out the transforms.
//
// - Quad: the texture's source texels (rows from the top of the picture) are mapped onto
//   the quad's rectangle in node space, then by the command's node-to-window transform,
//   then to framebuffer rows (window y up, rows top down; one point is one pixel).
//   Nearest sampling when a texel lands on exactly one pixel, bilinear when the quad is
//   scaled or rotated. The colour tints the texture (per channel) and its alpha is the
//   opacity. Render-target textures are drawn as their cleared pixels with their recorded
//   commands composited over them (offscreen, in the texture's own space).
// - Solid: the rectangle filled with the colour; axis-aligned fills have pixel-exact
//   edges (rounded to whole pixels), rotated ones antialiased edges.
// - ClipPush / ClipPop: a stack of window rectangles (rounded to whole pixels), each
//   intersected with the one below; drawing happens only inside the top one.
// The blend function picks the compositing operator (see BlendMapping.h).
//
// Only what changed is drawn: each frame's list is compared with the one last drawn into
// the same framebuffer (DrawListDiff), and only the boxes of the commands gone or new are
// drawn again, the whole list clipped to them; a frame where nothing changed draws
// nothing. The result is the frame a full redraw gives, pixel for pixel (a test plays the
// story both ways). Render targets follow the same rule. A framebuffer of another
// identity (Framebuffer::identity), a new clear colour or setFullRedraw(true) draw whole.
//
// Pictures are drawn straight from the textures' own pixels (already premultiplied, in
// pixman's native order). What the renderer makes itself (tinted copies, the pixels of
// render targets, views on sub-rectangles) is cached per texture version (PictureCache).
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/common/DrawList.h"
#include "engine/render/software/Framebuffer.h"

namespace engine {

class SoftwareRenderer {
public:
    SoftwareRenderer();
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // What the framebuffer is filled with before the commands (opaque black by default).
    void setClearColor(Color4B color) { clearColor_ = color; }
    Color4B getClearColor() const { return clearColor_; }

    // Brings the framebuffer to the list's frame: the clear colour with the commands drawn
    // over it. True when any pixel was drawn (false: the framebuffer holds that frame
    // already, there is nothing new to show).
    bool render(const DrawList& list, Framebuffer& target);
    // The answer of the last render().
    bool frameChanged() const { return changed_; }
    // Every frame drawn whole (for comparisons and debugging); off by default.
    void setFullRedraw(bool on) { fullRedraw_ = on; }
    // Pixels the last render() drew (the damage's area; the whole frame when drawn whole).
    long drawnPixels() const { return drawnPixels_; }

    // Bytes of pixels the renderer owns (tinted copies, render targets); the textures'
    // own pixels are not counted, they belong to the textures.
    std::size_t cachedBytes() const;
    static constexpr std::size_t kDefaultCacheBudget = 24u * 1024u * 1024u;
    // At the end of a frame, entries not drawn in it are dropped until the owned bytes are
    // within `bytes`.
    void setCacheBudget(std::size_t bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Color4B clearColor_{0, 0, 0, 255};
    bool fullRedraw_ = false;
    bool changed_ = false;
    long drawnPixels_ = 0;
};

}  // namespace engine
