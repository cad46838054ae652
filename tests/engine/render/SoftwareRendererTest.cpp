// The software renderer on draw lists made by hand, where a scene cannot reach: source
// rectangles away from the picture's corner, mirrored exact placements, frames whose
// first picture may or may not spare the clear, and the byte budget of its cache; and a
// render target drawn into again and again (the clinic's window), which the renderer
// brings up to date by drawing only what changed; quads and fills placed far outside the
// frame or at no number at all; frames drawn by their changes against full redraws, and
// changes that land on the same pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/common/DrawList.h"
#include "engine/common/Texture.h"
#include "engine/render/software/Framebuffer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 32, kHeight = 16;
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// A row of columns, one colour each.
Texture* columns(const std::vector<Color4B>& colors, int height) {
    Image image = Image::filled(int(colors.size()), height, 0, 0, 0, 0);
    for (int y = 0; y < height; ++y)
        for (std::size_t x = 0; x < colors.size(); ++x) {
            unsigned char* p = &image.pixels[(std::size_t(y) * colors.size() + x) * 4];
            p[0] = colors[x].r, p[1] = colors[x].g, p[2] = colors[x].b, p[3] = colors[x].a;
        }
    return Texture::createWithImage(std::move(image));
}

// The texels `source` of `texture` on a quad of `size` points whose lower-left corner is
// at `at` in the window (y up).
DrawCommand quad(const Texture* texture, Rect source, Vec2 at, Size size) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.texture = texture;
    c.source = source;
    c.size = size;
    c.toWorld = AffineTransform::translation(at.x, at.y);
    return c;
}

// Drawing inside the window rectangle `r` until the matching pop.
DrawCommand clipPush(Rect r) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipPush;
    c.clip = r;
    return c;
}

DrawCommand clipPop() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipPop;
    return c;
}

bool same(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class Renderer : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setFrameSize(kWidth, kHeight);
    }
    Framebuffer frame_{kWidth, kHeight};
    SoftwareRenderer renderer_;
};

