// The GL back end's own promises: pictures uploaded once, a lost context drawn again the
// same, every blend function as the software renderer composites it (with each way the
// back end has of drawing: framebuffer fetch or a destination copy, BGRA or converted
// uploads, highp or mediump), the window stretched over a larger surface or letterboxed
// in it, quads far outside the frame or not a number, one draw per picture without
// uniform changes, unchanged frames not drawn, pictures uploaded ahead within the budget,
// and no context no harm.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FrameDifference.h"
#include "GlFixture.h"
#include "GoldenScenes.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/common/Texture.h"
#include "engine/render/gles/GlRenderer.h"
#include "engine/render/software/Framebuffer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Translucent quadrants, so that every blend factor meets both alphas.
Texture* translucentQuadrants() {
    Image image = Image::filled(24, 24, 0, 0, 0, 0);
    const unsigned char colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 160}, {0, 0, 255, 96}, {255, 255, 0, 32}};
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const unsigned char* c = colours[(y < 12 ? 0 : 2) + (x < 12 ? 0 : 1)];
            std::copy(c, c + 4, &image.pixels[(std::size_t(y) * 24 + x) * 4]);
        }
    return Texture::createWithImage(std::move(image));
}

// The ways the back end can draw, beside its defaults.
struct Variant {
    const char* name;
    GlRenderer::Options options;
};

std::vector<Variant> variants() {
    std::vector<Variant> out(4, Variant{"defaults", {}});
    out[1].name = "destination copy";
    out[1].options.framebufferFetch = false;
    out[2].name = "converted uploads";
    out[2].options.bgraUploads = false;
    out[3].name = "mediump";
    out[3].options.mediumPrecision = true;
    return out;
}

class GlRendering : public GlFixture {
protected:
    DrawList drawList() const {
        DrawList list;
        Director::shared().buildDrawList(list);
        return list;
    }
    Image drawWithGl(const DrawList& list) { return drawWith(*renderer_, list); }
    static Image drawWith(GlRenderer& renderer, const DrawList& list, int width = kSide, int height = kSide) {
        renderer.render(list, width, height);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return renderer.readPixels(width, height);
    }
    static Image drawWithSoftware(const DrawList& list) {
        SoftwareRenderer software;
        Framebuffer frame(kSide, kSide);
        software.render(list, frame);
        return frame.toImage();
    }
};

TEST_F(GlRendering, EachPictureIsUploadedOnceAndAgainOnlyWhenItChanges) {
    Scene* scene = Scene::create();
    Texture* shared = translucentQuadrants();
    for (float x : {16.0f, 48.0f}) {
        Sprite* sprite = Sprite::createWithTexture(shared);
        sprite->setPosition(x, 32);
        scene->addChild(sprite);
    }
    Label* label = Label::create("Hi", "", 16);
    label->setPosition(32, 10);
    scene->addChild(label);
    runScene(scene);

    for (int i = 0; i < 3; ++i) drawWithGl(drawList());
    EXPECT_EQ(renderer_->textureUploads(), 2u);  // the shared picture and the label's
    EXPECT_EQ(renderer_->cachedTextureCount(), 2u);

    shared->setImage(Image::filled(24, 24, 0, 0, 255, 255));
    const Image changed = drawWithGl(drawList());
    EXPECT_EQ(renderer_->textureUploads(), 3u);
    EXPECT_EQ(changed.pixels[(std::size_t(32) * kSide + 16) * 4 + 2], 255);  // the new blue picture shows

    label->setString("Hello");
    drawWithGl(drawList());
    EXPECT_EQ(renderer_->textureUploads(), 4u);
}

