// Small synthetic scenes (GoldenScenes.cpp, shared with the GL back end's tests) rendered
// and compared with committed golden pictures, each with a few exact pixel checks of what
// the scene is about (so a regenerated golden cannot hide a wrong picture).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "GoldenImage.h"
#include "GoldenScenes.h"
#include "engine/common/DrawList.h"
#include "engine/common/Texture.h"
#include "engine/render/software/Framebuffer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr int kSide = kGoldenSide;
using golden::kBlue;
using golden::kGreen;
using golden::kRed;
using golden::kYellow;
using golden::plain;

bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

class Golden : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setFrameSize(kSide, kSide);
        scene_ = Scene::create();
    }
    void TearDown() override {
        renderer_.reset();
        EngineFixture::TearDown();
    }

    // Builds the scene of the golden named after the running test; returns the node the
    // scene is about.
    Node* buildScene() {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const GoldenScene* golden = findGoldenScene(name);
        if (!golden) {
            ADD_FAILURE() << "no golden scene " << name;
            return nullptr;
        }
        return golden->build(scene_);
    }
    Framebuffer render() {
        runScene(scene_);
        DrawList list;
        Director::shared().buildDrawList(list);
        Framebuffer fb(kSide, kSide);
        renderer_->render(list, fb);
        return fb;
    }
    // The framebuffer pixel under a window point (engine space, y up).
    static Color4B at(const Framebuffer& fb, Vec2 window) { return fb.pixel(int(window.x), kSide - 1 - int(window.y)); }
    void expectGolden(const Framebuffer& fb) {
        const GoldenResult result =
            compareWithGolden(fb, ::testing::UnitTest::GetInstance()->current_test_info()->name());
        EXPECT_TRUE(result.ok) << result.message;
    }

    Scene* scene_ = nullptr;
    std::unique_ptr<SoftwareRenderer> renderer_ = std::make_unique<SoftwareRenderer>();
};

// A 24 x 16 picture anchored at its lower-left corner at (20, 36), a quarter turn.
TEST_F(Golden, RotationAboutAnchor) {
    const Node* sprite = buildScene();
    ASSERT_NE(sprite, nullptr);
    const Framebuffer fb = render();
    // Clockwise by a quarter turn about the lower-left corner: the picture hangs below
    // the anchor, its bottom edge (blue, yellow) along the anchor's column.
    EXPECT_TRUE(near(at(fb, sprite->convertToWorldSpace(Vec2(3, 3))), kBlue));
    EXPECT_TRUE(near(at(fb, sprite->convertToWorldSpace(Vec2(20, 3))), kYellow));
    EXPECT_TRUE(near(at(fb, sprite->convertToWorldSpace(Vec2(3, 13))), kRed));
    EXPECT_TRUE(near(at(fb, sprite->convertToWorldSpace(Vec2(20, 13))), kGreen));
    EXPECT_TRUE(near(at(fb, Vec2(21, 37)), Color4B(0, 0, 0, 255)));  // above the anchor: nothing
    EXPECT_TRUE(near(at(fb, Vec2(30, 20)), kGreen));                 // node (16, 10)
    expectGolden(fb);
}

// A 32 x 20 picture in the middle, turned by 30 degrees.
TEST_F(Golden, RotationByAnOddAngleIsFiltered) {
    const Node* sprite = buildScene();
    ASSERT_NE(sprite, nullptr);
    const Framebuffer fb = render();
    EXPECT_TRUE(near(at(fb, sprite->convertToWorldSpace(Vec2(4, 4))), kBlue));
    EXPECT_TRUE(near(at(fb, sprite->convertToWorldSpace(Vec2(28, 16))), kGreen));
    expectGolden(fb);
}

