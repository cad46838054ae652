/*
 * Converts colours between straight RGBA and premultiplied 32-bit words, one pixel or a run at a
 * time, in integer arithmetic. The run versions skip that arithmetic for opaque pixels, where it
 * would return each channel unchanged.
 */
#include "engine/base/PixelFormat.h"

#include <algorithm>

namespace engine {

namespace {

// Adding 127 rounds to the nearest integer: 200 at alpha 128 gives 25727 / 255 = 100.
unsigned premultiply(unsigned c, unsigned a) { return (c * a + 127) / 255; }
// Alpha 0 leaves no colour to recover and would divide by zero, so it gives 0. The cap is for
// words whose channel exceeds their alpha: 200 at alpha 100 would give 510. Rounding can lose a
// step: 100 at alpha 128 gives 199, though it came from 200.
unsigned unpremultiply(unsigned c, unsigned a) { return a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a); }

std::uint32_t word(unsigned r, unsigned g, unsigned b, unsigned a) { return a << 24 | r << 16 | g << 8 | b; }

}  // namespace

std::uint32_t premultipliedPixel(Color4B c) {
    return word(premultiply(c.r, c.a), premultiply(c.g, c.a), premultiply(c.b, c.a), c.a);
}

Color4B straightColor(std::uint32_t p) {
    const unsigned a = p >> 24;
    return Color4B(std::uint8_t(unpremultiply(p >> 16 & 0xff, a)), std::uint8_t(unpremultiply(p >> 8 & 0xff, a)),
                   std::uint8_t(unpremultiply(p & 0xff, a)), std::uint8_t(a));
}

bool premultiplyRgba(const unsigned char* rgba, std::uint32_t* out, std::size_t count) {
    unsigned all = 255;
    for (std::size_t i = 0; i < count; ++i, rgba += 4) {
        const unsigned a = rgba[3];
        // 255 has all eight bits set, so a single smaller alpha clears a bit for good. With count
        // 0 the result is true.
        all &= a;
        out[i] = a == 255 ? word(rgba[0], rgba[1], rgba[2], 255)
                          : word(premultiply(rgba[0], a), premultiply(rgba[1], a), premultiply(rgba[2], a), a);
    }
    return all == 255;
}

void straightenPixels(const std::uint32_t* pixels, unsigned char* rgba, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, rgba += 4) {
        const std::uint32_t p = pixels[i];
        const unsigned a = p >> 24;
        if (a == 255) {
            rgba[0] = static_cast<unsigned char>(p >> 16);
            rgba[1] = static_cast<unsigned char>(p >> 8);
            rgba[2] = static_cast<unsigned char>(p);
        } else {
            rgba[0] = static_cast<unsigned char>(unpremultiply(p >> 16 & 0xff, a));
            rgba[1] = static_cast<unsigned char>(unpremultiply(p >> 8 & 0xff, a));
            rgba[2] = static_cast<unsigned char>(unpremultiply(p & 0xff, a));
        }
        rgba[3] = static_cast<unsigned char>(a);
    }
}

}  // namespace engine