// A phone's context goes with its surface; the renderer is told either by the director's
// graphics resets (the renderer-initialisation entry runs them for a new context) or by
// the host before the context goes. Either way the next frame is the same as before.
TEST_F(GlRendering, AContextLostAndMadeAgainDrawsTheSameFrame) {
    for (const bool toldByTheHost : {false, true}) {
        SCOPED_TRACE(toldByTheHost ? "told by the host" : "told by the director's graphics resets");
        Scene* scene = Scene::create();
        for (const GoldenScene& golden : goldenScenes())
            if (golden.name == "HolePunchIntoRenderTexture" || golden.name == "LabelIsDrawnInItsColour" ||
                golden.name == "RotationByAnOddAngleIsFiltered")
                golden.build(scene);
        runScene(scene);
        const DrawList list = drawList();
        const Image before = drawWithGl(list);
        const unsigned long uploadsBefore = renderer_->textureUploads();

        if (toldByTheHost) renderer_->contextLost();
        ASSERT_TRUE(remakeContext(kSide, kSide));
        if (!toldByTheHost) {
            Director& director = Director::shared();
            for (auto what : {Director::GraphicsReset::PrimitiveDrawing, Director::GraphicsReset::StateCache,
                              Director::GraphicsReset::DefaultShaders, Director::GraphicsReset::GLDefaults})
                director.resetGraphics(what);
        }
        const Image after = drawWithGl(list);
        const FrameDifference difference = compareFrames(after, before, 0);
        EXPECT_TRUE(difference.allWithin()) << difference.summary();
        EXPECT_GT(renderer_->textureUploads(), uploadsBefore) << "the pictures are uploaded into the new context";
        EXPECT_TRUE(compareFrames(after, drawWithSoftware(list)).acceptable());
    }
}

// Into a render texture cleared to a translucent colour, so destination alpha counts; the
// picture turned, so edge pixels count too.
TEST_F(GlRendering, EveryBlendFunctionCompositesAsInSoftware) {
    using F = BlendFactor;
    const BlendFunc blends[] = {
        {F::One, F::OneMinusSrcAlpha},
        {F::SrcAlpha, F::OneMinusSrcAlpha},
        {F::SrcAlpha, F::Zero},
        {F::One, F::One},
        {F::Zero, F::OneMinusSrcAlpha},
        {F::DstAlpha, F::OneMinusSrcAlpha},
        {F::OneMinusDstAlpha, F::One},
        {F::DstAlpha, F::Zero},
        {F::OneMinusDstAlpha, F::Zero},
        {F::Zero, F::SrcAlpha},
        {F::Zero, F::Zero},
        {F::DstColor, F::Zero},
        {F::DstColor, F::OneMinusSrcAlpha},
        {F::Zero, F::SrcColor},
        {F::One, F::SrcColor},
        {F::OneMinusDstAlpha, F::OneMinusSrcAlpha},
        {F::SrcColor, F::DstColor},
    };
    for (const BlendFunc& blend : blends) {
        for (const float rotation : {0.0f, 30.0f}) {
            SCOPED_TRACE(::testing::Message()
                         << "blend " << int(blend.src) << "," << int(blend.dst) << " turned " << rotation);
            Scene* scene = Scene::create();
            scene->addChild(ColorLayer::create(Color4B(128, 128, 128, 255), kSide, kSide));
            RenderTexture* rt = RenderTexture::create(48, 48);
            rt->setPosition(32, 32);
            scene->addChild(rt);
            Sprite* picture = Sprite::createWithTexture(translucentQuadrants());
            picture->setPosition(24, 24);
            picture->setRotation(rotation);
            picture->setOpacity(200);
            picture->setBlendFunc(blend);
            rt->beginWithClear(0.2f, 0.4f, 0.6f, 0.5f);
            rt->visitNode(picture);
            rt->end();
            runScene(scene);
            DrawList list = drawList();
            // A translucent fill with the same blend on the screen (colour layers have none).
            DrawCommand fill;
            fill.kind = DrawCommand::Kind::Solid;
            fill.size = Size(20, 20);
            fill.toWorld = AffineTransform::translation(44, 6) * AffineTransform::rotationClockwise(rotation);
            fill.color = Color4B(255, 64, 0, 160);
            fill.blend = blend;
            list.add(fill);
            const Image software = drawWithSoftware(list);
            for (const Variant& variant : variants()) {
                SCOPED_TRACE(variant.name);
                GlRenderer renderer(variant.options);
                const Image gl = drawWith(renderer, list);
                const FrameDifference difference = compareFrames(gl, software);
                EXPECT_TRUE(difference.acceptable()) << difference.summary();
                if (!difference.acceptable())
                    keepFailure(BRIMBLE_GL_FAILURES,
                                "blend-" + std::to_string(int(blend.src)) + "-" + std::to_string(int(blend.dst)) + "-" +
                                    std::to_string(int(rotation)) + "-" + variant.name,
                                gl, software);
            }
        }
    }
}

