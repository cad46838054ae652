// Comparing a rendered framebuffer with a committed golden PNG within a per-channel
// tolerance. With BRIMBLE_UPDATE_GOLDENS=1 in the environment the golden is (re)written
// instead. On a mismatch the actual picture and a diff (differing pixels in magenta over
// a faded copy of the golden) are written to the failure folder for a look.
#pragma once

#include <string>

#include "engine/render/software/Framebuffer.h"

struct GoldenResult {
    bool ok = false;
    std::string message;
};

GoldenResult compareWithGolden(const engine::Framebuffer& actual, const std::string& name, int tolerance = 3);
