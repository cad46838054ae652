// Drawing nodes into a render texture: what it records, what it keeps alive, clearing,
// and how it shows in the scene.
#include <gtest/gtest.h>

#include "engine/common/DrawList.h"
#include "engine/common/Texture.h"
#include "engine/runtime/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using RenderTextures = EngineFixture;

TEST_F(RenderTextures, RecordsDrawnNodesInItsOwnSpaceWithTheirBlend) {
    RenderTexture* rt = RenderTexture::create(200, 100);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getContentSize(), Size(200, 100));
    Texture* target = rt->getTexture();
    ASSERT_TRUE(target->isRenderTarget());
    EXPECT_EQ(rt->getSprite()->getParent(), rt);
    EXPECT_EQ(rt->getSprite()->getTexture(), target);

    Sprite* room = Sprite::create("test/red_100x50.png");
    room->setPosition(100, 50);
    Sprite* screen = Sprite::create("test/blue_64x64.png");
    screen->setPosition(40, 40);
    screen->setBlendFunc({BlendFactor::SrcAlpha, BlendFactor::Zero});

    // The refused call also records nothing: the list below holds just the two visits made after
    // begin().
    EXPECT_FALSE(rt->visitNode(room));  // not between begin and end
    rt->begin();
    EXPECT_TRUE(rt->visitNode(room));
    EXPECT_TRUE(rt->visitNode(screen));
    rt->end();

    // Commands are kept in the order of the visits, so the room lies under the screen.
    const auto& commands = target->getRecordedCommands()->commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].texture, room->getTexture());
    EXPECT_EQ(commands[0].blend, BlendFunc::alphaPremultiplied());
    // The sprite is centred on its position: (100, 50) less half of 100 x 50 gives the corner (50,
    // 25). For the screen below, 40 - 32 = 8.
    EXPECT_EQ(commands[0].toWorld.apply(Rect(0, 0, 100, 50)), Rect(50, 25, 100, 50));
    EXPECT_EQ(commands[1].texture, screen->getTexture());
    EXPECT_EQ(commands[1].blend, (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::Zero}));
    EXPECT_EQ(commands[1].toWorld.apply(Rect(0, 0, 64, 64)), Rect(8, 8, 64, 64));

    // Drawing again without a clear adds to what is there.
    rt->begin();
    screen->setPosition(150, 60);
    rt->visitNode(screen);
    rt->end();
    // The two earlier commands stay as they were recorded; moving the screen adds a third and does
    // not change the second.
    EXPECT_EQ(target->getRecordedCommands()->commands().size(), 3u);
}

TEST_F(RenderTextures, ClearForgetsDrawingAndFillsTheColour) {
    RenderTexture* rt = RenderTexture::create(4, 2);
    rt->begin();
    rt->visitNode(Sprite::create("test/red_100x50.png"));
    rt->end();
    // Clearing works outside begin() and end().
    rt->clear(0, 0, 1, 0.5f);
    Texture* target = rt->getTexture();
    EXPECT_TRUE(target->getRecordedCommands()->commands().empty());
    const auto& px = target->getImage().pixels;
    // Four bytes for each of the 4 x 2 pixels, in the order red, green, blue, alpha.
    ASSERT_EQ(px.size(), 4u * 2u * 4u);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[2], 255);
    // 0.5 * 255 = 127.5, rounded up. Blue stays at 255, so the colour is not multiplied by its
    // alpha.
    EXPECT_EQ(px[3], 128);
    // Clears and begins in one call, so the texture is left open for drawing.
    rt->beginWithClear(0, 0, 0, 0);
    EXPECT_TRUE(rt->isDrawing());
    EXPECT_EQ(target->getImage().pixels[3], 0);
}

TEST_F(RenderTextures, KeepsWhatWasDrawnAliveAfterTheNodesAreGone) {
    RenderTexture* rt = RenderTexture::create(100, 100);
    // The render texture has no parent, so without this reference it would go with the frame's
    // pool below.
    rt->retain();
    {
        Sprite* picture = Sprite::create("test/green_32x48.png");
        rt->begin();
        rt->visitNode(picture);
        rt->end();
    }
    // Drops the cache's hold on the picture's texture, which leaves the recorded command to keep
    // it alive.
    TextureCache::shared().removeAll();
    frames(1);  // the sprite dies with the frame's pool
    const auto& commands = rt->getTexture()->getRecordedCommands()->commands();
    ASSERT_EQ(commands.size(), 1u);
    // The command must not keep a pointer to the destroyed sprite, while its texture can still be
    // read.
    EXPECT_EQ(commands[0].node, nullptr);
    EXPECT_EQ(commands[0].texture->getPixelsHigh(), 48);
    // Frees the render texture and with it the recorded commands, so the reference taken above is
    // no longer valid. The live count then shows that nothing was left behind.
    rt->release();
    EXPECT_EQ(Object::liveCount(), liveAtStart_);
}

TEST_F(RenderTextures, ShowsInTheSceneThroughItsSprite) {
    // Set before create(), which sizes the pixels by it: 300 points become 150 pixels, while
    // positions and sizes in the scene stay in points.
    Director::shared().setContentScaleFactor(0.5f);
    Scene* scene = Scene::create();
    RenderTexture* rt = RenderTexture::create(300, 200);
    rt->setPosition(384, 512);
    scene->addChild(rt);
    runScene(scene);
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), 150);
    DrawList list;
    Director::shared().buildDrawList(list);
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& c = list.commands()[0];
    EXPECT_EQ(c.texture, rt->getTexture());
    // Centred on (384, 512): less half of 300 x 200, the corner is (234, 412).
    EXPECT_EQ(c.toWorld.apply(Rect(0, 0, c.size.width, c.size.height)), Rect(234, 412, 300, 200));
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    // A side that is too large gives null just as an empty one does, even though the scale factor
    // halves the pixels.
    EXPECT_EQ(RenderTexture::create(20000, 10), nullptr);
}

}  // namespace
