// Objects, nodes and the director's scene switching.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Checks each component with an absolute tolerance, because float sines, cosines and products
// leave small residues. A wrong x does not hide a wrong y.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
}  // namespace

using Objects = EngineFixture;

// Both nodes are counted until the frame ends. The frame then drops the unretained one, and the
// retained one lives on until its own release, so the count above liveAtStart_ goes 2, 1, 0.
TEST_F(Objects, AutoreleasedObjectDiesAtFrameEndUnlessRetained) {
    Node* kept = Node::create();
    kept->retain();
    Node::create();
    EXPECT_EQ(Object::liveCount(), liveAtStart_ + 2);
    frames(1);
    EXPECT_EQ(Object::liveCount(), liveAtStart_ + 1);
    kept->release();
    EXPECT_EQ(Object::liveCount(), liveAtStart_);
}

TEST_F(Objects, ContainersRetainWhatTheyHoldAndKeepOrder) {
    Array* list = Array::create();
    list->retain();
    list->addObject(String::create("a"));
    list->addObject(Integer::create(7));
    Dictionary* dict = Dictionary::create();
    dict->retain();
    dict->setObject(String::create("x"), "k2");
    dict->setObject(String::create("y"), "k1");
    // Setting an existing key swaps its value but keeps the key's place, which is why allKeys
    // gives k2 before k1: order of first insertion, not sorted order.
    dict->setObject(String::create("z"), "k2");
    frames(1);
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(list->at<String>(0)->text(), "a");
    EXPECT_EQ(list->at<Integer>(1)->value(), 7);
    EXPECT_EQ(list->objectAtIndex(2), nullptr);
    EXPECT_EQ(dict->get<String>("k2")->text(), "z");
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"k2", "k1"}));
    list->release();
    dict->release();
    EXPECT_EQ(Object::liveCount(), liveAtStart_);
}

using Nodes = EngineFixture;

TEST_F(Nodes, RotationIsClockwiseAboutTheAnchor) {
    Node* n = Node::create();
    // The anchor is local (50, 25) and is placed at (200, 300). The tested point lies 50 to its
    // right, so a clockwise quarter turn with y pointing up puts it 50 below, at (200, 250).
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(200, 300);
    n->setRotation(90);
    // The right-middle point of the box turns clockwise to below the centre.
    expectNear(n->convertToWorldSpace(Vec2(100, 25)), Vec2(200, 250));
    expectNear(n->convertToNodeSpace(Vec2(200, 250)), Vec2(100, 25));
}

TEST_F(Nodes, NestedScaleAndBoundingBox) {
    Node* parent = Node::create();
    parent->setContentSize(Size(400, 400));
    parent->setScale(2);
    parent->setPosition(10, 20);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(100, 100);
    child->setScaleX(3);
    parent->addChild(child);
    // The box is in the parent's space and ignores the parent's scale of 2. The width is 20 * 3 =
    // 60 and the left edge 100 - 10 * 3 = 70, as the anchor is 10 units into the child. In the
    // world the anchor lies at 2 * 100 + 10 = 210 and 2 * 100 + 20 = 220.
    const Rect box = child->boundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 70);
    EXPECT_FLOAT_EQ(box.size.width, 60);
    EXPECT_FLOAT_EQ(box.size.height, 10);
    expectNear(child->convertToWorldSpace(Vec2(10, 5)), Vec2(210, 220));
}

