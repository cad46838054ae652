// The comparison of one frame's draw list with the next: what counts as a change (every
// field that moves a pixel, new pixels in a picture, new pixels in a picture that a
// render target draws, a clip that moves) and what does not (the node that asked, clip
// commands that leave the clip as it was), which commands it names, and whether the new
// list only grew.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/common/DrawList.h"
#include "engine/common/DrawListDiff.h"
#include "engine/common/Texture.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Diff : public EngineFixture {
protected:
    static DrawCommand picture(const Texture* texture, float x) {
        DrawCommand c;
        c.texture = texture;
        c.source = Rect(0, 0, 4, 4);
        c.size = Size(4, 4);
        c.toWorld = AffineTransform::translation(x, 2);
        return c;
    }
    static DrawCommand clip(Rect r) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::ClipPush;
        c.clip = r;
        return c;
    }
    static DrawCommand pop() {
        DrawCommand c;
        c.kind = DrawCommand::Kind::ClipPop;
        return c;
    }
    static DrawList listOf(const std::vector<DrawCommand>& commands) {
        DrawList list;
        for (const DrawCommand& c : commands) list.add(c);
        return list;
    }
};

TEST_F(Diff, NamesTheCommandThatChangedAndNothingElse) {
    Texture* a = Texture::createWithImage(Image::filled(4, 4, 255, 0, 0, 255));
    Texture* b = Texture::createWithImage(Image::filled(4, 4, 0, 255, 0, 255));
    const std::vector<DrawCommand> base = {picture(a, 0), clip(Rect(0, 0, 10, 10)), picture(b, 5), pop(), picture(a, 9)};
    struct Case {
        const char* what;
        std::function<void(std::vector<DrawCommand>&)> change;
        bool changed;
        std::size_t index;  // of the changed command in the new list
    };
    const Case cases[] = {
        {"nothing", [](std::vector<DrawCommand>&) {}, false, 0},
        {"another node asking", [](std::vector<DrawCommand>& l) { l[2].node = reinterpret_cast<Node*>(&l); }, false, 0},
        {"a clip command that changes no clip",
         [](std::vector<DrawCommand>& l) {
             l.insert(l.begin() + 4, clip(Rect(-5, -5, 100, 100)));
             l.insert(l.begin() + 5, pop());
         },
         false, 0},
        {"moved by a fraction", [](std::vector<DrawCommand>& l) { l[2].toWorld.tx += 0.25f; }, true, 2},
        {"colour", [](std::vector<DrawCommand>& l) { l[4].color.a = 200; }, true, 4},
        {"blend",
         [](std::vector<DrawCommand>& l) {
             l[0].blend = {BlendFactor::One, BlendFactor::One};
         },
         true, 0},
        {"source texels", [](std::vector<DrawCommand>& l) { l[4].source = Rect(1, 0, 3, 4); }, true, 4},
        {"the clip around it", [](std::vector<DrawCommand>& l) { l[1].clip = Rect(0, 0, 9, 10); }, true, 2},
        {"another picture", [b](std::vector<DrawCommand>& l) { l[0].texture = b; }, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DrawListDiff diff;
        diff.update(listOf(base));
        std::vector<DrawCommand> next = base;
        k.change(next);
        EXPECT_EQ(diff.update(listOf(next)), k.changed);
        // The answer alone, as a back end that redraws a changed frame whole asks for it.
        DrawListDiff answer;
        answer.changed(listOf(base));
        EXPECT_EQ(answer.changed(listOf(next)), k.changed);
        EXPECT_TRUE(answer.added().empty() && answer.removed().empty());
        EXPECT_FALSE(answer.changed(listOf(next))) << "the same list once more";
        if (!k.changed) {
            EXPECT_TRUE(diff.added().empty());
            EXPECT_TRUE(diff.removed().empty());
            continue;
        }
        ASSERT_EQ(diff.added().size(), 1u);
        ASSERT_EQ(diff.removed().size(), 1u);
        EXPECT_EQ(diff.added().front().index, k.index);
        EXPECT_FALSE(diff.grewOnly());
        EXPECT_FALSE(diff.update(listOf(next))) << "the same list once more";
    }
}

TEST_F(Diff, NewPixelsInAPictureOrInsideARenderTargetAreAChange) {
    Texture* inner = Texture::createWithImage(Image::filled(4, 4, 255, 0, 0, 255));
    Texture* target = Texture::createRenderTarget(8, 8);
    target->recordCommand(picture(inner, 1));
    const DrawList list = listOf({picture(target, 0), picture(inner, 9)});
    DrawListDiff diff;
    diff.update(list);
    EXPECT_FALSE(diff.update(list));
    inner->setImage(Image::filled(4, 4, 0, 0, 255, 255));
    EXPECT_TRUE(diff.update(list));
    EXPECT_EQ(diff.added().size(), 2u) << "the picture and the render target drawing it";
    EXPECT_FALSE(diff.update(list));
    target->clearRecording(Color4B(0, 0, 0, 0));
    EXPECT_TRUE(diff.update(list));
    ASSERT_EQ(diff.added().size(), 1u);
    EXPECT_EQ(diff.added().front().index, 0u);
}

TEST_F(Diff, AListThatOnlyGrewSaysSoAndWhereTheNewCommandsStart) {
    Texture* a = Texture::createWithImage(Image::filled(4, 4, 255, 0, 0, 255));
    DrawListDiff diff;
    diff.update(listOf({picture(a, 0), clip(Rect(0, 0, 5, 5))}));
    EXPECT_TRUE(diff.update(listOf({picture(a, 0), clip(Rect(0, 0, 5, 5)), picture(a, 3), pop()})));
    EXPECT_TRUE(diff.grewOnly());
    ASSERT_EQ(diff.added().size(), 1u);
    EXPECT_EQ(diff.added().front().index, 2u);
    EXPECT_TRUE(diff.added().front().clipped);
    // A command put in before the end is no growth.
    EXPECT_TRUE(diff.update(listOf({picture(a, 7), picture(a, 0), clip(Rect(0, 0, 5, 5)), picture(a, 3), pop()})));
    EXPECT_FALSE(diff.grewOnly());
    EXPECT_TRUE(diff.removed().empty());
    EXPECT_EQ(diff.added().size(), 1u);
    EXPECT_EQ(diff.added().front().index, 0u);
}

}  // namespace