// A phone's window may have no alpha channel: the destination copy of the hole punch's
// operator is then made without alpha, the only copy OpenGL ES 2.0 allows from such a
// framebuffer (Mesa would accept either), and the frame is still right.
// A part of a picture (a sprite sheet's frame, a bar's filled part) scaled or turned
// fades out at its own edges as pixman samples it: nothing of the texels beside it shows.
// (With an operator that replaces what is under it, such a part has hard edges where
// pixman weighs them by coverage: nothing in the game draws one so.)
TEST_F(GlRendering, APartOfAPictureScaledOrTurnedShowsNothingOfTheRest) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(128, 128, 128, 255), kSide, kSide));
    runScene(scene);
    const DrawList background = drawList();
    for (const float rotation : {0.0f, 30.0f}) {
        for (const BlendFunc blend : {BlendFunc::alphaPremultiplied(), BlendFunc{BlendFactor::One, BlendFactor::One}}) {
            SCOPED_TRACE(::testing::Message() << "turned " << rotation << ", blend " << int(blend.dst));
            DrawList list = background;
            DrawCommand part;
            part.texture = translucentQuadrants();
            part.source = Rect(4, 4, 10, 9);  // mostly the red quadrant, a strip of the others
            part.size = Size(10, 9);
            part.offset = Vec2(-5, -4.5f);
            part.toWorld = AffineTransform::translation(32, 32) * AffineTransform::rotationClockwise(rotation) *
                           AffineTransform::scaling(3.3f, 3.3f);
            part.blend = blend;
            list.add(part);
            const Image software = drawWithSoftware(list);
            for (const Variant& variant : variants()) {
                SCOPED_TRACE(variant.name);
                GlRenderer renderer(variant.options);
                const Image gl = drawWith(renderer, list);
                const FrameDifference difference = compareFrames(gl, software);
                EXPECT_TRUE(difference.acceptable()) << difference.summary();
                if (!difference.acceptable())
                    keepFailure(BRIMBLE_GL_FAILURES,
                                "part-" + std::to_string(int(rotation)) + "-" + std::to_string(int(blend.dst)) + "-" +
                                    variant.name,
                                gl, software);
            }
        }
    }
}

TEST_F(GlRendering, AnUnboundedBlendWorksOnAScreenWithoutAlpha) {
    ASSERT_TRUE(remakeContext(kSide, kSide, false));
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(128, 128, 128, 255), kSide, kSide));
    Sprite* punch = Sprite::createWithTexture(Texture::createWithImage(Image::filled(24, 24, 0, 0, 255, 255)));
    punch->setPosition(32, 32);
    punch->setRotation(30);
    punch->setBlendFunc({BlendFactor::SrcAlpha, BlendFactor::Zero});
    scene->addChild(punch);
    runScene(scene);
    const DrawList list = drawList();
    const Image gl = drawWithGl(list);
    // The punch's fringe leaves translucent pixels; a screen without alpha shows their
    // premultiplied colour.
    Image software = drawWithSoftware(list);
    for (std::size_t i = 0; i < software.pixels.size(); i += 4) {
        unsigned char* p = &software.pixels[i];
        for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>((p[c] * p[3] + 127) / 255);
        p[3] = 255;
    }
    const FrameDifference difference = compareFrames(gl, software);
    EXPECT_TRUE(difference.acceptable()) << difference.summary();
    EXPECT_EQ(gl.pixels[(std::size_t(32) * kSide + 32) * 4 + 2], 255) << "the punch's own colour shows";
}

