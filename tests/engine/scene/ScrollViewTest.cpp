// The scroll view: offsets and their bounds, animated scrolling on the frame clock,
// visibility, dragging by touch, taps reaching a menu inside, clipping.
#include <gtest/gtest.h>

#include <vector>

#include "engine/common/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

Node* box(float x, float y, float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    n->setPosition(x, y);
    return n;
}

// A 200 x 300 view at (100, 100) on a list 900 high, as the item picker.
class ScrollViewTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = Scene::create();
        view = ScrollView::create(Size(200, 300));
        view->setPosition(100, 100);
        view->setContentSize(Size(200, 900));
        view->setDirection(ScrollView::Direction::Vertical);
        scene->addChild(view);
        runScene(scene);
    }
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
};

}  // namespace

TEST_F(ScrollViewTest, BoundsComeFromViewContentAndScale) {
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(200, 900));
    EXPECT_EQ(view->getContentSize(), Size(200, 900));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -600));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    view->getContainer()->setScale(2);
    EXPECT_EQ(view->minContainerOffset(), Vec2(-200, -1500));
}

TEST_F(ScrollViewTest, WithoutBounceOffsetsStayInRange) {
    view->setBounceable(false);
    const Vec2 cases[][2] = {{{0, -300}, {0, -300}}, {{0, 50}, {0, 0}}, {{0, -700}, {0, -600}}, {{30, -10}, {0, -10}}};
    for (const auto& c : cases) {
        view->setContentOffset(c[0]);
        EXPECT_EQ(view->getContentOffset(), c[1]);
    }
    // Content narrower and lower than the view rests at its top-left corner.
    view->setContentSize(Size(100, 100));
    view->setContentOffset(Vec2(-40, -40));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 200));
}

TEST_F(ScrollViewTest, WithBounceAnOffsetMayPassTheEnds) {
    view->setContentOffset(Vec2(0, 390));  // the picker's fly-in start
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 390));
}

TEST_F(ScrollViewTest, OffsetInDurationMovesOnTheFrameClockAndTheLastCallWins) {
    view->setContentOffset(Vec2(0, 390));
    view->setContentOffsetInDuration(view->minContainerOffset(), 1.5f);
    seconds(0.75);
    expectNear(view->getContentOffset(), Vec2(0, -105), 0.01f);
    seconds(0.75);
    expectNear(view->getContentOffset(), Vec2(0, -600), 0.01f);

    view->setContentOffsetInDuration(Vec2(0, 0), 1.0f);
    seconds(0.5);
    view->setContentOffsetInDuration(Vec2(0, -540), 0.4f);  // replaces the running scroll
    seconds(0.4);
    expectNear(view->getContentOffset(), Vec2(0, -540), 0.01f);
    seconds(1);
    expectNear(view->getContentOffset(), Vec2(0, -540), 0.01f);

    view->setContentOffset(Vec2(0, -100), true);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -540));
    seconds(ScrollView::kAnimationDuration);
    expectNear(view->getContentOffset(), Vec2(0, -100), 0.01f);
}

TEST_F(ScrollViewTest, InstantOffsetStopsARunningScroll) {
    view->setContentOffsetInDuration(Vec2(0, -600), 1.0f);
    frames(10);
    view->setContentOffset(Vec2(0, -20));
    seconds(1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -20));
}

TEST_F(ScrollViewTest, NodeVisibilityFollowsTheOffset) {
    Node* first = box(0, 800, 200, 100);  // the top of the list
    Node* last = box(0, 0, 200, 100);
    view->getContainer()->addChild(first);
    view->getContainer()->addChild(last);
    view->setContentOffset(view->minContainerOffset());  // top shown: container y 600..900
    EXPECT_TRUE(view->isNodeVisible(first));
    EXPECT_FALSE(view->isNodeVisible(last));
    view->setContentOffset(Vec2(0, 0));
    EXPECT_FALSE(view->isNodeVisible(first));
    EXPECT_TRUE(view->isNodeVisible(last));
    EXPECT_FALSE(view->isNodeVisible(nullptr));
}