TEST_F(Renderer, SourceRectangleAwayFromTheCornerDrawsItsOwnTexels) {
    Texture* strip = columns({kRed, kGreen, kBlue, kWhite}, 4);
    DrawList list;
    // Texel column 2 (blue) on a 1 x 2 quad, and columns 1-2 stretched over 4 x 2.
    list.add(quad(strip, Rect(2, 1, 1, 2), Vec2(3, 5), Size(1, 2)));
    list.add(quad(strip, Rect(1, 0, 2, 4), Vec2(10, 5), Size(4, 8)));
    renderer_.render(list, frame_);
    // Window y 5..7 are rows kHeight-7 .. kHeight-6.
    EXPECT_TRUE(same(frame_.pixel(3, kHeight - 6), kBlue));
    EXPECT_TRUE(same(frame_.pixel(3, kHeight - 7), kBlue));
    EXPECT_TRUE(same(frame_.pixel(2, kHeight - 6), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(same(frame_.pixel(4, kHeight - 6), Color4B(0, 0, 0, 255)));
    // The stretched pair: green on the left, blue on the right, nothing of red or white.
    const Color4B left = frame_.pixel(10, kHeight - 9), right = frame_.pixel(13, kHeight - 9);
    EXPECT_GT(left.g, 150);
    EXPECT_EQ(left.r, 0);
    EXPECT_GT(right.b, 150);
    EXPECT_LT(right.r, 30);
}

TEST_F(Renderer, MirroredExactPlacementReadsTheTexelsBackwards) {
    Texture* strip = columns({kRed, kGreen, kBlue, kWhite}, 2);
    DrawCommand c = quad(strip, Rect(0, 0, 4, 2), Vec2(0, 0), Size(4, 2));
    c.toWorld = AffineTransform{-1, 0, 0, 1, 20, 4};  // x mirrored about the quad's placement
    DrawList list;
    list.add(c);
    renderer_.render(list, frame_);
    const int row = kHeight - 5;
    EXPECT_TRUE(same(frame_.pixel(19, row), kRed));
    EXPECT_TRUE(same(frame_.pixel(18, row), kGreen));
    EXPECT_TRUE(same(frame_.pixel(17, row), kBlue));
    EXPECT_TRUE(same(frame_.pixel(16, row), kWhite));
    EXPECT_TRUE(same(frame_.pixel(15, row), Color4B(0, 0, 0, 255)));
}

// A frame starts from the clear colour wherever its first picture leaves anything
// showing; only a picture that paints every pixel opaquely may spare the clear.
TEST_F(Renderer, WhateverTheFirstPictureLeavesShowsTheClearColour) {
    struct Case {
        const char* what;
        Color4B texel;         // the picture's colour
        Vec2 at;               // its lower-left corner
        Size size;             // its size in points
        Color4B expectCorner;  // pixel (0, 0) afterwards
    };
    const Color4B clear{10, 20, 30, 255};
    const Color4B seeThrough{0, 255, 0, 128};
    const Case cases[] = {
        {"opaque, covering", kGreen, Vec2(0, 0), Size(kWidth, kHeight), kGreen},
        {"translucent, covering", seeThrough, Vec2(0, 0), Size(kWidth, kHeight), Color4B(5, 138, 15, 255)},
        {"opaque, one pixel short", kGreen, Vec2(1, 0), Size(kWidth, kHeight), clear},
        {"opaque, half a pixel off", kGreen, Vec2(0.5f, 0), Size(kWidth, kHeight), clear},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        renderer_.setClearColor(clear);
        DrawList dirty;
        dirty.add(quad(columns(std::vector<Color4B>(kWidth, kRed), kHeight), Rect(0, 0, kWidth, kHeight), Vec2(0, 0),
                       Size(kWidth, kHeight)));
        renderer_.render(dirty, frame_);
        ASSERT_TRUE(same(frame_.pixel(0, 0), kRed));
        DrawList list;
        list.add(quad(columns(std::vector<Color4B>(kWidth, k.texel), kHeight), Rect(0, 0, kWidth, kHeight), k.at, k.size));
        renderer_.render(list, frame_);
        const Color4B corner = frame_.pixel(0, 0);
        EXPECT_NEAR(corner.r, k.expectCorner.r, 1);
        EXPECT_NEAR(corner.g, k.expectCorner.g, 1);
        EXPECT_NEAR(corner.b, k.expectCorner.b, 1);
        EXPECT_EQ(corner.a, 255);
    }
}

TEST_F(Renderer, CacheStaysWithinItsBudgetButKeepsWhatTheFrameDraws) {
    Texture* picture = columns(std::vector<Color4B>(16, kWhite), 16);  // 1 KiB a tinted copy
    constexpr std::size_t kCopy = 16 * 16 * 4;
    renderer_.setCacheBudget(3 * kCopy);
    DrawList many;
    for (int i = 0; i < 8; ++i) {
        DrawCommand c = quad(picture, Rect(0, 0, 16, 16), Vec2(0, 0), Size(16, 16));
        c.color = Color4B(std::uint8_t(30 * i), 100, 200, 255);
        many.add(c);
    }
    // Everything drawn in this frame stays, over the budget or not.
    renderer_.render(many, frame_);
    EXPECT_EQ(renderer_.cachedBytes(), 8 * kCopy);
    // The next frame draws one tint: the others go, oldest first, down to the budget.
    DrawList one;
    one.add(many.commands()[7]);
    renderer_.render(one, frame_);
    EXPECT_LE(renderer_.cachedBytes(), 3 * kCopy);
    EXPECT_GE(renderer_.cachedBytes(), kCopy);
    const Color4B tinted = frame_.pixel(0, kHeight - 1);
    EXPECT_EQ(tinted.r, 210);
    EXPECT_EQ(tinted.b, 200);
}

// A room with a screen moved over it, the way the clinic's ultrasound window is drawn:
// every few touches the renderer that draws only what changed must show exactly what a
// renderer drawing the whole window afresh shows.
TEST_F(Renderer, RenderTargetDrawnIntoAgainShowsWhatAFreshDrawingShows) {
    constexpr int kSide = 48;
    setFrameSize(kSide, kSide);
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(0, 0, 80, 255), kSide, kSide));
    RenderTexture* window = RenderTexture::create(kSide, kSide);
    window->setPosition(kSide / 2.0f, kSide / 2.0f);
    scene->addChild(window);
    Director::shared().runWithScene(scene);
    Director::shared().stepFrame(1.0f / 60);

    Image roomImage = Image::filled(kSide, kSide, 0, 0, 0, 255);
    for (std::size_t i = 0; i < roomImage.pixels.size(); i += 4) {
        roomImage.pixels[i] = static_cast<unsigned char>(i * 7);
        roomImage.pixels[i + 1] = static_cast<unsigned char>(i / 5);
    }
    Retained<Sprite> room(Sprite::createWithTexture(Texture::createWithImage(std::move(roomImage))));
    room->setPosition(kSide / 2.0f, kSide / 2.0f);
    Image screenImage = Image::filled(16, 12, 250, 250, 250, 255);
    for (int y = 3; y < 9; ++y)
        for (int x = 4; x < 12; ++x) screenImage.pixels[(std::size_t(y) * 16 + x) * 4 + 3] = 0;
    Retained<Sprite> screen(Sprite::createWithTexture(Texture::createWithImage(std::move(screenImage))));
    screen->setBlendFunc(BlendFunc{BlendFactor::SrcAlpha, BlendFactor::Zero});
    screen->setScale(0.8f);

    Framebuffer kept(kSide, kSide), fresh(kSide, kSide);
    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        DrawList list;
        Director::shared().buildDrawList(list);
        renderer_.render(list, kept);
        SoftwareRenderer other;
        other.render(list, fresh);
        int differing = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) differing += !same(kept.pixel(x, y), fresh.pixel(x, y));
        EXPECT_EQ(differing, 0);
    };
    auto draw = [&](std::initializer_list<Node*> nodes) {
        window->begin();
        for (Node* n : nodes) window->visitNode(n);
        window->end();
    };
    draw({room.get()});
    expectSame("the room alone");
    screen->setPosition(20, 20);
    draw({room.get(), screen.get()});
    expectSame("the screen over it");
    const Vec2 path[] = {{21.5f, 20}, {24, 23.3f}, {30, 30}, {8, 40}, {40, 6}, {40, 6}, {-3, 24}};
    for (Vec2 p : path) {
        screen->setPosition(p);
        draw({room.get(), screen.get()});
        expectSame("the screen moved");
    }
    // Without the room first, drawing adds to what is there.
    screen->setPosition(12, 30);
    draw({screen.get()});
    expectSame("a second screen on top");
    window->clear(0, 0, 0, 0);
    draw({room.get()});
    expectSame("cleared and the room again");
    // The room's own pixels change: the window follows.
    room->getTexture()->setImage(Image::filled(kSide, kSide, 90, 10, 10, 255));
    expectSame("the room repainted");
    EXPECT_TRUE(same(kept.pixel(1, 1), Color4B(90, 10, 10, 255)));
}

