// How far two pictures of the same size are apart, channel by channel: the share of
// pixels whose every channel (alpha included) is within a tolerance, and the worst
// difference. The GL back end is held to kGlTolerance on kGlShareWithin of a frame's
// pixels: see GlGoldenTest.cpp for why these numbers.
#pragma once

#include <string>

#include "engine/services/ImageCodec.h"

constexpr int kGlTolerance = 3;
constexpr double kGlShareWithin = 0.995;

struct FrameDifference {
    int tolerance = kGlTolerance;
    long pixels = 0;
    long within = 0;  // pixels with every channel within the tolerance
    int worst = 0;    // the largest channel difference anywhere
    bool sameSize = false;

    double shareWithin() const { return pixels > 0 ? double(within) / double(pixels) : 0.0; }
    bool acceptable() const { return sameSize && pixels > 0 && shareWithin() >= kGlShareWithin; }
    // "99.93 % of 4096 pixels within 3 (3 over), worst 7"
    std::string summary() const;
};

FrameDifference compareFrames(const engine::Image& a, const engine::Image& b, int tolerance = kGlTolerance);
// A picture of where they differ (over the tolerance: magenta; elsewhere a faded `a`).
engine::Image differencePicture(const engine::Image& a, const engine::Image& b, int tolerance = kGlTolerance);
