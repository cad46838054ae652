// A floor to measure the renderer against: a draw list composited by bare pixman calls,
// with every picture premultiplied and every transform worked out once beforehand. Only
// pictures and solid fills are composited (clips and render targets are left out), all
// with the OVER operator.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/common/DrawList.h"
#include "engine/render/Framebuffer.h"

class BarePixman {
public:
    BarePixman(const engine::DrawList& list, int width, int height);
    ~BarePixman();
    BarePixman(const BarePixman&) = delete;
    BarePixman& operator=(const BarePixman&) = delete;
    // Clears the frame and composites every prepared step.
    void composite();
    const engine::Framebuffer& frame() const { return fb_; }

private:
    struct Prepared {
        pixman_image_t* source = nullptr;
        pixman_image_t* mask = nullptr;
        pixman_transform_t transform;
        pixman_filter_t filter = PIXMAN_FILTER_NEAREST;
        int x = 0, y = 0, w = 0, h = 0;
    };
    int width_;
    int height_;
    // Each picture twice over the same texels: as x8 when opaque, for plain copies, and
    // always as a8, for pixman's fast bilinear path.
    struct Picture {
        std::vector<std::uint32_t> pixels;
        pixman_image_t* exact = nullptr;
        pixman_image_t* filtered = nullptr;
    };
    std::map<const engine::Texture*, Picture> pictures_;
    std::vector<Prepared> steps_;
    engine::Framebuffer fb_;
    pixman_image_t* target_ = nullptr;
};
