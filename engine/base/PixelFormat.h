// The one pixel format that pictures and framebuffers are kept in, and the conversions to
// and from the straight RGBA bytes that decoders, PNG files and tests use.
//
// A pixel is one 32-bit word 0xAARRGGBB in the machine's byte order (pixman's a8r8g8b8,
// SDL's ARGB8888), its colour premultiplied by its alpha. Rows run from the top, with no
// padding. Keeping everything in pixman's native order lets it take its fast paths
// (plain copies, rotated bilinear sampling); only PNG output and pixel readers convert.
// Plain functions without state, safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {

// The premultiplied word of a straight colour.
std::uint32_t premultipliedPixel(Color4B straight);
// The straight colour of a premultiplied word.
Color4B straightColor(std::uint32_t pixel);

// `count` straight RGBA pixels (4 bytes each) into premultiplied words; true when every
// one of them is opaque.
bool premultiplyRgba(const unsigned char* rgba, std::uint32_t* out, std::size_t count);
// `count` premultiplied words into straight RGBA bytes.
void straightenPixels(const std::uint32_t* pixels, unsigned char* rgba, std::size_t count);

}  // namespace engine