// Placements no scene should make but a runaway action can: far outside the frame, so
// large they cover it many times over, or not numbers at all. They draw nothing (or, for
// a fill over the whole frame, the frame in its colour) and convert nothing out of range
// (the asan preset reports float-to-int overflow).
TEST_F(Renderer, QuadsFarOutsideTheFrameOrAtNoNumberDrawNothingAndNeverOverflow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        DrawCommand::Kind kind;
        AffineTransform toWorld;
        Vec2 offset;
        Size size;
        Color4B expect;  // every pixel afterwards
    };
    const Color4B clear{0, 0, 0, 255};
    const Case cases[] = {
        {"picture 1e12 to the right", DrawCommand::Kind::Quad, AffineTransform::translation(1e12f, 0), {}, {4, 4}, clear},
        {"picture 1e12 to the left", DrawCommand::Kind::Quad, AffineTransform::translation(-1e12f, -1e12f), {}, {4, 4}, clear},
        {"picture turned, 1e12 away",
         DrawCommand::Kind::Quad,
         AffineTransform{0.6f, 0.8f, -0.8f, 0.6f, 1e12f, -1e12f},
         {},
         {4, 4},
         clear},
        {"picture at NaN", DrawCommand::Kind::Quad, AffineTransform::translation(nan, 3), {}, {4, 4}, clear},
        {"picture of NaN size", DrawCommand::Kind::Quad, AffineTransform::translation(3, 3), {}, {nan, 4}, clear},
        {"picture scaled by infinity", DrawCommand::Kind::Quad, AffineTransform{inf, 0, 0, 1, 0, 0}, {}, {4, 4}, clear},
        {"fill 1e12 above", DrawCommand::Kind::Solid, AffineTransform::translation(0, 1e12f), {}, {8, 8}, clear},
        {"fill at NaN", DrawCommand::Kind::Solid, AffineTransform{nan, 0, 0, nan, 0, 0}, {}, {8, 8}, clear},
        {"fill 2e12 wide over the frame",
         DrawCommand::Kind::Solid,
         AffineTransform::translation(-1e12f, -1e12f),
         {},
         {2e12f, 2e12f},
         kGreen},
        {"turned fill 2e12 wide over the frame",
         DrawCommand::Kind::Solid,
         AffineTransform{0.6f, 0.8f, -0.8f, 0.6f, 0, 0},
         {-1e12f, -1e12f},
         {2e12f, 2e12f},
         kGreen},
    };
    Texture* picture = columns(std::vector<Color4B>(4, kRed), 4);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DrawCommand c = quad(picture, Rect(0, 0, 4, 4), Vec2(0, 0), k.size);
        c.kind = k.kind;
        if (k.kind == DrawCommand::Kind::Solid) {
            c.texture = nullptr;
            c.color = kGreen;
        }
        c.toWorld = k.toWorld;
        c.offset = k.offset;
        DrawList list;
        list.add(c);
        for (bool fullRedraw : {true, false}) {
            Framebuffer frame(kWidth, kHeight);
            renderer_.setFullRedraw(fullRedraw);
            renderer_.render(DrawList(), frame);
            renderer_.render(list, frame);
            int wrong = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) wrong += !same(frame.pixel(x, y), k.expect);
            EXPECT_EQ(wrong, 0) << (fullRedraw ? "drawn whole" : "drawn by its changes");
        }
    }
}