TEST_F(GlRendering, TheWindowIsStretchedOverALargerSurface) {
    ASSERT_TRUE(remakeContext(2 * kSide, 2 * kSide));
    Scene* scene = Scene::create();
    ColorLayer* layer = ColorLayer::create(Color4B(0, 0, 255, 255), 10, 10);
    layer->setPosition(10, 10);
    scene->addChild(layer);
    runScene(scene);
    renderer_->render(drawList(), 2 * kSide, 2 * kSide, Size(kSide, kSide));
    const Image frame = renderer_->readPixels(2 * kSide, 2 * kSide);
    auto blueAt = [&](int x, int yFromBottom) {
        const int row = 2 * kSide - 1 - yFromBottom;
        return frame.pixels[(std::size_t(row) * 2 * kSide + x) * 4 + 2] == 255;
    };
    // Window (10 .. 20) is surface (20 .. 40).
    EXPECT_TRUE(blueAt(20, 20));
    EXPECT_TRUE(blueAt(39, 39));
    EXPECT_FALSE(blueAt(19, 30));
    EXPECT_FALSE(blueAt(40, 30));
    EXPECT_FALSE(blueAt(30, 40));
}

TEST_F(GlRendering, AViewportLetterboxesTheFrameWithBlackBars) {
    ASSERT_TRUE(remakeContext(kSide, 2 * kSide));
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(255, 0, 0, 255), kSide, kSide));
    runScene(scene);
    renderer_->setViewport(0, kSide / 2, kSide, kSide);
    renderer_->setClearColor(Color4B(0, 0, 255, 255));
    renderer_->render(drawList(), kSide, 2 * kSide, Size(kSide, kSide));
    const Image frame = renderer_->readPixels(kSide, 2 * kSide);
    auto at = [&](int x, int row) { return &frame.pixels[(std::size_t(row) * kSide + x) * 4]; };
    for (int row : {0, kSide / 2 - 1, kSide / 2 + kSide, 2 * kSide - 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(at(5, row)[0], 0);  // a bar
        EXPECT_EQ(at(5, row)[2], 0);
        EXPECT_EQ(at(5, row)[3], 255);
    }
    for (int row : {kSide / 2, kSide, kSide / 2 + kSide - 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(at(kSide - 1, row)[0], 255);  // the frame
        EXPECT_EQ(at(kSide - 1, row)[2], 0);
    }
}

// A quad's box was once converted from doubles to int unguarded: 1e12 is undefined
// behaviour there, NaN too. Such quads draw nothing, and one spanning far beyond the
// frame on both sides covers it exactly as one of the frame's size.
TEST_F(GlRendering, QuadsFarOutsideTheFrameOrNotANumberDrawWhatTheyCover) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(40, 80, 120, 255), kSide, kSide));
    Sprite* sprite = Sprite::createWithTexture(translucentQuadrants());
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    runScene(scene);
    const DrawList plain = drawList();
    DrawCommand picture = plain.commands().back();
    DrawCommand solid;
    solid.kind = DrawCommand::Kind::Solid;
    solid.size = Size(10, 10);
    solid.color = Color4B(255, 255, 0, 200);

    struct Case {
        const char* name;
        AffineTransform toWorld;
        bool coversTheFrame;
    };
    const Case cases[] = {
        {"far right", AffineTransform::translation(1e12f, 10), false},
        {"far left", AffineTransform::translation(-1e12f, 10), false},
        {"far up and down", AffineTransform::translation(10, 1e12f) * AffineTransform::scaling(1, -1), false},
        {"not a number", AffineTransform::translation(nan, 10), false},
        {"scaled by not a number", AffineTransform::scaling(nan, nan), false},
        {"turned by not a number", AffineTransform::rotationClockwise(nan), false},
        {"spanning -1e12 .. 1e12",
         AffineTransform::translation(-1e12f, -1e12f) * AffineTransform::scaling(2e11f, 2e11f), true},
        {"spanning and turned",
         AffineTransform::rotationClockwise(30) * AffineTransform::translation(-1e12f, -1e12f) *
             AffineTransform::scaling(2e11f, 2e11f),
         true},
    };
    for (const Case& c : cases) {
        for (DrawCommand* command : {&picture, &solid}) {
            SCOPED_TRACE(std::string(c.name) + (command == &solid ? ", a fill" : ", a picture"));
            DrawList list = plain, expected = plain;
            DrawCommand far = *command;
            far.toWorld = c.toWorld;
            list.add(far);
            if (c.coversTheFrame) {
                DrawCommand whole = *command;
                whole.toWorld = AffineTransform::scaling(kSide / whole.size.width, kSide / whole.size.height);
                whole.offset = Vec2();
                if (command == &picture) continue;  // a picture that large is its middle texel
                expected.add(whole);
            }
            const FrameDifference difference = compareFrames(drawWithGl(list), drawWithSoftware(expected));
            EXPECT_TRUE(difference.acceptable()) << difference.summary();
        }
    }
}