TEST_F(ScrollViewTest, SmallMovesAreTapsAndLargerOnesDrag) {
    view->setContentOffset(Vec2(0, -300));
    touchDown(Vec2(200, 200));
    touchMove(Vec2(203, 205));
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    touchMove(Vec2(220, 240));  // past the threshold: follows the finger's whole travel, vertically only
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -260));
    touchMove(Vec2(220, 200));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    touchUp(Vec2(220, 200));
    EXPECT_FALSE(view->isDragging());
    seconds(0.5);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrWithTouchesOffDoNotScroll) {
    touchDown(Vec2(50, 50));
    touchMove(Vec2(50, 250));
    touchUp(Vec2(50, 250));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setTouchEnabled(false);
    touchDown(Vec2(200, 200));
    touchMove(Vec2(200, 100));
    touchUp(Vec2(200, 100));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, AViewScaledToNothingNeitherTracksNorScrolls) {
    view->setContentOffset(Vec2(0, -300));
    // At scale 0 the view's rectangle is the point (100, 100), its corner.
    view->setScale(0);
    touchDown(Vec2(100, 100));
    touchMove(Vec2(100, 200));
    EXPECT_FALSE(view->isDragging());
    touchUp(Vec2(100, 200));
    view->setScale(1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));

    // Shrunk in the middle of a drag: the finger's further travel moves nothing.
    touchDown(Vec2(200, 200));
    touchMove(Vec2(200, 240));
    ASSERT_EQ(view->getContentOffset(), Vec2(0, -260));
    view->setScale(0);
    touchMove(Vec2(200, 280));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -260));
    touchUp(Vec2(200, 280));
}

TEST_F(ScrollViewTest, BouncingDragPassesTheEndAndGlidesBack) {
    view->setContentOffset(Vec2(0, -600));
    touchDown(Vec2(200, 350));
    touchMove(Vec2(200, 330));
    touchMove(Vec2(200, 300));  // 50 below the minimum
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -650));
    touchMove(Vec2(200, 0));  // held at the inset, a fifth of the view
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -660));
    touchUp(Vec2(200, 0));
    seconds(ScrollView::kAnimationDuration);
    expectNear(view->getContentOffset(), Vec2(0, -600), 0.01f);
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEnd) {
    view->setBounceable(false);
    touchDown(Vec2(200, 200));
    touchMove(Vec2(200, 280));  // past the maximum
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    touchMove(Vec2(200, 120));  // the whole move counts from the end it was held at
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -160));
    touchUp(Vec2(200, 120));
    seconds(0.5);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -160));
}

TEST_F(ScrollViewTest, HorizontalStripMovesOnlySideways) {
    ScrollView* strip = ScrollView::create(Size(400, 100));
    strip->setDirection(ScrollView::Direction::Horizontal);
    strip->setBounceable(false);
    strip->setContentSize(Size(1000, 100));
    strip->setPosition(0, 600);
    scene->addChild(strip);
    touchDown(Vec2(300, 650));
    touchMove(Vec2(250, 660));
    touchMove(Vec2(100, 690));
    EXPECT_EQ(strip->getContentOffset(), Vec2(-200, 0));
    touchUp(Vec2(100, 690));
}