TEST(Transforms, OnlyARegularTransformHasAnInverse) {
    const AffineTransform placed = AffineTransform::translation(30, -20) * AffineTransform::rotationClockwise(30) *
                                   AffineTransform::scaling(2, 0.5f);
    const auto back = placed.inverted();
    ASSERT_TRUE(back.has_value());
    expectNear(back->apply(placed.apply(Vec2(7, 11))), Vec2(7, 11));

    AffineTransform shear;  // maps the plane onto the line y = x
    // The determinant is 1 * 1 - 1 * 1 = 0.
    shear.a = 1, shear.b = 1, shear.c = 1, shear.d = 1;
    // 1e-25 squared is 1e-50, below the smallest positive float, so that determinant becomes 0.
    // 1e-39 can still be represented, but its reciprocal 1e39 exceeds the largest float, about
    // 3.4e38.
    const struct {
        const char* name;
        AffineTransform t;
    } singular[] = {
        {"scale 0", AffineTransform::scaling(0, 0)},
        {"flat on x", AffineTransform::scaling(0, 3)},
        {"flat on y", AffineTransform::translation(5, 5) * AffineTransform::scaling(2, 0)},
        {"onto a line", shear},
        // Not quite 0, but too small to undo in floats.
        {"scale 1e-25, the determinant underflows", AffineTransform::scaling(1e-25f, 1e-25f)},
        {"scale 1e-39 on x, the inverse overflows", AffineTransform::scaling(1e-39f, 1)},
    };
    for (const auto& c : singular) EXPECT_FALSE(c.t.inverted().has_value()) << c.name;
}

TEST_F(Nodes, NoWindowPointLiesOnANodeScaledToNothing) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    Node* child = Node::create();
    child->setContentSize(Size(50, 50));
    parent->addChild(child);
    EXPECT_FALSE(child->isCollapsed());
    expectNear(*child->pointInNodeSpace(Vec2(110, 120)), Vec2(10, 20));

    // Only the parent is scaled, yet the child must report the collapse, because its path to the
    // window runs through the parent.
    parent->setScale(0);
    EXPECT_TRUE(child->isCollapsed());
    EXPECT_FALSE(child->pointInNodeSpace(Vec2(100, 100)).has_value());
    // Code that tests the plain conversion against boxes finds it in none.
    const Vec2 nowhere = child->convertToNodeSpace(Vec2(100, 100));
    const Rect box(0, 0, 50, 50);
    EXPECT_FALSE(box.containsPoint(nowhere));
    EXPECT_FALSE(Rect(nowhere, Size(10, 10)).intersectsRect(box));
    EXPECT_FALSE(box.intersectsRect(Rect(nowhere, Size(10, 10))));
    parent->setScale(1);
    EXPECT_FALSE(child->isCollapsed());
}

TEST_F(Nodes, LayersScaleAboutTheirAnchorButSitAtTheirPosition) {
    Layer* layer = Layer::create();
    layer->setContentSize(Size(100, 100));
    layer->setPosition(0, 0);
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
    // Scaling keeps the anchor, here the middle (50, 50), in place, so the corner moves to 50 - 50
    // * 0.5 = 25. At scale 1 the corner sits exactly at the position.
    layer->setScale(0.5f);
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(25, 25));
}

TEST_F(Nodes, ZOrderAscendingWithTiesInInsertionOrder) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, a, c}));
    parent->reorderChild(a, 1);  // re-ordering moves it behind its equals
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, c, a}));
}

TEST_F(Nodes, EnterExitAndCleanupReachTheSubtree) {
    Scene* scene = Scene::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    scene->addChild(child);
    int fired = 0;
    grandchild->schedule(
        "tick", [&](float) { ++fired; }, 0.5f);
    runScene(scene);
    EXPECT_TRUE(grandchild->isRunning());
    seconds(1.0);
    EXPECT_EQ(fired, 2);
    // Removal drops the scene's hold on the child. This extra reference keeps the child, and
    // through it the grandchild, alive for the checks below.
    Retained<Node> keep(child);
    child->removeFromParent();
    EXPECT_FALSE(grandchild->isRunning());
    EXPECT_FALSE(grandchild->isScheduled("tick"));
}

using Scheduling = EngineFixture;

