// Bar progress bars: clamping, the shown part of the picture and its clipped drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/common/DrawList.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/ProgressBar.h"
#include "support/EngineFixture.h"

using namespace engine;

using ProgressBarTest = EngineFixture;

namespace {
// The layer is the bar's picture, so w and h are the size shown at 100 percent.
ProgressBar* barOf(float w, float h) { return ProgressBar::create(ColorLayer::create(Color4B(0, 255, 0, 255), w, h)); }
}  // namespace

TEST_F(ProgressBarTest, PercentageIsClampedToZeroToHundred) {
    ProgressBar* bar = barOf(10, 10);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    // Pairs of value set and value expected. NaN compares false with every bound, so a plain
    // comparison could let it through; it has to become 0. It follows 100 on the same bar, which
    // shows that it resets the value and does not leave the old one.
    const float cases[][2] = {{150, 100}, {-5, 0}, {42.5f, 42.5f}, {100, 100}, {NAN, 0}};
    for (const auto& c : cases) {
        bar->setPercentage(c[0]);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c[1]) << c[0];
    }
    EXPECT_EQ(ProgressBar::create(nullptr), nullptr);
}

TEST_F(ProgressBarTest, VisibleRectFollowsMidpointRateAndDirection) {
    struct Case {
        const char* name;
        // The midpoint is the fraction of the picture the shown part grows from. The rate says how
        // far each axis follows the percentage: an axis with rate 0 is shown at full length.
        Vec2 midpoint, rate;
        bool reverse;
        float percent;
        Rect shown;  // of a 200 x 100 picture
    };
    // From the centre, 50 percent of 200 is 100 wide, starting at 0.5 * (200 - 100) = 50.
    // Reversing grows from the opposite end: 25 percent is 50 wide and starts at 200 - 50 = 150,
    // and 40 percent top down starts at 100 - 40 = 60.
    const Case cases[] = {
        {"left to right (heartbeat)", {0, 1}, {1, 0}, false, 25, {0, 0, 50, 100}},
        {"bottom up (push bar)", {0, 0}, {0, 1}, false, 25, {0, 0, 200, 25}},
        {"bottom up, full", {0, 0}, {0, 1}, false, 100, {0, 0, 200, 100}},
        {"bottom up, empty", {0, 0}, {0, 1}, false, 0, {0, 0, 200, 0}},
        {"from the centre", {0.5f, 0.5f}, {1, 0}, false, 50, {50, 0, 100, 100}},
        {"right to left", {0, 1}, {1, 0}, true, 25, {150, 0, 50, 100}},
        {"top down", {0, 0}, {0, 1}, true, 40, {0, 60, 200, 40}},
        {"both axes", {0, 0}, {1, 1}, false, 50, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        // A new bar for each row, so no setting carries over from the row before.
        ProgressBar* bar = barOf(200, 100);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setReverseDirection(c.reverse);
        bar->setPercentage(c.percent);
        const Rect r = bar->visibleRect();
        EXPECT_NEAR(r.origin.x, c.shown.origin.x, 1e-3) << c.name;
        EXPECT_NEAR(r.origin.y, c.shown.origin.y, 1e-3) << c.name;
        EXPECT_NEAR(r.size.width, c.shown.size.width, 1e-3) << c.name;
        EXPECT_NEAR(r.size.height, c.shown.size.height, 1e-3) << c.name;
    }
}

TEST_F(ProgressBarTest, DrawsThePictureClippedToTheShownPart) {
    ProgressBar* bar = barOf(200, 100);
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(0, 1));
    bar->setPosition(300, 400);  // centred: lower-left at (200, 350)
    bar->setPercentage(30);
    DrawList list;
    bar->visit(list, AffineTransform(), 1.0f);
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].kind, DrawCommand::Kind::ClipPush);
    // 30 percent of the height of 100, from the bar's lower edge, in the space of the transform
    // passed to visit().
    EXPECT_EQ(list.commands()[0].clip, Rect(200, 350, 200, 30));
    EXPECT_EQ(list.commands()[1].kind, DrawCommand::Kind::Solid);
    EXPECT_EQ(list.commands()[1].node, bar->getPicture());
    // The picture keeps its full size; the clip alone hides the rest.
    EXPECT_EQ(list.commands()[1].size, Size(200, 100));
    EXPECT_EQ(list.commands()[2].kind, DrawCommand::Kind::ClipPop);

    bar->setPercentage(0);
    list.clear();
    bar->visit(list, AffineTransform(), 1.0f);
    // An empty bar adds nothing at all, not even a clip pair.
    EXPECT_TRUE(list.commands().empty());
}

TEST_F(ProgressBarTest, ColourLayerFillFadesWithoutFadingItsChildren) {
    ColorLayer* panel = ColorLayer::create(Color4B(0, 0, 0, 0), 100, 50);
    EXPECT_EQ(panel->getContentSize(), Size(100, 50));
    ProgressBar* bar = barOf(20, 20);
    bar->setPercentage(100);
    panel->addChild(bar);
    DrawList list;
    panel->visit(list, AffineTransform(), 1.0f);
    // The panel's fill comes first, then the bar's clip push, picture and clip pop, so index 2 is
    // the picture. It keeps alpha 255 although the panel's own colour has alpha 0.
    ASSERT_EQ(list.commands().size(), 4u);
    EXPECT_EQ(list.commands()[0].color, Color4B(0, 0, 0, 0));
    EXPECT_EQ(list.commands()[2].color, Color4B(0, 255, 0, 255));
    // A full-window flash of the camera.
    ColorLayer* flash = ColorLayer::create(Color4B(255, 255, 255, 255));
    // Created without a size, the layer takes the window's.
    EXPECT_EQ(flash->getContentSize(), Size(768, 1024));
    EXPECT_EQ(flash->getColor4B(), Color4B(255, 255, 255, 255));
}
