/*
 * Sorts every pixel into edge or non-edge by the reference alone, then holds its worst channel
 * difference to that group's limit. compareFrames tallies both groups for summary and the header's
 * verdicts, while differencePicture repeats the same sorting and limits to paint the pixels that
 * fail, which keepFailure stores beside both frames.
 */
#include "FrameDifference.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using engine::Image;

namespace {

// Compared premultiplied, as both renderers compute and a screen shows them: the images'
// straight colour of a nearly transparent pixel is its few premultiplied levels blown up.
int pixelWorst(const Image& a, const Image& b, std::size_t i, std::size_t j) {
    const int alphaA = a.pixels[i + 3], alphaB = b.pixels[j + 3];
    int worst = std::abs(alphaA - alphaB);
    // Adding 127 rounds to nearest: 255 against 0 at alpha 2 on both sides gives 637 / 255 = 2
    // against 0, a difference of 2 levels rather than 255.
    for (int c = 0; c < 3; ++c)
        worst =
            std::max(worst, std::abs((a.pixels[i + c] * alphaA + 127) / 255 - (b.pixels[j + c] * alphaB + 127) / 255));
    return worst;
}

// Two empty images count as a mismatch, so a frame that could not be read cannot pass. Equal
// buffer lengths let one index serve both images.
bool sameSize(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size() && !a.empty();
}

bool onEdge(const Image& reference, int x, int y) {
    const std::size_t at = (std::size_t(y) * std::size_t(reference.width) + std::size_t(x)) * 4;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            // Neighbours outside the picture are skipped, so a corner pixel is judged by three.
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= reference.width || ny >= reference.height) continue;
            const std::size_t other = (std::size_t(ny) * std::size_t(reference.width) + std::size_t(nx)) * 4;
            // A step of exactly kEdgeStep is not yet an edge; a larger one marks the pixels on
            // both its sides.
            if (pixelWorst(reference, reference, at, other) > kEdgeStep) return true;
        }
    return false;
}

}  // namespace

std::string FrameDifference::summary() const {
    if (!sameSize) return "the sizes differ";
    char text[192];
    std::snprintf(text, sizeof text,
                  "%.2f %% of %ld pixels within %d (%ld over, worst %d); edges %.1f %% of %ld within %d (worst %d)",
                  shareWithin() * 100.0, pixels, tolerance, pixels - within, worst, edgeShareWithin() * 100.0,
                  edgePixels, std::max(tolerance, kGlEdgeTolerance), edgeWorst);
    return text;
}

FrameDifference compareFrames(const Image& actual, const Image& reference, int tolerance) {
    FrameDifference d;
    d.tolerance = tolerance;
    d.sameSize = sameSize(actual, reference);
    // The counts stay 0 here, which makes both shares read 1.0; only sameSize keeps acceptable()
    // false.
    if (!d.sameSize) return d;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(reference.width) + std::size_t(x)) * 4;
            const int worst = pixelWorst(actual, reference, i, i);
            if (onEdge(reference, x, y)) {
                d.edgeWorst = std::max(d.edgeWorst, worst);
                ++d.edgePixels;
                // A tolerance of 0 still allows 24 levels here, so an exact comparison has to use
                // allWithin(), which holds edgeWorst to the tolerance itself.
                if (worst <= std::max(tolerance, kGlEdgeTolerance)) ++d.edgeWithin;
            } else {
                d.worst = std::max(d.worst, worst);
                ++d.pixels;
                if (worst <= tolerance) ++d.within;
            }
        }
    return d;
}

Image differencePicture(const Image& actual, const Image& reference, int tolerance) {
    Image out = actual;
    if (!sameSize(actual, reference)) return out;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(reference.width) + std::size_t(x)) * 4;
            unsigned char* p = &out.pixels[i];
            const bool edge = onEdge(reference, x, y);
            if (pixelWorst(actual, reference, i, i) > (edge ? std::max(tolerance, kGlEdgeTolerance) : tolerance)) {
                p[0] = 255, p[1] = edge ? 255 : 0, p[2] = edge ? 0 : 255;
            } else {
                for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(p[c] / 4);
            }
            // Made opaque so that the marks show even where the frame was transparent.
            p[3] = 255;
        }
    return out;
}

void keepFailure(const std::string& folder, const std::string& name, const Image& actual, const Image& reference) {
    std::error_code ec;
    // The error code keeps a failed directory creation from throwing out of the test.
    std::filesystem::create_directories(folder, ec);
    writePng(actual, folder + "/" + name + ".gl.png", true);
    writePng(reference, folder + "/" + name + ".software.png", true);
    writePng(differencePicture(actual, reference), folder + "/" + name + ".diff.png", true);
}
