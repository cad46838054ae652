/*
 * Checks a rendered picture against a stored PNG, or rewrites that PNG when the environment asks
 * for it. A comparison reads and decodes the golden, insists on equal sizes, then goes through the
 * pixels once, counting differences and painting a diff image on the way. Pictures for inspection
 * are written only on a mismatch, and the returned message says where the diff is or why there was
 * no comparison.
 */
#include "GoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ImageCodec.h"

using namespace engine;

namespace {

// Only the exact value "1" switches to writing; an unset variable or another value compares.
bool updating() {
    const char* flag = std::getenv("BRIMBLE_UPDATE_GOLDENS");
    return flag && std::string(flag) == "1";
}

std::string goldenPath(const std::string& name) { return std::string(BRIMBLE_GOLDEN_DIR) + "/" + name + ".png"; }

// Makes the folder on the way. An error there is dropped instead of thrown, so the caller still
// reports the mismatch itself.
std::string failurePath(const std::string& name, const char* suffix) {
    std::error_code ec;
    std::filesystem::create_directories(BRIMBLE_GOLDEN_FAILURES, ec);
    return std::string(BRIMBLE_GOLDEN_FAILURES) + "/" + name + suffix;
}

std::optional<std::vector<unsigned char>> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

GoldenResult compareWithGolden(const Framebuffer& actual, const std::string& name, int tolerance) {
    const Image picture = actual.toImage();
    if (updating()) {
        if (!writePng(picture, goldenPath(name), true)) return {false, "cannot write " + goldenPath(name)};
        return {true, "golden written"};
    }
    const auto bytes = readBytes(goldenPath(name));
    // An unreadable file and one that does not decode end the same way, as a missing golden.
    const auto golden = bytes ? decodeImage(*bytes) : std::nullopt;
    if (!golden) return {false, "no golden " + goldenPath(name) + " (run scripts/goldens)"};
    if (golden->width != picture.width || golden->height != picture.height) {
        writePng(picture, failurePath(name, ".actual.png"), true);
        return {false, name + ": size differs from the golden"};
    }
    Image diff = *golden;
    int differing = 0, worst = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        int pixelWorst = 0;
        for (int c = 0; c < 4; ++c)
            pixelWorst = std::max(pixelWorst, std::abs(int(picture.pixels[i + c]) - int(golden->pixels[i + c])));
        // Taken before the tolerance test, so it covers small differences too.
        worst = std::max(worst, pixelWorst);
        unsigned char* d = &diff.pixels[i];
        if (pixelWorst > tolerance) {
            ++differing;
            d[0] = 255, d[1] = 0, d[2] = 255, d[3] = 255;
        } else {
            // A matching pixel is dimmed to a quarter, for example green 255 to 63, so that the
            // magenta stands out.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<unsigned char>(d[c] / 4);
            d[3] = 255;
        }
    }
    if (differing == 0) return {true, ""};
    writePng(picture, failurePath(name, ".actual.png"), true);
    writePng(diff, failurePath(name, ".diff.png"), true);
    return {false, name + ": " + std::to_string(differing) + " pixels differ (worst channel difference " +
                       std::to_string(worst) + "); see " + failurePath(name, ".diff.png")};
}