TEST_F(GlRendering, EachPictureIsOneDrawWithNoUniformChanges) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(40, 80, 120, 255), kSide, kSide));
    for (int i = 0; i < 6; ++i) {
        Sprite* sprite = Sprite::createWithTexture(translucentQuadrants());
        sprite->setPosition(float(8 + 9 * i), float(10 + 8 * i));
        sprite->setRotation(float(i * 20));
        sprite->setScale(0.5f + 0.25f * float(i % 3));
        scene->addChild(sprite);
    }
    runScene(scene);
    drawWithGl(drawList());
    const GlRenderer::FrameStats& stats = renderer_->lastFrame();
    EXPECT_TRUE(stats.drawn);
    EXPECT_EQ(stats.drawCalls, 7u);
    EXPECT_EQ(stats.textureBinds, 6u);
    EXPECT_EQ(stats.programChanges, 2u);  // the fill's, the pictures'
    EXPECT_EQ(stats.uniformChanges, 0u);
    EXPECT_EQ(stats.destinationReads, 0u);
    EXPECT_GE(stats.fragments, double(kSide * kSide));
}

// A frame that would look as the last one did is not drawn (the host presents nothing);
// every kind of change is drawn, and then its frame is the one drawn again.
TEST_F(GlRendering, AFrameIsDrawnOnlyWhenItWouldChange) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(40, 80, 120, 255), kSide, kSide));
    Texture* shared = translucentQuadrants();
    Sprite* sprite = Sprite::createWithTexture(shared);
    sprite->setPosition(20, 20);
    scene->addChild(sprite);
    Label* label = Label::create("Hi", "", 16);
    label->setPosition(32, 50);
    scene->addChild(label);
    RenderTexture* rt = RenderTexture::create(16, 16);
    rt->setPosition(50, 20);
    scene->addChild(rt);
    Sprite* inside = Sprite::createWithTexture(translucentQuadrants());
    const Retained<Sprite> keepInside(inside);  // drawn into the target only, never a child
    inside->setPosition(8, 8);
    rt->beginWithClear(1, 1, 1, 1);
    rt->visitNode(inside);
    rt->end();
    runScene(scene);

    struct Change {
        const char* name;
        std::function<void()> apply;
        int width = kSide;
    };
    const Change changes[] = {
        {"nothing yet drawn", [] {}},
        {"a sprite moved", [&] { sprite->setPosition(21, 20); }},
        {"a sprite tinted", [&] { sprite->setColor(Color3B(255, 0, 0)); }},
        {"a sprite faded", [&] { sprite->setOpacity(100); }},
        {"a picture's pixels", [&] { shared->setImage(Image::filled(24, 24, 0, 0, 255, 255)); }},
        {"a label's text", [&] { label->setString("Ho"); }},
        {"a render texture drawn into",
         [&] {
             inside->setPosition(6, 8);
             rt->beginWithClear(1, 1, 1, 1);
             rt->visitNode(inside);
             rt->end();
         }},
        {"the clear colour", [&] { renderer_->setClearColor(Color4B(9, 9, 9, 255)); }},
        {"the surface's size", [] {}, kSide - 1},
        {"the context lost", [&] { renderer_->contextLost(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        if (change.name == std::string("the context lost")) {
            ASSERT_TRUE(remakeContext(kSide, kSide));
        }
        const DrawList list = drawList();
        EXPECT_TRUE(renderer_->render(list, change.width, kSide));
        EXPECT_TRUE(renderer_->lastFrame().drawn);
        EXPECT_FALSE(renderer_->render(drawList(), change.width, kSide)) << "the same frame again";
        EXPECT_FALSE(renderer_->lastFrame().drawn);
        EXPECT_EQ(renderer_->lastFrame().drawCalls, 0u);
        if (change.width == kSide) {
            const FrameDifference difference = compareFrames(renderer_->readPixels(kSide, kSide), drawWithSoftware(list));
            EXPECT_TRUE(difference.acceptable()) << "the unchanged frame still shows: " << difference.summary();
        }
    }
    renderer_->setSkipUnchangedFrames(false);
    EXPECT_TRUE(renderer_->render(drawList(), kSide - 1, kSide)) << "asked to draw every frame";
}

// A scene's pictures go up over the frames before they are drawn, never more than the
// budget in one frame (a large picture in bands of rows), and a frame that draws them
// uploads nothing; a picture a frame draws before it went up ahead is uploaded whole.
TEST_F(GlRendering, PicturesGoUpAheadWithinTheBudgetAndAFrameDrawsWhatItNeedsWhole) {
    Scene* scene = Scene::create();
    const int sides[] = {1024, 700, 1500, 300};  // 4 MiB, 1.9 MiB, 8.6 MiB, 0.3 MiB
    std::vector<const Texture*> pictures;
    std::size_t total = 0;
    for (int i = 0; i < 4; ++i) {
        Texture* texture = Texture::createWithImage(Image::filled(sides[i], sides[i], 60 * i, 255 - 60 * i, 128, 255));
        pictures.push_back(texture);
        total += std::size_t(sides[i]) * std::size_t(sides[i]) * 4;
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setScale(8.0f / float(sides[i]));
        sprite->setPosition(float(8 + 16 * i), 32);
        scene->addChild(sprite);
    }
    runScene(scene);
    DrawList nothing;
    std::size_t ahead = 0;
    int frames = 0;
    bool waiting = true;
    while (waiting && frames < 20) {
        renderer_->render(nothing, kSide, kSide);
        waiting = renderer_->uploadAhead(pictures);
        EXPECT_LE(renderer_->lastFrame().uploadBytes, GlRenderer::kUploadBudget) << "frame " << frames;
        ahead += renderer_->lastFrame().uploadBytes;
        ++frames;
    }
    EXPECT_FALSE(waiting);
    EXPECT_GE(ahead, total);
    EXPECT_GE(frames, int((total + GlRenderer::kUploadBudget - 1) / GlRenderer::kUploadBudget));
    EXPECT_EQ(renderer_->textureUploads(), 4u);

    const DrawList list = drawList();
    const Image frame = drawWithGl(list);
    EXPECT_EQ(renderer_->lastFrame().uploadBytes, 0u);
    EXPECT_TRUE(compareFrames(frame, drawWithSoftware(list)).acceptable());

    Sprite* late = Sprite::createWithTexture(Texture::createWithImage(Image::filled(600, 600, 255, 0, 0, 255)));
    late->setScale(8.0f / 600.0f);
    late->setPosition(32, 10);
    scene->addChild(late);
    const DrawList more = drawList();
    const Image withLate = drawWithGl(more);
    EXPECT_GE(renderer_->lastFrame().uploadBytes, std::size_t(600) * 600 * 4);
    EXPECT_TRUE(compareFrames(withLate, drawWithSoftware(more)).acceptable());
}

TEST_F(GlRendering, WithoutACurrentContextNothingIsDrawnAndOneLineSaysSo) {
    context_.reset();
    std::vector<std::string> lines;
    setLogSink([&](LogStream, const std::string& line) { lines.push_back(line); });
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(0, 0, 255, 255), kSide, kSide));
    runScene(scene);
    for (int i = 0; i < 3; ++i) renderer_->render(drawList(), kSide, kSide);
    setLogSink(nullptr);
    EXPECT_TRUE(renderer_->readPixels(kSide, kSide).empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "GL renderer: no GL context is current; frames are not drawn");
}

}  // namespace
