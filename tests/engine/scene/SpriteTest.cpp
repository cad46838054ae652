// Sprites from files through the texture cache, their size under the content scale
// factor, texture swaps, what they draw, and frame animations on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/common/DrawList.h"
#include "engine/common/Texture.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The path doubles as the cache key, so tests look textures up by the same string. The unequal
// sides, 100 and 50, make a swapped width and height show, and both differ from the 64 of the blue
// picture.
const char* const kRed = "test/red_100x50.png";
const char* const kBlue = "test/blue_64x64.png";

// Asks the director for a fresh draw list and keeps the commands whose node pointer matches. The
// node has to be in the running scene, so callers use runScene first; a node that draws nothing
// gives an empty vector. The commands are copied out because the list ends with this call.
std::vector<DrawCommand> drawnBy(const Node* node) {
    DrawList list;
    Director::shared().buildDrawList(list);
    std::vector<DrawCommand> out;
    for (const auto& c : list.commands())
        if (c.node == node) out.push_back(c);
    return out;
}

using Sprites = EngineFixture;

TEST_F(Sprites, ContentSizeIsPixelSizeOverContentScaleFactor) {
    const struct {
        float factor;
        Size expected;
    } cases[] = {{1.0f, Size(100, 50)}, {0.5f, Size(200, 100)}, {2.0f, Size(50, 25)}};
    // Sizes are pixels divided by the factor: at 0.5 the picture measures 100 / 0.5 = 200 by 50 /
    // 0.5 = 100, at 2 it measures 50 by 25.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        // The factor is set before the sprite is made, so its content size is worked out under
        // this round's value.
        Director::shared().setContentScaleFactor(c.factor);
        Sprite* sprite = Sprite::create(kRed);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.expected);
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // The factor changes the size in points alone; the texture still reports its 100 pixels.
        EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 100);
    }
}

TEST_F(Sprites, MissingOrUndecodableFileGivesNull) {
    TempDir dir;
    FileUtils::shared().setWritablePath(dir.path());
    const std::string writable = FileUtils::shared().getWritablePath();
    // The first 8 bytes are a valid PNG signature and 21 bytes of text follow, 29 in all. The file
    // therefore looks like a PNG at its start and has to fail in decoding.
    dir.write("garbage.png", std::string("\x89PNG\r\n\x1a\nthis is not a picture", 29));
    dir.write("empty.png", std::string());
    EXPECT_EQ(Sprite::create("test/nothere.png"), nullptr);
    EXPECT_EQ(Sprite::create(writable + "garbage.png"), nullptr);
    EXPECT_EQ(Sprite::create(writable + "empty.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    // A failed load leaves no entry behind, not even an empty one under the failed name.
    EXPECT_EQ(TextureCache::shared().size(), 0u);
}

// A game maker dropping real art in sees each missing or broken resource picture named
// once, however often it is asked for; the game's own files (absolute paths in the
// writable directory, such as icons not downloaded yet) are not reported.
TEST_F(Sprites, EachMissingOrBrokenResourcePictureIsNamedOnceOnTheErrorStream) {
    // Two separate directories, so that a picture's path alone decides whether its absence is
    // reported.
    TempDir resources;
    TempDir writable;
    resources.write("UI/broken.png", std::string("\x89PNG\r\n\x1a\nthis is not a picture", 29));
    FileUtils::shared().setResourceRoot(resources.path());
    FileUtils::shared().setWritablePath(writable.path());
    std::vector<std::string> errors, logs;
    // The sink writes into the two local vectors by reference, so it has to be taken off again
    // before they go out of scope.
    setLogSink([&](LogStream stream, const std::string& line) {
        (stream == LogStream::Error ? errors : logs).push_back(line);
    });
    // With the animation frame below, the absent picture is asked for 3 + 3 + 1 = 7 times through
    // three different calls, and the broken one 3 times. One line for each must come out, in the
    // order they were first asked for.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Sprite::create("UI/nothere.png"), nullptr);
        EXPECT_EQ(Sprite::create("UI/broken.png"), nullptr);
        EXPECT_FALSE(Sprite::create()->setTextureWithFile("UI/nothere.png"));
        EXPECT_EQ(Sprite::create(FileUtils::shared().getWritablePath() + "Icon Not Downloaded.png"), nullptr);
    }
    Animation::create(0.1f)->addFrameWithFile("UI/nothere.png");
    setLogSink(nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"engine: missing picture UI/nothere.png",
                                                "engine: cannot decode picture UI/broken.png"}));
    // The streamed part is evaluated only when the check fails, so front() is not reached on an
    // empty vector.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(Sprites, EachFileIsDecodedOnceAndShared) {
    Sprite* a = Sprite::create(kRed);
    Sprite* b = Sprite::create(kRed);
    ASSERT_TRUE(a && b);
    // Compares pointers: equal pixels in two separate textures would not pass.
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(TextureCache::shared().textureForKey(kRed), a->getTexture());
    EXPECT_EQ(a->getTexture()->getKey(), kRed);
    EXPECT_EQ(TextureCache::shared().size(), 1u);
}

