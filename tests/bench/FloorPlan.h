// What a draw list asks of the pixels, worked out once so that the floors the renderer is
// timed against (PixmanFloor, CairoFloor) spend their frame on compositing alone: per
// command the box of target pixels it touches, the clip it is drawn in, and for a picture
// the texel rectangle it reads with the map from those texels to target pixels. Commands
// that draw nothing (transparent, empty, outside the target or the clip) are left out.
//
// The rules are the engine's (docs/render.md): a picture at one texel per pixel, unturned
// and unmirrored, is an exact placement at a whole-pixel offset; anything else is sampled
// bilinearly; axis-aligned colour fills have whole-pixel edges. Render-target pictures
// are planned too (their recording, in the texture's own space) for the floors to draw
// once beforehand. Built on the main thread; then only read.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/common/DrawList.h"

namespace engine {
class Texture;
}

struct FloorBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

struct FloorStep {
    enum class Kind { Picture, Fill } kind = Kind::Picture;
    pixman_op_t op = PIXMAN_OP_OVER;
    bool bounded = true;        // a transparent source leaves the pixels as they were
    FloorBox box;               // target pixels touched (inside the clip)
    double corners[4][2] = {};  // the quad's corners in target pixels
    bool aligned = false;       // Fill: axis-aligned, the box is the shape
    int clip = -1;              // index into FloorPlan::clips, -1 unclipped
    engine::Color4B color;      // Fill: the colour; Picture: tint (rgb) and opacity (a)
    const engine::Texture* texture = nullptr;
    int sx = 0, sy = 0, sw = 0, sh = 0;  // texels read
    // Texels of that rectangle (from its corner) to target pixels: x' = a x + c y + tx ...
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool exact = false;    // one texel per pixel, no turn
    bool shifted = false;  // exact and unmirrored: texel = pixel + (offsetX, offsetY)
    int offsetX = 0, offsetY = 0;
    bool wholeCorners = false;  // corners on whole pixels
};

class FloorPlan {
public:
    // `scale`: target pixels per point (the content scale inside render targets).
    FloorPlan(const engine::DrawList& list, int width, int height, double scale = 1.0);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<FloorStep>& steps() const { return steps_; }
    const std::vector<FloorBox>& clips() const { return clips_; }
    // The first step paints every pixel opaquely: no clear needed.
    bool coversFrame() const { return covers_; }
    // Render targets that the steps draw, each with the plan of its recording.
    struct Target {
        const engine::Texture* texture;
        std::unique_ptr<FloorPlan> plan;
    };
    const std::vector<Target>& renderTargets() const { return targets_; }

private:
    void addPicture(const engine::DrawCommand& c, int clip);
    void addFill(const engine::DrawCommand& c, int clip);

    int width_;
    int height_;
    double scale_;
    std::vector<FloorStep> steps_;
    std::vector<FloorBox> clips_;
    std::vector<Target> targets_;
    bool covers_ = false;
};
