#include "engine/render/Framebuffer.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

std::uint32_t pack(unsigned r, unsigned g, unsigned b, unsigned a) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                    static_cast<unsigned char>(b), static_cast<unsigned char>(a)};
    std::uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

unsigned premultiply(unsigned c, unsigned a) { return (c * a + 127) / 255; }
unsigned unpremultiply(unsigned c, unsigned a) { return a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a); }

}  // namespace

Framebuffer::Framebuffer(int width, int height) {
    if (width <= 0 || height <= 0 || !imageSizeAllowed(width, height)) return;
    width_ = width;
    height_ = height;
    pixels_.assign(std::size_t(width) * std::size_t(height), 0);
}

void Framebuffer::clear(Color4B c) {
    const std::uint32_t value = pack(premultiply(c.r, c.a), premultiply(c.g, c.a), premultiply(c.b, c.a), c.a);
    std::fill(pixels_.begin(), pixels_.end(), value);
}

Color4B Framebuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    unsigned char p[4];
    std::memcpy(p, &pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)], 4);
    return Color4B(std::uint8_t(unpremultiply(p[0], p[3])), std::uint8_t(unpremultiply(p[1], p[3])),
                   std::uint8_t(unpremultiply(p[2], p[3])), p[3]);
}

Image Framebuffer::toImage() const {
    Image image;
    if (empty()) return image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(pixels_.size() * 4);
    std::memcpy(image.pixels.data(), pixels_.data(), image.pixels.size());
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        unsigned char* p = &image.pixels[i];
        const unsigned a = p[3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(unpremultiply(p[c], a));
    }
    return image;
}

bool Framebuffer::writePng(const std::string& path, bool withAlpha) const {
    if (empty()) return false;
    return engine::writePng(toImage(), path, withAlpha);
}

}  // namespace engine
