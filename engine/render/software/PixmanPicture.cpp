/*
 * Creates regions and pixel-backed images in the state their owning handles expect.
 */
#include "engine/render/software/PixmanPicture.h"

namespace engine {

RegionPtr makeRegion() {
    RegionPtr region(new pixman_region32_t);
    // The deleter calls fini, which needs an initialised region.
    pixman_region32_init(region.get());
    return region;
}

PixmanPicture PixmanPicture::make(int width, int height) {
    PixmanPicture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(std::size_t(width) * std::size_t(height), 0);
    // Points into the vector's heap buffer, which moving the picture keeps; resizing `pixels`
    // would leave the image dangling.
    p.image.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, p.pixels.data(), width * 4));
    return p;
}

}  // namespace engine
