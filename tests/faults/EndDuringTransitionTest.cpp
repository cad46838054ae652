// The run ending (the host closing the game, the back key on the map) while a scene
// change is still fading: both scenes of the change stop and are let go, so nothing of
// either is left running, holding key or touch handlers, or alive when the process ends.
// (A scene that had entered under the fade but never exited stayed held by the key
// dispatcher, and its looping animations outlived the run.)
#include <gtest/gtest.h>

#include <memory>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/Rotate.h"
#include "engine/base/Object.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "scenes/PushBreatheScene.h"
#include "support/SceneFixture.h"

namespace {

// A screen as every game screen is: a layer that takes the back key and runs a loop.
engine::Scene* screen() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setKeypadEnabled(true);
    layer->setTouchEnabled(true);
    engine::Node* spinner = engine::Node::create();
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
    layer->addChild(spinner);
    scene->addChild(layer);
    return scene;
}

class EndDuringTransition : public SceneFixture {
protected:
    void expectNothingLeftRunning() {
        EXPECT_EQ(engine::ActionManager::shared().size(), 0u) << "actions still held";
        EXPECT_EQ(engine::Scheduler::shared().size(), 0u) << "timers still held";
        EXPECT_EQ(engine::Director::shared().getRunningScene(), nullptr);
    }
};

TEST_F(EndDuringTransition, EndingAtAnyPointOfAFadeLetsBothScenesGo) {
    struct Case {
        const char* when;
        int framesIntoFade;
    };
    // The fade lasts 30 frames; it starts in the frame after the change was asked for.
    for (const Case& c : {Case{"as the fade begins", 1}, Case{"half-way", 15}, Case{"in its last frame", 30}}) {
        SCOPED_TRACE(c.when);
        engine::Director::shared().reset();
        setFrameSize(768, 1024);
        const long before = engine::Object::liveCount();
        runScene(screen());
        frames(10);
        engine::Director::shared().replaceScene(engine::TransitionFade::create(0.5f, screen()));
        frames(c.framesIntoFade);
        ASSERT_TRUE(engine::Director::shared().getRunningScene()->isTransition());
        engine::Director::shared().end();
        frames(1);
        expectNothingLeftRunning();
        EXPECT_EQ(engine::Object::liveCount(), before);
    }
}

TEST_F(EndDuringTransition, TheBreathingSceneMadeByTheBackKeyIsLetGoWhenTheRunEndsDuringItsFade) {
    runScene(PushBreatheScene::scene());
    seconds(1);
    engine::Retained<engine::Scene> first(engine::Director::shared().getRunningScene());
    engine::KeypadDispatcher::shared().dispatch(engine::KeypadDispatcher::Key::Back);
    frames(10);
    auto* fade = dynamic_cast<engine::TransitionScene*>(engine::Director::shared().getRunningScene());
    ASSERT_NE(fade, nullptr) << "the back key starts a fade to a new breathing scene";
    engine::Retained<engine::Scene> second(fade->getInScene());

    engine::Director::shared().end();
    frames(1);
    expectNothingLeftRunning();
    for (const engine::Scene* scene : {first.get(), second.get()}) {
        EXPECT_FALSE(scene->isRunning());
        EXPECT_EQ(scene->referenceCount(), 1u) << "only this test still holds the scene";
    }
}

}  // namespace
