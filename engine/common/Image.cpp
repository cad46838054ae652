/*
 * Checks picture dimensions against the side and byte limits and makes single-colour pictures,
 * refusing a bad size before any pixel memory is taken for it.
 */
#include "engine/common/Image.h"

namespace engine {

bool imageSizeAllowed(long long width, long long height) {
    // Bounding both sides first keeps the product below from overflowing.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
    // 4096 x 4096 comes to exactly 64 MiB and passes; 8192 x 8192 needs 256 MiB and fails.
    return static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) * 4ull <= kMaxDecodedBytes;
}

Image Image::filled(int width, int height, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    Image image;
    if (!imageSizeAllowed(width, height)) return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = r;
        image.pixels[i + 1] = g;
        image.pixels[i + 2] = b;
        image.pixels[i + 3] = a;
    }
    return image;
}

}  // namespace engine
