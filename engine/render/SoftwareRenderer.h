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
// Texture pixels are premultiplied once and cached per texture version; entries not
// drawn for a few seconds' worth of frames are dropped. Main thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/common/DrawList.h"
#include "engine/render/Framebuffer.h"

namespace engine {

class SoftwareRenderer {
public:
    SoftwareRenderer();
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // Clears the framebuffer to opaque black and draws the list into it.
    void render(const DrawList& list, Framebuffer& target);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
