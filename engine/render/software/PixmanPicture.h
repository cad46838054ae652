// Owning handles on pixman's objects for the software renderer, and a picture of pixels
// the renderer owns itself (tinted copies, render targets, scratch for compositing) with
// the pixman image that points at them. Plain values; one thread.
#pragma once

#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct ImageDeleter {
    void operator()(pixman_image_t* image) const {
        if (image) pixman_image_unref(image);
    }
};
using ImagePtr = std::unique_ptr<pixman_image_t, ImageDeleter>;

struct RegionDeleter {
    void operator()(pixman_region32_t* region) const {
        pixman_region32_fini(region);
        delete region;
    }
};
using RegionPtr = std::unique_ptr<pixman_region32_t, RegionDeleter>;

// An empty region, owned.
RegionPtr makeRegion();

struct PixmanPicture {
    std::vector<std::uint32_t> pixels;
    ImagePtr image;  // a8r8g8b8 over `pixels`; null when pixman could not make it
    int width = 0;
    int height = 0;
    unsigned lastUsed = 0;  // the renderer's frame that last drew it
    std::size_t bytes() const { return pixels.size() * sizeof(std::uint32_t); }

    // Transparent width x height pixels.
    static PixmanPicture make(int width, int height);
};

}  // namespace engine