// Lists made by hand that a scene rarely makes: pictures changing under clips, a clip
// that moves while what it clips stays, the same picture under new pixels, commands
// appearing, going and swapping order. Each step is drawn by the changes into a kept
// framebuffer and whole into a fresh one, and the two must be the same.
TEST_F(Renderer, FrameDrawnByItsChangesEqualsTheFullRedraw) {
    Texture* strip = columns({kRed, kGreen, kBlue, kWhite, Color4B(0, 0, 0, 128), Color4B(200, 100, 0, 60)}, 6);
    Texture* other = columns(std::vector<Color4B>(3, Color4B(30, 60, 90, 200)), 3);
    DrawCommand background = quad(strip, Rect(0, 0, 6, 6), Vec2(0, 0), Size(kWidth, kHeight));
    DrawCommand sprite = quad(strip, Rect(0, 0, 6, 6), Vec2(4, 4), Size(6, 6));
    DrawCommand turned = quad(other, Rect(0, 0, 3, 3), Vec2(0, 0), Size(5, 5));
    turned.toWorld = AffineTransform{0.8f, 0.6f, -0.6f, 0.8f, 20, 3};
    DrawCommand fill;
    fill.kind = DrawCommand::Kind::Solid;
    fill.size = Size(7, 3);
    fill.toWorld = AffineTransform::translation(12, 9);
    fill.color = Color4B(0, 0, 255, 128);
    DrawCommand hole = sprite;
    hole.blend = BlendFunc{BlendFactor::One, BlendFactor::Zero};

    auto moved = [](DrawCommand c, float dx, float dy) {
        c.toWorld.tx += dx;
        c.toWorld.ty += dy;
        return c;
    };
    const std::vector<std::vector<DrawCommand>> steps = {
        {background, sprite, fill},
        {background, sprite, fill},
        {background, moved(sprite, 0.5f, 0.25f), fill},
        {background, moved(sprite, 9, 2), turned, fill},
        {background, clipPush(Rect(2, 2, 10, 8)), moved(sprite, 9, 2), clipPop(), turned, fill},
        {background, clipPush(Rect(6, 2, 10, 8)), moved(sprite, 9, 2), clipPop(), turned, fill},
        {background, turned, clipPush(Rect(6, 2, 10, 8)), moved(sprite, 9, 2), clipPop(), fill},
        {background, turned, hole, fill},
        {background, moved(turned, 1, 0), moved(hole, -2, 0), fill},
        {fill},
        {},
        {background},
    };
    Framebuffer kept(kWidth, kHeight);
    renderer_.setClearColor(Color4B(9, 9, 9, 255));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        DrawList list;
        for (const DrawCommand& c : steps[i]) list.add(c);
        if (i == 7) strip->setImage(Image::filled(6, 6, 70, 80, 90, 255));  // new pixels, same texture
        const bool drew = renderer_.render(list, kept);
        SoftwareRenderer whole;
        whole.setClearColor(Color4B(9, 9, 9, 255));
        Framebuffer fresh(kWidth, kHeight);
        whole.render(list, fresh);
        if (i == 1) {
            EXPECT_FALSE(drew) << "nothing changed";
        }
        if (i == 2) {
            EXPECT_LT(renderer_.drawnPixels(), kWidth * kHeight) << "only the sprite's boxes";
        }
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) differing += !same(kept.pixel(x, y), fresh.pixel(x, y));
        EXPECT_EQ(differing, 0);
    }
}

