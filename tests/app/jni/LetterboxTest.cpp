// Where the frame lies on surfaces of other shapes, and the way back for touches.
#include "Letterbox.h"

#include <gtest/gtest.h>

namespace {

using engine::DrawCommand;
using engine::Size;
using engine::Vec2;

struct Fit {
    const char* name;
    int surfaceWidth, surfaceHeight;
    int x, y, width, height;
};

class LetterboxFit : public ::testing::TestWithParam<Fit> {};

TEST_P(LetterboxFit, TheFrameKeepsItsShapeCentredBetweenBars) {
    const Fit& fit = GetParam();
    const Letterbox box(Size(768, 1024), fit.surfaceWidth, fit.surfaceHeight);
    EXPECT_EQ(box.x(), fit.x);
    EXPECT_EQ(box.y(), fit.y);
    EXPECT_EQ(box.width(), fit.width);
    EXPECT_EQ(box.height(), fit.height);
    EXPECT_EQ(box.fillsSurface(),
              fit.x == 0 && fit.y == 0 && fit.width == fit.surfaceWidth && fit.height == fit.surfaceHeight);
    // The frame's corners come back from the rectangle's corners.
    const Vec2 topLeft = box.toFrame(Vec2(float(fit.x), float(fit.y)));
    const Vec2 bottomRight = box.toFrame(Vec2(float(fit.x + fit.width), float(fit.y + fit.height)));
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    EXPECT_NEAR(bottomRight.x, 768, 1e-3);
    EXPECT_NEAR(bottomRight.y, 1024, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, LetterboxFit,
                         ::testing::Values(Fit{"TheSameSize", 768, 1024, 0, 0, 768, 1024},
                                           Fit{"TheSameShapeLarger", 1536, 2048, 0, 0, 1536, 2048},
                                           Fit{"LandscapeIsPillarboxed", 1024, 768, 224, 0, 576, 768},
                                           Fit{"ATallerPhoneIsLetterboxed", 1080, 2400, 0, 480, 1080, 1440},
                                           Fit{"AnOddBarWidthLeavesTheExtraPixelRight", 1025, 768, 224, 0, 576, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, WithoutAFrameSizeTouchesPassUnchanged) {
    const Letterbox none;
    EXPECT_EQ(none.toFrame(Vec2(10, 20)).x, 10);
    EXPECT_EQ(none.toFrame(Vec2(10, 20)).y, 20);
}

TEST(Letterbox, TheDrawListIsPlacedOnTheSurfaceAndClippedToTheFrame) {
    const Letterbox box(Size(768, 1024), 1024, 768);
    engine::DrawList frame;
    DrawCommand quad;
    quad.toWorld = engine::AffineTransform::translation(100, 200);
    frame.add(quad);
    DrawCommand clip;
    clip.kind = DrawCommand::Kind::ClipPush;
    clip.clip = engine::Rect(0, 0, 384, 512);
    frame.add(clip);
    engine::DrawList surface;
    box.toSurface(frame, surface);

    const auto& commands = surface.commands();
    ASSERT_EQ(commands.size(), 4u);
    // First the frame's own rectangle (y up: the bar under it is 0 high here).
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::ClipPush);
    EXPECT_FLOAT_EQ(commands[0].clip.minX(), 224);
    EXPECT_FLOAT_EQ(commands[0].clip.maxX(), 800);
    EXPECT_FLOAT_EQ(commands[0].clip.maxY(), 768);
    // Frame point (10, 10) of the quad's node lands scaled by 0.75 beside the left bar.
    const Vec2 placed = commands[1].toWorld.apply(Vec2(10, 10));
    EXPECT_FLOAT_EQ(placed.x, 224 + 110 * 0.75f);
    EXPECT_FLOAT_EQ(placed.y, 210 * 0.75f);
    // A clip of the frame is placed the same way.
    EXPECT_FLOAT_EQ(commands[2].clip.minX(), 224);
    EXPECT_FLOAT_EQ(commands[2].clip.maxX(), 224 + 384 * 0.75f);
    EXPECT_FLOAT_EQ(commands[2].clip.maxY(), 512 * 0.75f);
    EXPECT_EQ(commands[3].kind, DrawCommand::Kind::ClipPop);
}

}  // namespace
