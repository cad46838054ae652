// The input path as the game meets it: targeted handlers and layers, touches during a
// fade, the back and menu keys, handlers that leave while a touch is delivered, and
// several fingers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A layer recording what reaches it: touch sets (with their ids) and keys.
class Recorder : public Layer {
public:
    static Recorder* create() { return createAutoreleased<Recorder>(); }
    void onTouchesBegan(const TouchSet& t) override { log.push_back("began" + ids(t)); }
    void onTouchesMoved(const TouchSet& t) override { log.push_back("moved" + ids(t)); }
    void onTouchesEnded(const TouchSet& t) override { log.push_back("ended" + ids(t)); }
    void keyBackClicked() override { log.push_back("back"); }
    void keyMenuClicked() override { log.push_back("menu"); }
    std::vector<std::string> log;

private:
    // Each id is written with a space before it, in the order of the set, so fingers 2 and 3
    // beginning together log "began 2 3" as one entry. A test that compares the log therefore
    // checks grouping and order as well as ids.
    static std::string ids(const TouchSet& t) {
        std::string s;
        for (const Touch* touch : t) s += " " + std::to_string(touch->getId());
        return s;
    }
};

// The picture is a bare node with only a content size, so no texture is needed for the item to
// have an area that can be hit.
MenuItemSprite* button(Vec2 at, std::function<void(Object*)> callback) {
    Node* picture = Node::create();
    picture->setContentSize(Size(100, 100));
    MenuItemSprite* item = MenuItemSprite::create(picture, nullptr, std::move(callback));
    item->setPosition(at);
    return item;
}

// With the menu at (0, 0), an item's position is also the window point a test has to touch.
Menu* menuAtOrigin(std::initializer_list<MenuItem*> items) {
    Menu* menu = Menu::create(items);
    menu->setPosition(0, 0);
    return menu;
}

using Strings = std::vector<std::string>;

// A modal targeted layer that claims and swallows every touch, as an ad's backdrop.
class Backdrop : public Layer {
public:
    static Backdrop* create() { return createAutoreleased<Backdrop>(); }
    // The base init runs first, and the touch settings are made before touches are switched on.
    bool init() override {
        if (!Layer::init()) return false;
        setTouchMode(TouchMode::OneByOne);
        setTouchPriority(-200);
        setSwallowsTouches(true);
        setTouchEnabled(true);
        return true;
    }
    // Returning true claims the finger. Together with the swallowing set in init, this keeps the
    // touch from layers that take whole sets.
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

}  // namespace

using InputTest = EngineFixture;

// A claimed finger is taken out of its whole sequence, not just out of the first event. Finger 1
// belongs to the menu, so the layer's began, moved and ended sets each lack it.
TEST_F(InputTest, LayersGetTheTouchesNobodySwallowedAsOneSet) {
    Scene* scene = Scene::create();
    Recorder* layer = Recorder::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    int taps = 0;
    scene->addChild(menuAtOrigin({button(Vec2(100, 100), [&](Object*) { ++taps; })}));
    runScene(scene);

    // Three fingers in one event: the one on the button is the menu's.
    TouchDispatcher::shared().touchesBegan({{1, Vec2(100, 100)}, {2, Vec2(500, 500)}, {3, Vec2(600, 600)}});
    // Finger 3 stays still and finger 1 is the menu's, so only finger 2 is left for the layer's
    // moved set.
    TouchDispatcher::shared().touchesMoved({{2, Vec2(510, 500)}, {1, Vec2(101, 100)}});
    TouchDispatcher::shared().touchesEnded({{1, Vec2(101, 100)}, {2, Vec2(510, 500)}, {3, Vec2(600, 600)}});
    EXPECT_EQ(layer->log, (Strings{"began 2 3", "moved 2", "ended 2 3"}));
    EXPECT_EQ(taps, 1);
}

// Each menu follows its own finger, so the release of finger 9 fires "right" while finger 7 is
// still down on the other menu.
TEST_F(InputTest, TwoFingersOnTwoMenusEachFireOnTheirOwnRelease) {
    Scene* scene = Scene::create();
    Strings fired;
    scene->addChild(menuAtOrigin({button(Vec2(100, 100), [&](Object*) { fired.push_back("left"); })}));
    scene->addChild(menuAtOrigin({button(Vec2(600, 100), [&](Object*) { fired.push_back("right"); })}));
    runScene(scene);
    touchDown(Vec2(100, 100), 7);
    touchDown(Vec2(600, 100), 9);
    touchUp(Vec2(600, 100), 9);
    EXPECT_EQ(fired, Strings{"right"});
    // Ten units off in both directions is still on the 100 by 100 button, so the release there
    // counts as a tap.
    touchMove(Vec2(90, 90), 7);
    touchUp(Vec2(90, 90), 7);
    EXPECT_EQ(fired, (Strings{"right", "left"}));
}

