/*
 * Keeps a block of premultiplied pixels and a process-wide counter whose number marks what those
 * pixels are. Construction, copying and clearing draw a new number, so the renderer, which
 * compares it with the one it last drew into, knows to redraw in full. The readers convert to
 * straight colour on the way out.
 */
#include "engine/render/software/Framebuffer.h"

#include <algorithm>

#include "engine/base/PixelFormat.h"

namespace engine {

namespace {

std::uint64_t nextIdentity() {
    static std::uint64_t last = 0;
    // Counts from 1, so 0 is never handed out and can stand for "nothing drawn yet".
    return ++last;
}

}  // namespace

Framebuffer::Framebuffer() : identity_(nextIdentity()) {}

Framebuffer::Framebuffer(const Framebuffer& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_), identity_(nextIdentity()) {}

Framebuffer& Framebuffer::operator=(const Framebuffer& other) {
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    identity_ = nextIdentity();
    return *this;
}

Framebuffer::Framebuffer(int width, int height) : identity_(nextIdentity()) {
    // A refused size leaves 0 x 0 and no pixels, which empty() reports.
    if (width <= 0 || height <= 0 || !imageSizeAllowed(width, height)) return;
    width_ = width;
    height_ = height;
    pixels_.assign(std::size_t(width) * std::size_t(height), 0);
}

void Framebuffer::clear(Color4B c) {
    std::fill(pixels_.begin(), pixels_.end(), premultipliedPixel(c));
    // Without a new identity the renderer would draw only its list's changes over pixels that are
    // gone.
    identity_ = nextIdentity();
}

Color4B Framebuffer::pixel(int x, int y) const {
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