TEST_F(Sprites, ReloadDecodesCachedTexturesInPlace) {
    Sprite* sprite = Sprite::create(kRed);
    // This sprite is not used again; it puts a second texture in the cache, which makes the reload
    // count 2.
    Sprite::create(kBlue);
    Texture* before = sprite->getTexture();
    // Pixels lost with the graphics context come back from the file.
    before->setImage(Image::filled(3, 3, 0, 0, 0, 255));
    TextureCache::shared().reloadAllTextures();
    EXPECT_EQ(TextureCache::shared().reloadCount(), 2u);
    // The reload refills the existing Texture object. Sprites hold pointers to it, so a
    // replacement object would leave them with the old one.
    EXPECT_EQ(sprite->getTexture(), before);
    EXPECT_EQ(before->getPixelsWide(), 100);
    const unsigned char* middle = &before->getImage().pixels[(25 * 100 + 50) * 4];
    EXPECT_EQ(middle[0], 255);
    EXPECT_EQ(middle[1], 0);
}

TEST_F(Sprites, TextureSwapKeepsPlacementAndFollowsNewSize) {
    Sprite* sprite = Sprite::create(kRed);
    sprite->setPosition(300, 400);
    // An anchor other than the centred one a new sprite starts with, so a swap that reset it would
    // be noticed.
    sprite->setAnchorPoint(Vec2(0, 1));
    Texture* blue = TextureCache::shared().addImage(kBlue);
    ASSERT_NE(blue, nullptr);
    sprite->setTexture(blue);
    EXPECT_EQ(sprite->getTexture(), blue);
    EXPECT_EQ(sprite->getPosition(), Vec2(300, 400));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
    // A failed load answers false and leaves the current texture in place rather than blanking the
    // sprite.
    EXPECT_FALSE(sprite->setTextureWithFile("test/nothere.png"));
    EXPECT_EQ(sprite->getTexture(), blue);
}

TEST_F(Sprites, DrawsOneTintedQuadWithInheritedOpacityAndItsBlend) {
    Scene* scene = Scene::create();
    Node* holder = Node::create();
    holder->setOpacity(128);
    // Without cascading, the holder's 128 would stay its own and the sprite would draw with its
    // full 255. With it, the command's alpha comes out as 128.
    holder->setCascadeOpacityEnabled(true);
    scene->addChild(holder);
    Sprite* sprite = Sprite::create(kRed);
    sprite->setPosition(100, 200);
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setBlendFunc({BlendFactor::SrcAlpha, BlendFactor::Zero});
    holder->addChild(sprite);
    runScene(scene);

    const auto commands = drawnBy(sprite);
    ASSERT_EQ(commands.size(), 1u);
    const DrawCommand& c = commands[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(c.texture, sprite->getTexture());
    EXPECT_EQ(c.source, Rect(0, 0, 100, 50));
    EXPECT_EQ(c.size, Size(100, 50));
    EXPECT_EQ(c.color, Color4B(10, 20, 30, 128));
    EXPECT_EQ(c.blend, (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::Zero}));
    // Centred on its position.
    const Vec2 lowerLeft = c.toWorld.apply(Vec2(0, 0));
    // The anchor is the middle of a 100 by 50 quad, so the corner lies at 100 - 50 = 50 and 200 -
    // 25 = 175.
    EXPECT_FLOAT_EQ(lowerLeft.x, 50);
    EXPECT_FLOAT_EQ(lowerLeft.y, 175);
}

TEST_F(Sprites, FlipMirrorsWithinTheSameBox) {
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::create(kRed);
    sprite->setPosition(100, 100);
    sprite->setFlipX(true);
    scene->addChild(sprite);
    runScene(scene);
    const auto commands = drawnBy(sprite);
    ASSERT_EQ(commands.size(), 1u);
    // The quad's left edge lands on the box's right edge.
    const Vec2 corner = commands[0].toWorld.apply(Vec2(0, 0));
    // Unflipped, the corner would land at x = 100 - 50 = 50; mirrored about the middle it lands at
    // 150. Height is untouched: 100 - 25 = 75.
    EXPECT_FLOAT_EQ(corner.x, 150);
    EXPECT_FLOAT_EQ(corner.y, 75);
    // Mapping the whole rectangle gives the same box as without the flip, so mirroring must not
    // shift the sprite.
    EXPECT_EQ(commands[0].toWorld.apply(Rect(0, 0, 100, 50)), Rect(50, 75, 100, 50));
}