// A menu that is following one finger turns down a second, even over another of its items. The
// refused finger 2 then goes on to the layer like any unswallowed touch.
TEST_F(InputTest, ASecondFingerOnABusyMenuIsNotClaimed) {
    Scene* scene = Scene::create();
    Recorder* layer = Recorder::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    // The items add 1 and 10, so the sum tells which of them fired: 1 means only the first did, 10
    // only the second, 11 both.
    int taps = 0;
    scene->addChild(menuAtOrigin(
        {button(Vec2(100, 100), [&](Object*) { ++taps; }), button(Vec2(300, 100), [&](Object*) { taps += 10; })}));
    runScene(scene);
    touchDown(Vec2(100, 100), 1);
    touchDown(Vec2(300, 100), 2);
    touchUp(Vec2(300, 100), 2);
    touchUp(Vec2(100, 100), 1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(layer->log, (Strings{"began 2", "ended 2"}));
}

// Both scenes have a button at the same point, so a touch that leaks through the fade to either of
// them shows in one of the two counters.
TEST_F(InputTest, TouchesAreOffDuringAFadeAndFingersDownBeforeItAreForgotten) {
    Scene* first = Scene::create();
    int firstTaps = 0;
    first->addChild(menuAtOrigin({button(Vec2(100, 100), [&](Object*) { ++firstTaps; })}));
    runScene(first);
    Scene* second = Scene::create();
    int secondTaps = 0;
    second->addChild(menuAtOrigin({button(Vec2(100, 100), [&](Object*) { ++secondTaps; })}));

    touchDown(Vec2(100, 100), 1);  // lifted only after the fade began
    Director::shared().replaceScene(TransitionFade::create(0.5f, second, Color3B::white()));
    // One frame lets the replacement take effect before the finger is lifted.
    frames(1);
    touchUp(Vec2(100, 100), 1);
    tap(Vec2(100, 100), 2);
    seconds(0.25);
    tap(Vec2(100, 100), 3);
    EXPECT_EQ(firstTaps, 0);
    EXPECT_EQ(secondTaps, 0);

    // With the 0.25 seconds above this makes more than the 0.5 seconds of the fade, so the second
    // scene itself is running and no longer the transition.
    seconds(0.3);
    ASSERT_EQ(Director::shared().getRunningScene(), second);
    touchUp(Vec2(100, 100), 1);  // the forgotten finger's late end reaches nobody
    EXPECT_EQ(secondTaps, 0);
    tap(Vec2(100, 100), 4);
    EXPECT_EQ(secondTaps, 1);
}

TEST_F(InputTest, BackAndMenuKeysReachKeypadLayersOnlyWhileRunning) {
    Scene* scene = Scene::create();
    Recorder* listening = Recorder::create();
    listening->setKeypadEnabled(true);
    Recorder* deaf = Recorder::create();
    // This layer has no parent yet, so the test holds its own reference to keep it alive until it
    // is added to the scene.
    Retained<Recorder> later(Recorder::create());
    later->setKeypadEnabled(true);  // not in a running scene yet
    scene->addChild(listening);
    scene->addChild(deaf);
    runScene(scene);
    GLView* view = Director::shared().getGLView();
    view->keyBack();
    view->keyMenu();
    EXPECT_EQ(listening->log, (Strings{"back", "menu"}));
    EXPECT_TRUE(deaf->log.empty());
    EXPECT_TRUE(later->log.empty());

    scene->addChild(later.get());
    // Removal drops the scene's reference, and the log is still read afterwards. The extra
    // reference keeps the layer alive until the matching release.
    listening->retain();
    listening->removeFromParent();
    // The same key press checks both directions: the removed layer's log stays at two entries,
    // while the layer just added to the running scene gets its first.
    view->keyBack();
    EXPECT_EQ(listening->log.size(), 2u);
    listening->release();
    EXPECT_EQ(later->log, Strings{"back"});
    later->setKeypadEnabled(false);
    view->keyBack();
    EXPECT_EQ(later->log, Strings{"back"});
}

// The layer takes itself out of the scene while its own key handler is running. The second press
// then comes before any frame has passed and must cope with the layer being gone.
TEST_F(InputTest, AKeyHandlerThatReplacesItsSceneLeavesCleanly) {
    struct Leaving : Recorder {
        static Leaving* create() { return createAutoreleased<Leaving>(); }
        void keyBackClicked() override {
            // Logging comes before the removal, since the removal may drop the last reference to
            // this layer and its members must not be touched after that.
            Recorder::keyBackClicked();
            removeFromParent();
        }
    };
    Scene* scene = Scene::create();
    Leaving* layer = Leaving::create();
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    runScene(scene);
    Director::shared().getGLView()->keyBack();
    Director::shared().getGLView()->keyBack();
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(InputTest, AMenuCallbackMayRemoveItsOwnMenu) {
    Scene* scene = Scene::create();
    Recorder* layer = Recorder::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    int taps = 0;
    // The callback captures this variable by reference, so it can be declared before the menu
    // exists. It must be assigned before the first tap.
    Menu* menu = nullptr;
    menu = menuAtOrigin({button(Vec2(100, 100), [&](Object*) {
        ++taps;
        menu->removeFromParent();
    })});
    scene->addChild(menu);
    runScene(scene);
    // Counted once the scene is running, so that a lower number later can only come from objects
    // freed since.
    const long before = Object::liveCount();
    tap(Vec2(100, 100));
    frames(1);
    EXPECT_EQ(taps, 1);
    EXPECT_LT(Object::liveCount(), before);  // the menu and its item are gone
    tap(Vec2(100, 100));
    EXPECT_EQ(taps, 1);
    // The first tap was the menu's and is not in the log. The second finds no menu and falls
    // through to the layer, with finger id 0.
    EXPECT_EQ(layer->log, (Strings{"began 0", "ended 0"}));
}

TEST_F(InputTest, AMenuCallbackThatReplacesTheSceneFreesTheOldOne) {
    runScene(Scene::create());
    frames(1);
    // The baseline is taken with one empty scene running. The test ends with another empty scene
    // running, so equal counts mean that the old scene, its menu and the transitions were all
    // freed.
    const long baseline = Object::liveCount();
    Scene* first = Scene::create();
    int taps = 0;
    first->addChild(menuAtOrigin({button(Vec2(100, 100), [&](Object*) {
        ++taps;
        Director::shared().replaceScene(TransitionFade::create(0.5f, Scene::create(), Color3B::white()));
    })}));
    Director::shared().replaceScene(first);
    frames(1);
    tap(Vec2(100, 100));
    // The replacement asked for in the callback waits for the next frame. The second tap thus runs
    // the callback again and asks for a second transition in place of the first, hence two taps.
    tap(Vec2(100, 100));  // a second tap in the same frame still reaches the old menu
    // Longer than the 0.5 seconds of the fade, so the transition has finished and can be freed as
    // well.
    seconds(0.6);
    EXPECT_EQ(taps, 2);
    EXPECT_NE(Director::shared().getRunningScene(), first);
    // Only the new scene remains in place of the old one.
    EXPECT_EQ(Object::liveCount(), baseline);
}

TEST_F(InputTest, AHandlerRemovedByAnEarlierOneGetsNothing) {
    Scene* scene = Scene::create();
    Recorder* layer = Recorder::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    scene->addChild(menuAtOrigin({button(Vec2(100, 100), [&](Object*) { layer->setTouchEnabled(false); })}));
    // Not swallowing, so the layer would see the touch after the menu.
    struct Watcher : TargetedTouchHandler {
        Layer* victim = nullptr;
        // The victim is removed in the middle of the delivery. Returning false leaves the touch
        // unclaimed, so only the removal can keep it from the layer.
        bool onTouchBegan(Touch*) override {
            victim->removeFromParent();
            return false;
        }
    } watcher;
    runScene(scene);
    watcher.victim = layer;
    TouchDispatcher::shared().addTargetedHandler(&watcher, nullptr, -200, false);
    tap(Vec2(700, 900));
    EXPECT_TRUE(layer->log.empty());
    // The handler lives on the test's stack and was registered by address, so it has to be taken
    // out before the test returns.
    TouchDispatcher::shared().removeHandler(&watcher);
}

// A scale of zero leaves a layer no area, so it must not claim touches, whether the scale is its
// own or that of a parent.
TEST_F(InputTest, ATargetedLayerScaledToNothingIsPassedOver) {
    Scene* scene = Scene::create();
    Recorder* below = Recorder::create();
    below->setTouchEnabled(true);
    scene->addChild(below);
    Node* popup = Node::create();
    scene->addChild(popup, 5);
    Backdrop* backdrop = Backdrop::create();
    popup->addChild(backdrop);
    runScene(scene);

    tap(Vec2(300, 300));
    EXPECT_EQ(backdrop->began, 1);
    EXPECT_TRUE(below->log.empty());

    // The first pass shrinks the layer itself, the second its parent. The cast gives both list
    // entries one type, which the braced list needs.
    for (Node* shrunk : {static_cast<Node*>(backdrop), popup}) {
        shrunk->setScale(0);
        tap(Vec2(300, 300));
        EXPECT_EQ(backdrop->began, 1);
        // Restored so that the next pass, and the touch after the loop, start with a layer of full
        // size.
        shrunk->setScale(1);
    }
    // Two passes with one tap each give the layer below two began and ended pairs.
    EXPECT_EQ(below->log, (Strings{"began 0", "ended 0", "began 0", "ended 0"}));

    // Shrunk while a finger is on it: the touch it claimed still ends there.
    touchDown(Vec2(300, 300));
    // The scale is looked at when a touch begins, not when it ends: the claimed finger is not
    // handed to the layer below, whose log stays at four entries.
    popup->setScale(0);
    touchUp(Vec2(300, 300));
    EXPECT_EQ(backdrop->began, 2);
    EXPECT_EQ(below->log.size(), 4u);
}