TEST_F(Scheduling, IntervalRepeatDelayAndSelfUnschedule) {
    Scene* scene = Scene::create();
    runScene(scene);
    std::vector<unsigned long> at;
    // A repeat count of 2 means two firings after the first, three in all. At 60 frames a second
    // the interval of 0.25 s is 15 frames.
    scene->schedule(
        "r", [&](float) { at.push_back(Director::shared().getTotalFrames()); }, 0.25f, 2, 1.0f);
    int once = 0;
    scene->scheduleOnce(
        "once", [&](float) { ++once; }, 0.1f);
    int self = 0;
    // Without an interval the callback runs every frame. It removes its own entry while it is
    // being called, and over the remaining frames the count must stay at 3.
    scene->schedule("self", [&](float) {
        if (++self == 3) scene->unschedule("self");
    });
    seconds(3);
    // The frame counter reads k during the k-th frame after scheduling: the first firing
    // waits the 1 s delay (60 frames), the repeats follow every 15 frames.
    EXPECT_EQ(at, (std::vector<unsigned long>{60, 75, 90}));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(self, 3);
}

using Directing = EngineFixture;

TEST_F(Directing, FadeReplacesSceneAndReleasesTheOldOne) {
    Scene* first = Scene::create();
    runScene(first);
    frames(2);
    // Includes the first scene. By the end that one has gone (-1) and the second and its child
    // have come (+2), which gives baseline + 1 provided the transition is freed too.
    const long baseline = Object::liveCount();

    Scene* second = Scene::create();
    second->addChild(Node::create());
    std::vector<Scene*> shown;
    Director::shared().setSceneChangeListener([&](Scene* s) { shown.push_back(s); });
    Director::shared().replaceScene(TransitionFade::create(0.5f, second, Color3B::white()));
    // The request takes effect with this frame. The fade lasts 0.5 s, or 30 frames: after 1 + 29
    // frames the transition is still the running scene, and the next frame hands over to the
    // second.
    frames(1);
    EXPECT_TRUE(Director::shared().getRunningScene()->isTransition());
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(TouchDispatcher::shared().isDispatchEvents());
    frames(29);
    EXPECT_TRUE(Director::shared().getRunningScene()->isTransition());
    frames(1);
    EXPECT_EQ(Director::shared().getRunningScene(), second);
    EXPECT_EQ(shown, std::vector<Scene*>{second});
    EXPECT_TRUE(TouchDispatcher::shared().isDispatchEvents());
    // The first scene is gone; the second (with one child) replaced it.
    EXPECT_EQ(Object::liveCount(), baseline + 1);
}

TEST_F(Directing, LastReplacementInAFrameWins) {
    runScene(Scene::create());
    Scene* a = Scene::create();
    Scene* b = Scene::create();
    // Holds a past the frame, so that asking it whether it runs does not read a destroyed object.
    Retained<Scene> keep(a);
    Director::shared().replaceScene(a);
    Director::shared().replaceScene(b);
    frames(1);
    EXPECT_EQ(Director::shared().getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
}

namespace {
// The handlers write to one shared log, which shows their order relative to each other. The log is
// held by reference and must outlive them.
struct Recorder : TargetedTouchHandler {
    Recorder(std::vector<std::string>& log, std::string name, bool claim)
        : log(log), name(std::move(name)), claim(claim) {}
    bool onTouchBegan(Touch*) override {
        log.push_back(name + ":began");
        return claim;
    }
    void onTouchEnded(Touch*) override { log.push_back(name + ":ended"); }
    std::vector<std::string>& log;
    std::string name;
    bool claim;
};
}  // namespace

TEST_F(Directing, TouchesGoByPriorityAndStopAtASwallower) {
    std::vector<std::string> log;
    Recorder low(log, "low", true), menu(log, "menu", false), popup(log, "popup", true), later(log, "later", true);
    auto& d = TouchDispatcher::shared();
    d.addTargetedHandler(&low, nullptr, 0, true);
    d.addTargetedHandler(&menu, nullptr, -128, true);
    d.addTargetedHandler(&popup, nullptr, -128, false);  // same priority, registered later: goes first
    d.addTargetedHandler(&later, nullptr, 5, true);
    // popup claims the touch without swallowing it, so it travels on. menu declines, so its
    // swallow flag has no effect and it gets no end. low claims and swallows, so later is not
    // asked.
    tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"popup:began", "menu:began", "low:began", "popup:ended", "low:ended"}));
    // The handlers live on the stack while the dispatcher is shared, so they must be unregistered
    // before they go out of scope.
    d.removeAllHandlers();
}