// Commands that differ from the frame before but land on the same pixels (moves that
// round to the same whole-pixel placement) draw nothing; the same commands standing in
// another order, or moved past a command both frames share, draw, and every frame equals
// a full redraw.
TEST_F(Renderer, CommandsLandingOnTheSamePixelsDrawNothing) {
    Texture* strip = columns({kRed, kGreen, kBlue, kWhite, Color4B(0, 0, 0, 128), Color4B(200, 100, 0, 60)}, 6);
    const DrawCommand background = quad(columns({kBlue, kWhite}, 2), Rect(0, 0, 2, 2), Vec2(0, 0), Size(kWidth, kHeight));
    const DrawCommand a = quad(strip, Rect(0, 0, 6, 6), Vec2(4, 4), Size(6, 6));
    const DrawCommand b = quad(strip, Rect(1, 0, 5, 6), Vec2(7, 5), Size(5, 6));
    DrawCommand fill;
    fill.kind = DrawCommand::Kind::Solid;
    fill.size = Size(7, 3);
    fill.toWorld = AffineTransform::translation(6, 6);
    fill.color = Color4B(0, 120, 0, 140);
    auto moved = [](DrawCommand c, float dx, float dy) {
        c.toWorld.tx += dx;
        c.toWorld.ty += dy;
        return c;
    };
    struct Case {
        const char* what;
        std::vector<DrawCommand> before, after;
        bool draws;
    };
    const Case cases[] = {
        {"a picture moved less than rounds to a pixel", {background, a, b}, {background, moved(a, 0.2f, -0.3f), b}, false},
        {"a fill moved less than rounds to a pixel", {background, fill, a}, {background, moved(fill, 0.3f, 0.2f), a}, false},
        {"both overlapping pictures moved so", {background, a, b}, {background, moved(a, 0.1f, 0), moved(b, 0, 0.1f)}, false},
        {"a picture moved a whole pixel", {background, a, b}, {background, moved(a, 1, 0), b}, true},
        {"overlapping pictures swapped", {background, a, b}, {background, moved(b, 0.1f, 0), moved(a, 0.1f, 0)}, true},
        {"a picture moved past a shared one", {background, a, b}, {background, b, moved(a, 0.1f, 0)}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SoftwareRenderer changes;
        Framebuffer kept(kWidth, kHeight);
        DrawList before, after;
        for (const DrawCommand& c : k.before) before.add(c);
        for (const DrawCommand& c : k.after) after.add(c);
        changes.render(before, kept);
        EXPECT_EQ(changes.render(after, kept), k.draws);
        SoftwareRenderer whole;
        Framebuffer fresh(kWidth, kHeight);
        whole.render(after, fresh);
        EXPECT_EQ(std::memcmp(kept.data(), fresh.data(), std::size_t(kWidth) * kHeight * 4), 0);
    }
}

// A picture drawn the same way frame after frame is drawn from a copy resampled once at
// its place, scale and turn: the frames after the first must be what a renderer drawing
// from the picture itself shows, for scales up and down, turns, mirrors, tints, opacity,
// a clip and a picture hanging off the frame's edge.
TEST_F(Renderer, PictureDrawnTheSameWayAgainShowsWhatTheFirstDrawingShowed) {
    Image image = Image::filled(12, 9, 0, 0, 0, 255);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<unsigned char>(i * 37 + 11);
    Texture* picture = Texture::createWithImage(std::move(image));
    struct Case {
        const char* what;
        AffineTransform toWorld;
        Color4B color;
        bool clipped;
    };
    const Case cases[] = {
        {"scaled up 1.7", AffineTransform{1.7f, 0, 0, 1.7f, 3.25f, 1.5f}, kWhite, false},
        {"scaled down 0.37", AffineTransform{0.37f, 0, 0, 0.37f, 10.6f, 4.1f}, kWhite, false},
        {"turned", AffineTransform{0.87f, 0.5f, -0.5f, 0.87f, 14, 2}, kWhite, false},
        {"mirrored, one texel a pixel", AffineTransform{-1, 0, 0, 1, 20, 3}, kWhite, false},
        {"tinted and translucent", AffineTransform{1.3f, 0, 0, 0.8f, 2, 2}, Color4B(200, 90, 255, 150), false},
        {"off the edge", AffineTransform{2.1f, 0, 0, 2.1f, 20.3f, -4.2f}, kWhite, false},
        {"clipped", AffineTransform{1.9f, 0, 0, 1.9f, 1.1f, 0.4f}, kWhite, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DrawCommand c = quad(picture, Rect(0, 0, 12, 9), Vec2(0, 0), Size(12, 9));
        c.toWorld = k.toWorld;
        c.color = k.color;
        DrawList list;
        list.add(quad(columns(std::vector<Color4B>(kWidth, kBlue), kHeight), Rect(0, 0, kWidth, kHeight), Vec2(0, 0),
                      Size(kWidth, kHeight)));
        if (k.clipped) list.add(clipPush(Rect(4, 3, 9, 7)));
        list.add(c);
        if (k.clipped) list.add(clipPop());
        SoftwareRenderer first;
        Framebuffer expected(kWidth, kHeight);
        first.render(list, expected);
        SoftwareRenderer again;
        again.setFullRedraw(true);
        Framebuffer frame(kWidth, kHeight);
        for (int n = 1; n <= 4; ++n) {
            again.render(list, frame);
            EXPECT_EQ(std::memcmp(frame.data(), expected.data(), std::size_t(kWidth) * kHeight * 4), 0)
                << "drawing " << n;
        }
        EXPECT_GT(again.cachedBytes(), 0u) << "a resampled copy is kept";
    }
}

}  // namespace
