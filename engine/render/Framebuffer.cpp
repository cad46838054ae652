/*
 * Holds a picture as premultiplied pixels, row by row, and turns them back into straight colour
 * when they are read or saved.
 */
#include "engine/render/Framebuffer.h"

#include <algorithm>

#include "engine/base/PixelFormat.h"

namespace engine {

Framebuffer::Framebuffer(int width, int height) {
    // A size that is not positive or not allowed allocates no pixels.
    if (width <= 0 || height <= 0 || !imageSizeAllowed(width, height)) return;
    width_ = width;
    height_ = height;
    pixels_.assign(std::size_t(width) * std::size_t(height), 0);
}

void Framebuffer::clear(Color4B c) { std::fill(pixels_.begin(), pixels_.end(), premultipliedPixel(c)); }

Color4B Framebuffer::pixel(int x, int y) const {
    // Outside the picture the answer is transparent black, so callers may probe past the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    return straightColor(pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]);
}

Image Framebuffer::toImage() const {
    Image image;
    if (empty()) return image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(pixels_.size() * 4);
    straightenPixels(pixels_.data(), image.pixels.data(), pixels_.size());
    return image;
}

bool Framebuffer::writePng(const std::string& path, bool withAlpha) const {
    if (empty()) return false;
    return engine::writePng(toImage(), path, withAlpha);
}

}  // namespace engine
