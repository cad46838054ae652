// The GL back end draws every golden scene of the software renderer (tests/engine/render/golden)
// and is compared with the committed picture.
//
// Tolerance: every channel (alpha too) within 3 levels on at least 99.5 % of the pixels.
// The back end samples the same texel positions with the same rules as pixman (pixel
// centres, nearest or bilinear with 7-bit weights, transparent outside the drawn texels,
// the same boxes and clips), so ordinary pixels differ only by rounding: the tint applied
// before or after filtering, float against integer interpolation, llvmpipe's 8-bit
// blending. That stays within 3. Beyond it lie edge pixels whose coverage is counted on
// a sample grid a little unlike pixman's rasteriser (turned fills, a turned hole punch)
// or whose bilinear weight falls on the other side of a 1/128 step: measured, none in the
// goldens and about a hundred of the 786 432 pixels of the story's busiest frame (the
// clinic, worst 5). 0.5 % leaves room for that and still fails any real fault, which
// spoils whole shapes: 0.5 % of a 64 x 64 golden is 20 pixels. Each case prints its
// figures (share within, pixels over, worst channel difference).
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FrameDifference.h"
#include "GlFixture.h"
#include "GoldenScenes.h"
#include "engine/render/GlRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/ImageCodec.h"

using namespace engine;

namespace {

std::optional<Image> readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeImage(bytes);
}

std::string goldenPath(const std::string& name) { return std::string(BRIMBLE_GOLDEN_DIR) + "/" + name + ".png"; }

void keepFailure(const std::string& name, const Image& actual, const Image& expected) {
    std::error_code ec;
    std::filesystem::create_directories(BRIMBLE_GL_FAILURES, ec);
    const std::string base = std::string(BRIMBLE_GL_FAILURES) + "/" + name;
    writePng(actual, base + ".gl.png", true);
    writePng(differencePicture(actual, expected), base + ".diff.png", true);
}

class GlGolden : public GlFixture, public ::testing::WithParamInterface<GoldenScene> {};
static_assert(GlFixture::kSide == kGoldenSide, "the goldens are drawn on the fixture's window");

TEST_P(GlGolden, MatchesTheSoftwareGolden) {
    const GoldenScene& golden = GetParam();
    Scene* scene = Scene::create();
    golden.build(scene);
    runScene(scene);
    DrawList list;
    Director::shared().buildDrawList(list);
    renderer_->render(list, kGoldenSide, kGoldenSide);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const Image actual = renderer_->readPixels(kGoldenSide, kGoldenSide);

    const auto expected = readPng(goldenPath(golden.name));
    ASSERT_TRUE(expected) << "no golden " << goldenPath(golden.name);
    const FrameDifference difference = compareFrames(actual, *expected);
    std::printf("GL against golden %s: %s\n", golden.name.c_str(), difference.summary().c_str());
    RecordProperty("share_within_percent", std::to_string(difference.shareWithin() * 100.0));
    RecordProperty("worst_channel_difference", difference.worst);
    if (!difference.acceptable()) keepFailure(golden.name, actual, *expected);
    EXPECT_TRUE(difference.acceptable()) << golden.name << ": " << difference.summary() << "; see "
                                         << BRIMBLE_GL_FAILURES;
}

INSTANTIATE_TEST_SUITE_P(EveryGolden, GlGolden, ::testing::ValuesIn(goldenScenes()),
                         [](const ::testing::TestParamInfo<GoldenScene>& info) { return info.param.name; });

TEST(GlGoldenScenes, EveryGoldenPictureHasItsScene) {
    std::set<std::string> known;
    for (const GoldenScene& scene : goldenScenes()) known.insert(scene.name);
    int goldens = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BRIMBLE_GOLDEN_DIR)) {
        if (entry.path().extension() != ".png") continue;
        ++goldens;
        EXPECT_TRUE(known.count(entry.path().stem().string()))
            << entry.path().filename() << " has no scene in tests/engine/render/GoldenScenes.cpp";
    }
    EXPECT_GT(goldens, 0);
}

}  // namespace
