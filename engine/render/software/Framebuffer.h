// The window's picture: width x height pixels, rows from top to bottom, in the one pixel
// format of PixelFormat.h (premultiplied 0xAARRGGBB words, what pixman composites fastest
// and what the window shows as it is). Only the software renderer writes into it; readers
// take straight pixels or a PNG, converted on the way out. The renderer redraws only what
// changed since it last drew into a framebuffer, which it knows by the framebuffer's
// identity: a new framebuffer, a copy or a clear() has a new one. Owned by its user; one
// thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/services/ImageCodec.h"

namespace engine {

class Framebuffer {
public:
    Framebuffer();
    // An empty framebuffer for sizes that are not positive or over the picture limits.
    Framebuffer(int width, int height);
    Framebuffer(const Framebuffer& other);
    Framebuffer& operator=(const Framebuffer& other);
    Framebuffer(Framebuffer&&) = default;
    Framebuffer& operator=(Framebuffer&&) = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    // Bytes from one row to the next.
    int stride() const { return width_ * 4; }
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }

    // Unique in the process; changes when the pixels are written by anything but a renderer.
    std::uint64_t identity() const { return identity_; }

    // Fills every pixel (the colour is not premultiplied).
    void clear(Color4B color);
    // The pixel at column x, row y from the top, not premultiplied; transparent outside.
    Color4B pixel(int x, int y) const;
    // The pixels as an image (not premultiplied), for PNG output and comparisons.
    Image toImage() const;
    // A PNG file of the picture (alpha kept or dropped), written atomically.
    bool writePng(const std::string& path, bool withAlpha = false) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t identity_;
};

}  // namespace engine
