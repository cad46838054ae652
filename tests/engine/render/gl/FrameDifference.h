// How far a GL frame is from the software renderer's frame of the same draw list, channel
// by channel (alpha included, colour premultiplied), with the pixels on edges counted apart.
//
// The tolerance a GPU can meet: every channel within kGlTolerance (8 levels) on at least
// kGlShareWithin (99.5 %) of the pixels off the edges, and within kGlEdgeTolerance (24
// levels) on as large a share of the edge pixels. An edge pixel is one whose software colour differs from one
// of its eight neighbours by more than kEdgeStep in some channel: there the two renderers
// legitimately disagree (a GPU rasterises a quad's edge at pixel centres or weighs it by one
// distance term where pixman counts a sample grid; texture filtering rounds its weights to
// 8 bits, pixman to 7), so a sharp step may move by part of a level or a pixel. Off the
// edges the pictures are smooth and the GPU's rounding stays well inside 8 levels; a real
// fault (a shifted picture, a wrong blend, garbled texels) spoils whole shapes and their
// edges together. GlGoldenTest.cpp has the measured figures.
#pragma once

#include <string>

#include "engine/services/ImageCodec.h"

constexpr int kGlTolerance = 8;
constexpr double kGlShareWithin = 0.995;
constexpr int kGlEdgeTolerance = 24;
constexpr int kEdgeStep = 32;

struct FrameDifference {
    int tolerance = kGlTolerance;
    long pixels = 0;  // off the edges
    long within = 0;  // of those, pixels with every channel within the tolerance
    long edgePixels = 0;
    long edgeWithin = 0;  // edge pixels within kGlEdgeTolerance
    int worst = 0;        // the largest channel difference off the edges
    int edgeWorst = 0;
    bool sameSize = false;

    double shareWithin() const { return pixels > 0 ? double(within) / double(pixels) : 1.0; }
    double edgeShareWithin() const { return edgePixels > 0 ? double(edgeWithin) / double(edgePixels) : 1.0; }
    bool acceptable() const {
        return sameSize && pixels + edgePixels > 0 && shareWithin() >= kGlShareWithin &&
               edgeShareWithin() >= kGlShareWithin;
    }
    // Every pixel within the tolerance, edges or not.
    bool allWithin() const { return sameSize && within == pixels && edgeWorst <= tolerance; }
    // "99.93 % of 3900 pixels within 8 (3 over, worst 9); edges 100.0 % of 196 within 24 (worst 11)"
    std::string summary() const;
};

// `reference` is the software frame: its steps decide which pixels are edges.
FrameDifference compareFrames(const engine::Image& actual, const engine::Image& reference, int tolerance = kGlTolerance);
// A picture of where they differ (over the tolerance: magenta off the edges, yellow on
// them; elsewhere a faded `actual`).
engine::Image differencePicture(const engine::Image& actual, const engine::Image& reference,
                                int tolerance = kGlTolerance);
// Writes <folder>/<name>.gl.png, <name>.software.png and <name>.diff.png, for a frame that did not match.
void keepFailure(const std::string& folder, const std::string& name, const engine::Image& actual,
                 const engine::Image& reference);