// An 8 x 8 picture scaled 1.5 x 0.5 inside a parent at (8, 8) scaled by 2.
TEST_F(Golden, NestedScale) {
    buildScene();
    const Framebuffer fb = render();
    // 8 x 8 texels become 24 x 8 pixels from (8, 8).
    EXPECT_TRUE(near(at(fb, Vec2(9, 9)), kBlue));
    EXPECT_TRUE(near(at(fb, Vec2(30, 9)), kYellow));
    EXPECT_TRUE(near(at(fb, Vec2(9, 14)), kRed));
    EXPECT_TRUE(near(at(fb, Vec2(30, 14)), kGreen));
    EXPECT_TRUE(near(at(fb, Vec2(33, 9)), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(near(at(fb, Vec2(9, 17)), Color4B(0, 0, 0, 255)));
    expectGolden(fb);
}

// On white: a blue square at half opacity at (16, 32), a white one tinted orange at (48, 32).
TEST_F(Golden, OpacityAndTint) {
    buildScene();
    const Framebuffer fb = render();
    EXPECT_TRUE(near(at(fb, Vec2(16, 32)), Color4B(127, 127, 255, 255)));
    EXPECT_TRUE(near(at(fb, Vec2(48, 32)), Color4B(255, 128, 0, 255)));
    expectGolden(fb);
}

// Scaled or turned opaque pictures are filtered; the picture must still cover whatever
// lies below it, tinted or not (a white ground shows any alpha lost on the way).
TEST_F(Golden, FilteredOpaquePicturesCoverTheGround) {
    struct Case {
        float scale, rotation;
        Color3B tint;
        Color4B expected;
    };
    const Case cases[] = {
        {1.5f, 0, Color3B(255, 255, 255), kBlue},
        {0.75f, 0, Color3B(255, 255, 255), kBlue},
        {1, 30, Color3B(255, 255, 255), kBlue},
        {1.5f, 0, Color3B(128, 128, 128), Color4B(0, 0, 128, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " rotation " << c.rotation);
        scene_ = Scene::create();
        scene_->addChild(ColorLayer::create(Color4B(255, 255, 255, 255), kSide, kSide));
        Sprite* sprite = Sprite::createWithTexture(plain(24, 24, kBlue));
        sprite->setPosition(32, 32);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        sprite->setColor(c.tint);
        scene_->addChild(sprite);
        const Framebuffer fb = render();
        EXPECT_TRUE(near(at(fb, Vec2(32, 32)), c.expected, 1));
        EXPECT_TRUE(near(at(fb, Vec2(32 + 8 * c.scale, 32 - 8 * c.scale)), c.expected, 1));
        EXPECT_TRUE(near(at(fb, Vec2(2, 2)), Color4B(255, 255, 255, 255), 0));
    }
}

// A blue 40 x 40 layer from (4, 4) under a half-red 40 x 20 one from (20, 30).
TEST_F(Golden, ColorLayers) {
    buildScene();
    const Framebuffer fb = render();
    EXPECT_TRUE(near(at(fb, Vec2(10, 10)), kBlue));
    EXPECT_TRUE(near(at(fb, Vec2(30, 40)), Color4B(128, 0, 127, 255)));  // half red over blue
    EXPECT_TRUE(near(at(fb, Vec2(50, 40)), Color4B(128, 0, 0, 255)));    // half red over black
    EXPECT_TRUE(near(at(fb, Vec2(2, 2)), Color4B(0, 0, 0, 255)));
    // Edges on whole pixels are exact: the last column of the back layer is x 43.
    EXPECT_TRUE(near(at(fb, Vec2(43, 10)), kBlue, 0));
    EXPECT_TRUE(near(at(fb, Vec2(44, 10)), Color4B(0, 0, 0, 255), 0));
    expectGolden(fb);
}

// A green 50 x 10 bar from (7, 27) filling from the left, at 37 %.
TEST_F(Golden, BarAt37Percent) {
    buildScene();
    const Framebuffer fb = render();
    // 37 % of 50 pixels is 18.5: columns 7 .. 25 show (the clip rounds to whole pixels).
    EXPECT_TRUE(near(at(fb, Vec2(7, 30)), kGreen));
    EXPECT_TRUE(near(at(fb, Vec2(24, 30)), kGreen));
    EXPECT_TRUE(near(at(fb, Vec2(27, 30)), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(near(at(fb, Vec2(50, 30)), Color4B(0, 0, 0, 255)));
    expectGolden(fb);
}

// On green, a red 48 x 48 render texture into which a blue frame with a transparent
// middle was drawn replacing what lay below it: the room behind shows through where the
// screen picture is transparent.
TEST_F(Golden, HolePunchIntoRenderTexture) {
    buildScene();
    const Framebuffer fb = render();
    EXPECT_TRUE(near(at(fb, Vec2(32, 32)), kGreen));  // the hole
    EXPECT_TRUE(near(at(fb, Vec2(22, 32)), kBlue));   // the screen's frame
    EXPECT_TRUE(near(at(fb, Vec2(12, 32)), kRed));    // the render texture's own colour
    EXPECT_TRUE(near(at(fb, Vec2(4, 32)), kGreen));   // outside the render texture
    expectGolden(fb);
}

// A 32 x 24 view at (16, 20) over 64 x 64 quadrants, scrolled by (-16, -16).
TEST_F(Golden, ScrollViewClipsItsContainer) {
    buildScene();
    const Framebuffer fb = render();
    // The view shows content (16..48, 16..40): all four quadrants meet at (32, 32).
    EXPECT_TRUE(near(at(fb, Vec2(17, 21)), kBlue));
    EXPECT_TRUE(near(at(fb, Vec2(46, 21)), kYellow));
    EXPECT_TRUE(near(at(fb, Vec2(17, 42)), kRed));
    EXPECT_TRUE(near(at(fb, Vec2(46, 42)), kGreen));
    for (const Vec2 outside : {Vec2(15, 30), Vec2(48, 30), Vec2(30, 19), Vec2(30, 44)})
        EXPECT_TRUE(near(at(fb, outside), Color4B(0, 0, 0, 255))) << outside.x << "," << outside.y;
    expectGolden(fb);
}

// "Hi!" in yellow in the middle.
TEST_F(Golden, LabelIsDrawnInItsColour) {
    const Node* label = buildScene();
    ASSERT_NE(label, nullptr);
    const Framebuffer fb = render();
    int lit = 0, outside = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Color4B p = fb.pixel(x, y);
            const Vec2 world(float(x) + 0.5f, float(kSide - y) - 0.5f);
            const bool inBox = label->boundingBox().containsPoint(world);
            if (p.r > 200 && p.g > 200 && p.b < 50) (inBox ? lit : outside)++;
            EXPECT_EQ(p.b, 0);  // only yellow, never white
        }
    EXPECT_GT(lit, 40);
    EXPECT_EQ(outside, 0);
    expectGolden(fb);
}

TEST_F(Golden, LabelPictureIsRemadeWhenTheTextChanges) {
    Label* label = Label::create("i", "", 24);
    label->setPosition(32, 32);
    scene_->addChild(label);
    auto litPixels = [&] {
        const Framebuffer fb = render();
        int lit = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) lit += fb.pixel(x, y).r > 128;
        return lit;
    };
    const int narrow = litPixels();
    label->setString("WWW");
    const int wide = litPixels();
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow * 3);
}

}  // namespace

namespace {

// On green, a red render texture over the window with a transparent 16 x 16 square,
// turned by 45 degrees, punched into its middle.
TEST_F(Golden, RotatedHolePunchTouchesOnlyTheQuad) {
    buildScene();
    const Framebuffer fb = render();
    EXPECT_TRUE(near(at(fb, Vec2(32, 32)), kGreen));
    // The corners of the quad's box lie outside the turned square: still red.
    EXPECT_TRUE(near(at(fb, Vec2(24, 24)), kRed));
    EXPECT_TRUE(near(at(fb, Vec2(39, 39)), kRed));
    EXPECT_TRUE(near(at(fb, Vec2(32, 41)), kGreen));  // a tip of the turned square
    expectGolden(fb);
}

TEST_F(Golden, FramebufferWritesAPngThatReadsBack) {
    scene_->addChild(ColorLayer::create(Color4B(10, 20, 30, 255), 32, 64));
    const Framebuffer fb = render();
    TempDir dir;
    const std::string path = dir.file("frame.png");
    ASSERT_TRUE(fb.writePng(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto image = decodeImage(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, kSide);
    EXPECT_EQ(image->height, kSide);
    EXPECT_EQ(image->pixels[0], 10);
    EXPECT_EQ(image->pixels[2], 30);
    EXPECT_EQ(image->pixels[3], 255);
    EXPECT_EQ(image->pixels[(kSide - 1) * 4], 0);  // right of the layer: the clear colour
}

}  // namespace
