// Nodes: their transforms, bounding boxes, z-order and enter/exit/cleanup through the
// subtree; the scheduler's intervals, repeats and delays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

using Nodes = EngineFixture;

TEST_F(Nodes, RotationIsClockwiseAboutTheAnchor) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    // Local (50, 25) becomes the fixed point of the turn, so (100, 25), which is 50 to its right,
    // ends 50 below (200, 300).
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
    // Expressed in the parent's space: the parent's scale of 2 shows only in the world position
    // below, 2 * 100 + 10 = 210 and 2 * 100 + 20 = 220.
    const Rect box = child->boundingBox();
    // The anchor is 10 units into the child, stretched to 30, so the left edge is 100 - 30 = 70.
    EXPECT_FLOAT_EQ(box.minX(), 70);
    EXPECT_FLOAT_EQ(box.size.width, 60);
    EXPECT_FLOAT_EQ(box.size.height, 10);
    expectNear(child->convertToWorldSpace(Vec2(10, 5)), Vec2(210, 220));
}

TEST_F(Nodes, NoWindowPointLiesOnANodeScaledToNothing) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    Node* child = Node::create();
    child->setContentSize(Size(50, 50));
    parent->addChild(child);
    EXPECT_FALSE(child->isCollapsed());
    // With no scaling, the parent's position is simply taken off: 110 - 100 = 10 and 120 - 100 =
    // 20.
    expectNear(*child->pointInNodeSpace(Vec2(110, 120)), Vec2(10, 20));

    parent->setScale(0);
    EXPECT_TRUE(child->isCollapsed());
    // Empty even for (100, 100), the very point to which the whole child has shrunk.
    EXPECT_FALSE(child->pointInNodeSpace(Vec2(100, 100)).has_value());
    // Code that tests the plain conversion against boxes finds it in none.
    const Vec2 nowhere = child->convertToNodeSpace(Vec2(100, 100));
    const Rect box(0, 0, 50, 50);
    EXPECT_FALSE(box.containsPoint(nowhere));
    // Checked with the operands both ways round, so the result does not depend on which rectangle
    // is asked.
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
    layer->setScale(0.5f);
    // The middle (50, 50) stays fixed, so the corner is at 50 - 50 * 0.5 = 25.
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
    // d at -1 and b at 0 come first; a and c share 1 and keep the order in which they were added.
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
    // Once removed, the child has no parent to hold it, and without this reference the checks on
    // the grandchild could read freed nodes.
    Retained<Node> keep(child);
    // The timer is gone from the grandchild too, so the cleanup goes down the subtree and not just
    // to the removed node.
    child->removeFromParent();
    EXPECT_FALSE(grandchild->isRunning());
    EXPECT_FALSE(grandchild->isScheduled("tick"));
}

using Scheduling = EngineFixture;

TEST_F(Scheduling, IntervalRepeatDelayAndSelfUnschedule) {
    Scene* scene = Scene::create();
    runScene(scene);
    std::vector<unsigned long> at;
    // The numbers are interval, repeats and delay. The 2 counts the firings after the first, so
    // three are recorded.
    scene->schedule(
        "r", [&](float) { at.push_back(Director::shared().getTotalFrames()); }, 0.25f, 2, 1.0f);
    int once = 0;
    scene->scheduleOnce(
        "once", [&](float) { ++once; }, 0.1f);
    int self = 0;
    scene->schedule("self", [&](float) {
        // The entry is removed from inside its own callback, and must not run again in the rest of
        // the 3 s.
        if (++self == 3) scene->unschedule("self");
    });
    seconds(3);
    // The frame counter reads k during the k-th frame after scheduling: the first firing
    // waits the 1 s delay (60 frames), the repeats follow every 15 frames.
    EXPECT_EQ(at, (std::vector<unsigned long>{60, 75, 90}));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(self, 3);
}
