// The director's scene switching through the fade, and touches dispatched by priority.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

using Directing = EngineFixture;

TEST_F(Directing, FadeReplacesSceneAndReleasesTheOldOne) {
    Scene* first = Scene::create();
    runScene(first);
    frames(2);
    // The first scene must be in this count: losing it and gaining the second scene with its child
    // makes + 1 at the end, and a leaked transition would show up.
    const long baseline = Object::liveCount();

    Scene* second = Scene::create();
    second->addChild(Node::create());
    std::vector<Scene*> shown;
    Director::shared().setSceneChangeListener([&](Scene* s) { shown.push_back(s); });
    Director::shared().replaceScene(TransitionFade::create(0.5f, second, Color3B::white()));
    frames(1);
    EXPECT_TRUE(Director::shared().getRunningScene()->isTransition());
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(TouchDispatcher::shared().isDispatchEvents());
    // 0.5 s is 30 frames. After frame 30 the fade is still the running scene, and frame 31 makes
    // the switch.
    frames(29);
    EXPECT_TRUE(Director::shared().getRunningScene()->isTransition());
    frames(1);
    EXPECT_EQ(Director::shared().getRunningScene(), second);
    // The listener is told of the second scene once, and not of the transition.
    EXPECT_EQ(shown, std::vector<Scene*>{second});
    EXPECT_TRUE(TouchDispatcher::shared().isDispatchEvents());
    // The first scene is gone; the second (with one child) replaced it.
    EXPECT_EQ(Object::liveCount(), baseline + 1);
}

TEST_F(Directing, LastReplacementInAFrameWins) {
    runScene(Scene::create());
    Scene* a = Scene::create();
    Scene* b = Scene::create();
    // Without this reference the dropped scene could be destroyed within the frame, and isRunning
    // would read freed memory.
    Retained<Scene> keep(a);
    Director::shared().replaceScene(a);
    Director::shared().replaceScene(b);
    frames(1);
    EXPECT_EQ(Director::shared().getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
}

namespace {
struct Recorder : TargetedTouchHandler {
    Recorder(std::vector<std::string>& log, std::string name, bool claim)
        : log(log), name(std::move(name)), claim(claim) {}
    bool onTouchBegan(Touch*) override {
        log.push_back(name + ":began");
        return claim;
    }
    void onTouchEnded(Touch*) override { log.push_back(name + ":ended"); }
    // Owned by the test, which declares it before the handlers so that it is destroyed after them.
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
    tap(Vec2(1, 1));
    // A handler gets the end only if it claimed the beginning. menu declined, low swallowed what
    // popup had let through, and later therefore saw nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"popup:began", "menu:began", "low:began", "popup:ended", "low:ended"}));
    // Must run before the handlers on the stack die, as the shared dispatcher outlives the test
    // body.
    d.removeAllHandlers();
}
