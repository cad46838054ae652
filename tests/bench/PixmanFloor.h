// The first floor the renderer is timed against: pixman used as well as we know how, on
// the same draw list. Everything that can be worked out before a frame is (FloorPlan):
// pictures wrapped in pixman images in its native premultiplied ARGB, one image per step
// with its transform and filter already set, tinted copies made, render targets drawn,
// clips and coverage masks built. A frame is then only pixman calls: pixman_fill for the
// clear (none when the first picture covers the frame), untransformed composites at
// whole-pixel offsets for exact placements (plain copies for opaque pictures), transformed
// bilinear composites otherwise, and SRC confined to its quad by its coverage.
//
// With `picturesAtScale`, the floor of pictures cached at the scale they are drawn at: each
// scaled, turned or mirrored picture is resampled once, beforehand, onto the pixels it
// covers, and a frame composites that copy at a whole-pixel offset.
//
// Holds pixman images over the textures' pixels: the textures must outlive it. One thread.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "bench/FloorPlan.h"
#include "engine/common/DrawList.h"
#include "engine/render/software/Framebuffer.h"

class PixmanFloor {
public:
    // `scale`: pixels per point (render targets draw their recording at the content scale).
    PixmanFloor(const engine::DrawList& list, int width, int height, engine::Color4B clear, double scale = 1.0,
                bool picturesAtScale = false);
    ~PixmanFloor();
    PixmanFloor(const PixmanFloor&) = delete;
    PixmanFloor& operator=(const PixmanFloor&) = delete;

    // One frame into frame().
    void composite();
    const engine::Framebuffer& frame() const { return frame_; }

private:
    // One pixman call (into the frame when dst is null), or a change of the frame's clip
    // (op kClipChange).
    struct Call {
        pixman_op_t op;
        pixman_image_t* src;
        pixman_image_t* mask;
        pixman_image_t* dst;
        int srcX, srcY, dstX, dstY, w, h;
        int clip;
    };
    static constexpr pixman_op_t kClipChange = pixman_op_t(-1);

    void prepare(const FloorPlan& plan);
    pixman_image_t* own(pixman_image_t* image);
    std::uint32_t* buffer(std::size_t words);
    // The picture a step reads (tinted, or a render target's pixels), whole.
    pixman_image_t* pictureOf(const FloorPlan& plan, const FloorStep& step);

    engine::Framebuffer frame_;
    engine::Color4B clear_;
    bool clearFirst_ = true;
    bool picturesAtScale_ = false;
    pixman_image_t* target_ = nullptr;
    std::vector<Call> calls_;
    std::vector<pixman_region32_t> clips_;
    std::vector<pixman_image_t*> owned_;
    // Pixels the floor made: tinted copies, render targets, scratch boxes.
    std::vector<std::unique_ptr<std::vector<std::uint32_t>>> buffers_;
    std::map<std::pair<const engine::Texture*, std::uint32_t>, pixman_image_t*> pictures_;
};