TEST_F(ScrollViewTest, MenuInsideGetsTapsOnlyWhereTheViewShowsIt) {
    std::vector<Object*> fired;
    Node* picture = Node::create();
    picture->setContentSize(Size(100, 80));
    MenuItemSprite* item = MenuItemSprite::create(picture, nullptr, [&](Object* s) { fired.push_back(s); });
    item->setPosition(100, 850);
    Menu* menu = Menu::create({item});
    menu->setPosition(0, 0);
    view->getContainer()->addChild(menu);
    view->setContentOffset(view->minContainerOffset());
    ASSERT_TRUE(view->isNodeVisible(item));
    tap(centreOf(item));
    EXPECT_EQ(fired, std::vector<Object*>{item});
    EXPECT_FALSE(view->isDragging());

    // The list scrolled away: the item now lies outside the view, clipped from sight, and
    // a finger where it would be (over whatever is drawn there) does not reach it.
    view->setContentOffset(Vec2(0, 0));
    EXPECT_FALSE(view->isNodeVisible(item));
    const Vec2 hidden = centreOf(item);
    ASSERT_FALSE(view->viewRectInWorld().containsPoint(hidden));
    std::vector<Object*> below;
    Node* pictureBelow = Node::create();
    pictureBelow->setContentSize(Size(100, 80));
    MenuItemSprite* under = MenuItemSprite::create(pictureBelow, nullptr, [&](Object* s) { below.push_back(s); });
    under->setPosition(hidden);
    Menu* outside = Menu::create({under});
    outside->setPosition(0, 0);
    scene->addChild(outside, -1);
    frames(1);
    tap(hidden);
    EXPECT_EQ(fired, std::vector<Object*>{item});
    EXPECT_EQ(below, std::vector<Object*>{under});
}

// A finger that lands on an item of a menu inside the view: past the threshold it drags
// the list by its whole travel and the item fires nothing; short of it, it is a tap.
TEST_F(ScrollViewTest, ADragStartingOnAMenuItemScrollsAndFiresNothing) {
    std::vector<Object*> fired;
    Node* picture = Node::create();
    picture->setContentSize(Size(100, 80));
    MenuItemSprite* item = MenuItemSprite::create(picture, nullptr, [&](Object* s) { fired.push_back(s); });
    item->setPosition(100, 700);
    Menu* menu = Menu::create({item});
    menu->setPosition(0, 0);
    view->getContainer()->addChild(menu);
    view->setContentOffset(Vec2(0, -500));
    ASSERT_TRUE(view->isNodeVisible(item));

    const Vec2 on = centreOf(item);
    touchDown(on);
    EXPECT_EQ(menu->getSelectedItem(), item);
    for (int step = 1; step <= 6; ++step) touchMove(on + Vec2(0, 10.0f * float(step)));
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -440));
    touchUp(on + Vec2(0, 60));
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(view->isDragging());

    // Back down onto the item, and a touch that hardly moves is the item's tap.
    const Vec2 again = centreOf(item);
    touchDown(again);
    touchMove(again + Vec2(2, 3));
    touchUp(again + Vec2(2, 3));
    EXPECT_EQ(fired, std::vector<Object*>{item});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -440));

    // The menu taken out mid-drag leaves the view free for the next touch.
    const Vec2 last = centreOf(item);
    touchDown(last);
    touchMove(last + Vec2(0, 20));
    menu->removeFromParentAndCleanup(true);
    touchUp(last + Vec2(0, 20));
    touchDown(Vec2(200, 200));
    touchMove(Vec2(200, 230));
    EXPECT_TRUE(view->isDragging());
}

TEST_F(ScrollViewTest, ChildrenAreDrawnInsideAClipOfTheViewInWindowSpace) {
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    parent->setScale(2);
    view->retain();
    view->removeFromParent();
    parent->addChild(view);
    view->release();
    view->getContainer()->addChild(ColorLayer::create(Color4B(1, 2, 3, 255), 50, 50));
    DrawList list;
    parent->visit(list, AffineTransform(), 1);
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].kind, DrawCommand::Kind::ClipPush);
    EXPECT_EQ(list.commands()[0].clip, Rect(210, 220, 400, 600));
    EXPECT_EQ(list.commands()[1].kind, DrawCommand::Kind::Solid);
    EXPECT_EQ(list.commands()[2].kind, DrawCommand::Kind::ClipPop);
}
