// A picture in memory: rows from top to bottom, 4 bytes a pixel (R, G, B, A), alpha not
// premultiplied; and the limits on how large a picture may be, which every decoder and
// every allocation of pixels checks first. A plain value: copies copy the pixels.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

constexpr int kMaxImageSide = 8192;
constexpr std::size_t kMaxDecodedBytes = 64u * 1024u * 1024u;

// True when a width x height RGBA picture is within the limits.
bool imageSizeAllowed(long long width, long long height);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // A width x height picture filled with one colour; empty over the limits.
    static Image filled(int width, int height, unsigned char r, unsigned char g, unsigned char b, unsigned char a);
};

}  // namespace engine
