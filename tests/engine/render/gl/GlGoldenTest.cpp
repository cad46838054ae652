// The GL back end draws every golden scene of the software renderer (tests/engine/render/golden)
// and is compared with the committed picture, with its default programs and with the
// mediump ones forced.
//
// Tolerance (FrameDifference.h): every channel, premultiplied, within 8 levels on at least
// 99.5 % of the pixels off the edges, and within 24 on 99.5 % of the edge pixels. Off the
// edges the two renderers differ only by rounding (8-bit filter weights on the GPU against
// pixman's 7-bit ones, the tint before or after filtering, llvmpipe's 8-bit blending):
// measured under llvmpipe, at most 3 levels in every golden and every scene of the story,
// with either precision. On edges a turned quad's coverage is one distance term here and a
// sample grid in pixman: at most 11 levels apart (the turned hole punch), and 16 on a
// screen without alpha. 8 leaves a GPU room for its own filtering; a real fault (a picture
// a pixel off, a wrong blend factor, garbled texels) spoils whole shapes, far beyond 0.5 %
// of a 64 x 64 golden (20 pixels). Each case prints its figures.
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
#include "engine/render/gles/GlRenderer.h"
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

class GlGolden : public GlFixture, public ::testing::WithParamInterface<GoldenScene> {};
static_assert(GlFixture::kSide == kGoldenSide, "the goldens are drawn on the fixture's window");

// Both precisions: the mediump programs are the ones a GPU without fragment highp runs
// (llvmpipe then works in 16-bit floats), the default ones everywhere else.
TEST_P(GlGolden, MatchesTheSoftwareGolden) {
    const GoldenScene& golden = GetParam();
    Scene* scene = Scene::create();
    golden.build(scene);
    runScene(scene);
    DrawList list;
    Director::shared().buildDrawList(list);
    const auto expected = readPng(goldenPath(golden.name));
    ASSERT_TRUE(expected) << "no golden " << goldenPath(golden.name);

    GlRenderer::Options mediump;
    mediump.mediumPrecision = true;
    GlRenderer medium(mediump);
    for (GlRenderer* renderer : {renderer_.get(), &medium}) {
        const std::string precision = renderer == &medium ? "mediump" : "default";
        SCOPED_TRACE(precision);
        EXPECT_TRUE(renderer->render(list, kGoldenSide, kGoldenSide));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        const Image actual = renderer->readPixels(kGoldenSide, kGoldenSide);
        const FrameDifference difference = compareFrames(actual, *expected);
        std::printf("GL (%s) against golden %s: %s\n", precision.c_str(), golden.name.c_str(),
                    difference.summary().c_str());
        RecordProperty(precision + "_share_within_percent", std::to_string(difference.shareWithin() * 100.0));
        RecordProperty(precision + "_worst_channel_difference", difference.worst);
        if (!difference.acceptable())
            keepFailure(BRIMBLE_GL_FAILURES, golden.name + "." + precision, actual, *expected);
        EXPECT_TRUE(difference.acceptable())
            << golden.name << ": " << difference.summary() << "; see " << BRIMBLE_GL_FAILURES;
    }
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