TEST_F(Sprites, EmptySpriteDrawsNothing) {
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    runScene(scene);
    EXPECT_TRUE(drawnBy(sprite).empty());
    EXPECT_EQ(sprite->getContentSize(), Size());
}

// Puts a red sprite in a running scene and keeps the three frame textures for comparison. The
// sprite's current frame is told by texture pointer, which works because the cache gives one
// texture for each file: the animation's frames are the same objects as those in frames_.
class Animations : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = Scene::create();
        sprite_ = Sprite::create(kRed);
        scene_->addChild(sprite_);
        runScene(scene_);
        for (const char* f : {"test/frames/frame1.png", "test/frames/frame2.png", "test/frames/frame3.png"})
            frames_.push_back(TextureCache::shared().addImage(f));
    }
    Animation* threeFrames(float delay, unsigned loops, bool restore) {
        Animation* animation = Animation::create(delay, loops);
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(animation->addFrameWithFile("test/frames/frame" + std::to_string(i) + ".png"));
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }
    // The frame the sprite shows: 0..2, or -1 for its original picture.
    int shown() const {
        for (std::size_t i = 0; i < frames_.size(); ++i)
            if (sprite_->getTexture() == frames_[i]) return int(i);
        return -1;
    }

    Scene* scene_ = nullptr;
    Sprite* sprite_ = nullptr;
    std::vector<Texture*> frames_;
};

TEST_F(Animations, FramesChangeOnTheirDelayAndOriginalComesBack) {
    Animate* animate = Animate::create(threeFrames(0.5f, 1, true));
    ASSERT_NE(animate, nullptr);
    // Three frames of 0.5 s, played once.
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.5f);
    sprite_->runAction(animate);
    frames(1);  // the action's first step comes in the next frame
    frames(1);
    EXPECT_EQ(shown(), 0);
    seconds(0.4);  // 0.42 s in
    EXPECT_EQ(shown(), 0);
    seconds(0.2);  // 0.62 s
    EXPECT_EQ(shown(), 1);
    seconds(0.5);  // 1.12 s
    EXPECT_EQ(shown(), 2);
    seconds(0.5);  // past 1.5 s
    EXPECT_EQ(shown(), -1);
    // Restoring brings back the size along with the texture; the frames themselves are 20 by 20.
    EXPECT_EQ(sprite_->getContentSize(), Size(100, 50));
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(Animations, LoopsRepeatTheFramesAndWithoutRestoreTheLastStays) {
    // One loop lasts 3 * 0.25 = 0.75 s. At 0.8 s the second loop is 0.05 s old and shows frame 0;
    // at 1.15 s it is 0.40 s old, and 0.40 / 0.25 = 1.6 gives frame 1.
    sprite_->runAction(Animate::create(threeFrames(0.25f, 2, false)));
    frames(1);
    seconds(0.8);  // 0.8 s: the second loop's first frame
    EXPECT_EQ(shown(), 0);
    seconds(0.35);  // 1.15 s: second loop, second frame... of 1.5 s in total
    EXPECT_EQ(shown(), 1);
    seconds(1.0);
    EXPECT_EQ(shown(), 2);
    // With no restore, the sprite keeps the last frame's size as well as its texture.
    EXPECT_EQ(sprite_->getContentSize(), Size(20, 20));
}

TEST_F(Animations, StoppingEarlyRestoresAndDyingSpriteIsSafe) {
    Animate* animate = Animate::create(threeFrames(1.0f, 1, true));
    sprite_->runAction(animate);
    frames(1);
    seconds(1.2);
    EXPECT_EQ(shown(), 1);
    // Stopping, not just running to the end, must put the original picture back.
    sprite_->stopAllActions();
    EXPECT_EQ(shown(), -1);

    sprite_->runAction(Animate::create(threeFrames(1.0f, 1, true)));
    seconds(0.5);
    // The sprite dies mid-animation; restoring must not touch a half-destroyed sprite.
    sprite_->removeFromParent();
    // The scene has let the sprite go, so the pointer is cleared and shown() must not be called
    // after this.
    sprite_ = nullptr;
    frames(2);
    // An animation without frames has nothing to show, and no action is made from it.
    EXPECT_EQ(Animate::create(Animation::create(1.0f)), nullptr);
}

TEST_F(Animations, ReverseRunsTheFramesBackwards) {
    // The order becomes 2, 1, 0 with the same delay, so a little past 0.6 s the second entry,
    // frame 1, is showing.
    Animate* backwards = Animate::create(threeFrames(0.5f, 1, false))->reverse();
    sprite_->runAction(backwards);
    frames(2);
    EXPECT_EQ(shown(), 2);
    seconds(0.6);
    EXPECT_EQ(shown(), 1);
}

}  // namespace
