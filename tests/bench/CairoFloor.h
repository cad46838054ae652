// The second floor the renderer is timed against: cairo's image back end drawing the same
// draw list, used as its own documentation would have it, with everything that can be set
// up before a frame made once (FloorPlan): an image surface over the frame's pixels (its
// ARGB32 is our pixel format), a surface pattern per picture with its matrix, filter
// (nearest for exact placements, bilinear otherwise) and no extend, tinted copies and
// render targets drawn beforehand, solid patterns per colour. A frame is a paint for the
// clear (none when the first picture covers the frame), then per step its operator, its
// clip, its pattern and a fill of its box (a clipped paint with alpha for translucency;
// the quad's own outline for operators that would reach outside it).
//
// cairo keeps its own rounding (colours, antialiased outlines), so its pixels match ours
// only within a stated tolerance. Holds surfaces over the textures' pixels: the textures
// must outlive it. One thread.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "bench/FloorPlan.h"
#include "engine/common/DrawList.h"
#include "engine/render/software/Framebuffer.h"

class CairoFloor {
public:
    CairoFloor(const engine::DrawList& list, int width, int height, engine::Color4B clear, double scale = 1.0);
    ~CairoFloor();
    CairoFloor(const CairoFloor&) = delete;
    CairoFloor& operator=(const CairoFloor&) = delete;

    void composite();
    const engine::Framebuffer& frame() const { return frame_; }

private:
    struct Step {
        cairo_operator_t op;
        cairo_pattern_t* pattern;
        double alpha;  // below 1: a clipped paint with alpha
        bool outline;  // fill the quad's outline (not its box)
        double corners[4][2];
        FloorBox box;
        int clip;
    };

    void prepare(const FloorPlan& plan);
    cairo_surface_t* surfaceOf(const FloorPlan& plan, const FloorStep& step);

    engine::Framebuffer frame_;
    engine::Color4B clear_;
    bool clearFirst_ = true;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    cairo_pattern_t* clearPattern_ = nullptr;
    std::vector<Step> steps_;
    std::vector<FloorBox> clips_;
    std::vector<cairo_pattern_t*> patterns_;
    std::vector<cairo_surface_t*> surfaces_;
    std::vector<std::unique_ptr<std::vector<std::uint32_t>>> buffers_;
    std::map<std::pair<const engine::Texture*, std::uint32_t>, cairo_surface_t*> pictures_;
};
