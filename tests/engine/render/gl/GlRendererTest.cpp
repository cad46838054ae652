// The GL back end's own promises: pictures uploaded once, a lost context drawn again
// the same, every blend function as the software renderer composites it, the window
// stretched over a larger surface, and no context no harm.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameDifference.h"
#include "GlFixture.h"
#include "GoldenScenes.h"
#include "engine/base/Log.h"
#include "engine/common/Texture.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/gles/GlRenderer.h"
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

class GlRendering : public GlFixture {
protected:
    DrawList drawList() const {
        DrawList list;
        Director::shared().buildDrawList(list);
        return list;
    }
    Image drawWithGl(const DrawList& list) {
        renderer_->render(list, kSide, kSide);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return renderer_->readPixels(kSide, kSide);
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
            const Image gl = drawWithGl(list), software = drawWithSoftware(list);
            const FrameDifference difference = compareFrames(gl, software);
            EXPECT_TRUE(difference.acceptable()) << difference.summary();
            if (!difference.acceptable())
                keepFailure(BRIMBLE_GL_FAILURES,
                            "blend-" + std::to_string(int(blend.src)) + "-" + std::to_string(int(blend.dst)) + "-" +
                                std::to_string(int(rotation)),
                            gl, software);
        }
    }
}

// A phone's window may have no alpha channel: the destination copy of the hole punch's
// operator is then made without alpha, the only copy OpenGL ES 2.0 allows from such a
// framebuffer (Mesa would accept either), and the frame is still right.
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
