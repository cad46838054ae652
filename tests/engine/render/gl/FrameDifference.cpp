#include "FrameDifference.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using engine::Image;

namespace {

int pixelWorst(const Image& a, const Image& b, std::size_t i) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
    return worst;
}

}  // namespace

std::string FrameDifference::summary() const {
    if (!sameSize) return "the sizes differ";
    char text[128];
    std::snprintf(text, sizeof text, "%.2f %% of %ld pixels within %d (%ld over), worst %d", shareWithin() * 100.0,
                  pixels, tolerance, pixels - within, worst);
    return text;
}

FrameDifference compareFrames(const Image& a, const Image& b, int tolerance) {
    FrameDifference d;
    d.tolerance = tolerance;
    d.sameSize = a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size() && !a.empty();
    if (!d.sameSize) return d;
    for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
        const int worst = pixelWorst(a, b, i);
        d.worst = std::max(d.worst, worst);
        ++d.pixels;
        if (worst <= tolerance) ++d.within;
    }
    return d;
}

Image differencePicture(const Image& a, const Image& b, int tolerance) {
    Image out = a;
    if (a.pixels.size() != b.pixels.size()) return out;
    for (std::size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
        unsigned char* p = &out.pixels[i];
        if (pixelWorst(a, b, i) > tolerance) {
            p[0] = 255, p[1] = 0, p[2] = 255;
        } else {
            for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(p[c] / 4);
        }
        p[3] = 255;
    }
    return out;
}
