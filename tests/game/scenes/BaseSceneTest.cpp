// The scene base as a child meets it: the heads-up display folding out and back, the
// sound switch, the camera's flash and save, home to the map, and the back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/base/Object.h"
#include "engine/host/NativeHost.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Audio.h"
#include "engine/services/MessageBox.h"
#include "engine/services/SettingsStore.h"
#include "menus/MapScene.h"
#include "scenes/BaseScene.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
// The Java class that the analytics events and the saved pictures go through.
constexpr const char* kAds = "com/vandoapps/AdNetworks/AdsHandler";

// A care scene in miniature: background, hidden navigation buttons, heads-up display.
class HudScene : public BaseScene {
public:
    static HudScene* create() { return createAutoreleased<HudScene>(); }
    // The order matters. The display is hung on the background, so the background comes first, and
    // the navigation buttons must be there before the previous one can be hidden.
    bool init() override {
        if (!BaseScene::init()) return false;
        setBackground("1_MapScene/bg.png");
        setNavButtons(false);
        m_prevButton->setVisible(false);
        showMenuHUD();
        return true;
    }
    // Counts instead of leaving the scene, so a test can see that the back key arrived here.
    void prevBtnPressed() override { ++prevPresses; }
    // The qualified name calls the base's own version, even if a subclass were to override it.
    void replayOfTheBase() { BaseScene::replayButtonCallback(); }

    // These getters open the base's protected members to the tests, which are not part of the
    // class.
    MenuItemSprite* menuItem() const { return m_menuItem; }
    MenuItemSprite* soundItem() const { return m_soundItem; }
    MenuItemSprite* homeItem() const { return m_homeItem; }
    MenuItemSprite* cameraItem() const { return m_cameraItem; }
    MenuItemSprite* replayItem() const { return m_replayItem; }
    MenuItemSprite* nextButton() const { return m_nextButton; }
    Sprite* background() const { return m_background; }
    bool hudOpen() const { return m_isHudOpen; }
    int prevPresses = 0;
};

class SceneBase : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<NativeHost>();
        // The raw pointer is taken before ownership moves to Host. It is good until TearDown()
        // installs null in its place.
        host = owned.get();
        Host::install(std::move(owned));
        // Settings go to a file in this test's own temporary directory, so no run sees what
        // another one stored.
        SettingsStore::shared().open(dir.file("settings.txt"));
        // Records the files in the order they start. Stops and other actions are left out.
        Audio::shared().setObserver([this](const Audio::Event& e) {
            if (e.action == Audio::Action::Play) played.push_back(e.file);
        });
    }
    void TearDown() override {
        // The observer holds this fixture's pointer, so it must be removed before the fixture is
        // destroyed.
        Audio::shared().setObserver(nullptr);
        Host::install(nullptr);
        EngineFixture::TearDown();
    }
    // The returned layer belongs to the running scene. It must not be used once another scene has
    // replaced that one.
    HudScene* start() {
        Scene* scene = Scene::create();
        HudScene* layer = HudScene::create();
        scene->addChild(layer);
        runScene(scene);
        return layer;
    }
    std::vector<std::vector<std::string>> events() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : host->callsTo(kAds, "GASendEvent")) {
            std::vector<std::string> texts;
            // Throws when an argument is not text, which fails the test: the events are expected
            // to carry strings alone.
            for (const auto& arg : call.args) texts.push_back(std::get<std::string>(arg));
            out.push_back(texts);
        }
        return out;
    }
    // The cache hands out the same object for the same file, so pictures can be compared by
    // pointer.
    static Texture* texture(const char* file) { return TextureCache::shared().addImage(file); }
    static Texture* pictureOf(MenuItemSprite* item) {
        // The cast is unchecked and relies on the item's normal image being a sprite.
        return static_cast<Sprite*>(item->getNormalImage())->getTexture();
    }

    TempDir dir;
    NativeHost* host = nullptr;
    std::vector<std::string> played;
};

// Compares with a small tolerance, because the places come from multiplied fractions.
void expectAt(const Node* node, Vec2 p) {
    EXPECT_NEAR(node->getPositionX(), p.x, 0.01f);
    EXPECT_NEAR(node->getPositionY(), p.y, 0.01f);
}
}  // namespace

TEST_F(SceneBase, MenuButtonFoldsTheDisplayOutAndBack) {
    HudScene* scene = start();
    const Size bg = scene->background()->getContentSize();
    const Vec2 m(0.18f * bg.width, 0.9f * bg.height);
    expectAt(scene->menuItem(), m);
    // Folded in, the four items lie hidden exactly behind the menu button, and they fold out from
    // there.
    for (MenuItemSprite* item : {scene->soundItem(), scene->homeItem(), scene->cameraItem(), scene->replayItem()}) {
        expectAt(item, m);
        EXPECT_FALSE(item->isVisible());
    }
    // The display hangs on the background, shrunk to 0.8.
    EXPECT_EQ(scene->menuItem()->getParent()->getParent(), scene->background());
    EXPECT_FLOAT_EQ(scene->menuItem()->getParent()->getScale(), 0.8f);

    tap(centreOf(scene->menuItem()));
    EXPECT_TRUE(scene->hudOpen());
    EXPECT_EQ(played.back(), "Sounds/SFX/Click.wav");
    // A little longer than the half second that a fold takes.
    seconds(0.6);
    const float h = scene->soundItem()->getContentSize().height;
    const float w = scene->cameraItem()->getContentSize().width;
    // Sound, home and replay go down in steps of 1.1 times the sound item's height, whatever their
    // own heights are. With a height of 100 they sit 110, 220 and 330 below the menu button. The
    // camera goes to the right by 1.1 times its own width.
    expectAt(scene->soundItem(), Vec2(m.x, m.y - 1.1f * h));
    expectAt(scene->homeItem(), Vec2(m.x, m.y - 2.2f * h));
    expectAt(scene->replayItem(), Vec2(m.x, m.y - 3.3f * h));
    expectAt(scene->cameraItem(), Vec2(m.x + 1.1f * w, m.y));
    for (MenuItemSprite* item : {scene->soundItem(), scene->homeItem(), scene->cameraItem(), scene->replayItem()}) {
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(item->getOpacity(), 255);
    }

    tap(centreOf(scene->menuItem()));
    EXPECT_FALSE(scene->hudOpen());
    seconds(0.6);
    for (MenuItemSprite* item : {scene->soundItem(), scene->homeItem(), scene->cameraItem(), scene->replayItem()}) {
        expectAt(item, m);
        EXPECT_FALSE(item->isVisible());
    }
}

// Every fold-out fades the items in, the first one of the scene as well as the later ones.
TEST_F(SceneBase, EveryFoldOutFadesTheItemsIn) {
    HudScene* scene = start();
    const MenuItemSprite* items[] = {scene->soundItem(), scene->homeItem(), scene->cameraItem(), scene->replayItem()};
    // The second round starts from items that have already been shown and folded away, so it fails
    // if they keep their full opacity from the first.
    for (const char* fold : {"first", "second"}) {
        SCOPED_TRACE(fold);
        tap(centreOf(scene->menuItem()));
        frames(15);  // a quarter of a second: halfway through the fade
        for (const MenuItemSprite* item : items) {
            EXPECT_TRUE(item->isVisible());
            // Fifteen of the fade's thirty frames give half of 255, about 128. One frame is worth
            // 8.5, so the tolerance allows for slightly less than one frame.
            EXPECT_NEAR(item->getOpacity(), 128, 8);
        }
        seconds(0.5);
        for (const MenuItemSprite* item : items) EXPECT_EQ(item->getOpacity(), 255);
        tap(centreOf(scene->menuItem()));
        seconds(0.6);
    }
}

TEST_F(SceneBase, TapsDuringTheFoldSwitchAtOnceAndTheLastOneWins) {
    HudScene* scene = start();
    // Three taps open, close and open again, each one landing before the last fold has ended.
    tap(centreOf(scene->menuItem()));
    frames(10);
    tap(centreOf(scene->menuItem()));  // closing, midway
    frames(10);
    tap(centreOf(scene->menuItem()));  // open again before the close has ended
    // Long enough for the interrupted close to have run to its end. If it were still active, it
    // would hide the items that the checks below expect to see.
    seconds(1.0);
    EXPECT_TRUE(scene->hudOpen());
    const Vec2 m = scene->menuItem()->getPosition();
    expectAt(scene->homeItem(), Vec2(m.x, m.y - 2.2f * scene->soundItem()->getContentSize().height));
    for (MenuItemSprite* item : {scene->soundItem(), scene->homeItem(), scene->cameraItem(), scene->replayItem()}) {
        EXPECT_TRUE(item->isVisible()) << "a closing fold hid an item of the open display";
        EXPECT_EQ(item->getOpacity(), 255);
    }
}

TEST_F(SceneBase, SoundItemShowsMuteWhenBuiltWhileSoundIsOffAndSwitchesSound) {
    // Must be set before start(), because the item picks its picture while the scene is being
    // built.
    GameManager::sharedGameManager()->m_isSoundOn = false;
    Audio::shared().playBackgroundMusic("Sounds/BGM/BGM_Menu.wav", true);
    HudScene* scene = start();
    EXPECT_EQ(pictureOf(scene->soundItem()), texture("UI/mute.png"));
    // Music was asked for before the scene existed, and once the scene is up it is expected to be
    // paused, not stopped, so that it can go on later.
    EXPECT_TRUE(Audio::shared().isBackgroundMusicPaused());

    tap(centreOf(scene->menuItem()));
    seconds(0.6);
    tap(centreOf(scene->soundItem()));
    EXPECT_TRUE(GameManager::sharedGameManager()->m_isSoundOn);
    EXPECT_EQ(pictureOf(scene->soundItem()), texture("UI/sound.png"));
    EXPECT_TRUE(Audio::shared().isBackgroundMusicPlaying());
    EXPECT_EQ(events().back(), (std::vector<std::string>{"Engagement", "Button", "Sound"}));

    // A looping effect does not end by itself, so it shows whether switching off touches effects.
    const unsigned xRay = Audio::shared().playEffect("Sounds/SFX/X_Ray.wav", true);
    tap(centreOf(scene->soundItem()));
    EXPECT_FALSE(GameManager::sharedGameManager()->m_isSoundOn);
    EXPECT_EQ(pictureOf(scene->soundItem()), texture("UI/mute.png"));
    EXPECT_TRUE(Audio::shared().isBackgroundMusicPaused());
    // Switching off leaves effects that already play (the button's click ends by itself).
    seconds(0.5);
    // The half second lets the click run out. The one effect left must be the looping one,
    // recognised by its id.
    ASSERT_EQ(Audio::shared().effects().size(), 1u);
    EXPECT_EQ(Audio::shared().effects().count(xRay), 1u);
}

TEST_F(SceneBase, CameraTwiceGivesTwoFlashesAndSavesTwoPictures) {
    HudScene* scene = start();
    tap(centreOf(scene->menuItem()));
    seconds(0.6);
    const std::size_t eventsBefore = events().size();
    tap(centreOf(scene->cameraItem()));
    // Five frames after the first tap, so that the second flash comes while the first is still
    // fading.
    frames(5);
    tap(centreOf(scene->cameraItem()));

    // Collected in the order of the scene's children, so the first entry is the older flash. The
    // opacity checks rely on that.
    std::vector<ColorLayer*> flashes;
    for (Node* child : scene->getChildren()) {
        if (auto* flash = dynamic_cast<ColorLayer*>(child)) flashes.push_back(flash);
    }
    ASSERT_EQ(flashes.size(), 2u);
    for (ColorLayer* flash : flashes) {
        EXPECT_EQ(flash->getZOrder(), 99);
        EXPECT_EQ(flash->getContentSize().width, 768);
        EXPECT_EQ(flash->getContentSize().height, 1024);
    }
    EXPECT_LT(flashes[0]->getOpacity(), 255);  // already fading when the second one came
    EXPECT_EQ(flashes[1]->getOpacity(), 255);
    // The saving comes later than the tap, once the flash has had time to fade.
    EXPECT_TRUE(host->callsTo(kAds, "saveScreenshotToGallery").empty());

    seconds(1.2);
    const auto saves = host->callsTo(kAds, "saveScreenshotToGallery");
    // One save for each tap: the second neither replaces the first nor is dropped.
    ASSERT_EQ(saves.size(), 2u);
    for (const auto& save : saves) {
        EXPECT_EQ(save.signature, "(Ljava/lang/String;)V");
        EXPECT_EQ(save.args, HostArgs{std::string("brimble")});
    }
    for (ColorLayer* flash : flashes) {
        EXPECT_EQ(flash->getParent(), scene);  // stays, fully transparent
        EXPECT_EQ(flash->getOpacity(), 0);
    }
    int shutters = 0;
    // The comparison counts as 1 or 0, so this adds up the shutter sounds among all the effects
    // played.
    for (const auto& file : played) shutters += file == "Sounds/SFX/Camera_Shutter.wav";
    EXPECT_EQ(shutters, 2);
    const std::vector<std::string> picture{"Engagement", "Share", "Picture"};
    const auto sent = events();
    // Looks only at events sent since the display was opened, as building and opening may have
    // sent some of their own.
    EXPECT_EQ(std::vector<std::vector<std::string>>(sent.begin() + eventsBefore, sent.end()),
              (std::vector<std::vector<std::string>>{picture, picture}));
}

TEST_F(SceneBase, BackKeyWithAHiddenPreviousButtonCallsPrevBtnPressed) {
    HudScene* scene = start();
    Director::shared().getGLView()->keyBack();
    // A hidden previous button still takes the back key, and the app stays open.
    EXPECT_EQ(scene->prevPresses, 1);
    EXPECT_FALSE(Director::shared().isEnded());
}

TEST_F(SceneBase, BackKeyWithoutNavigationButtonsClosesTheApp) {
    // The map has no navigation buttons, so the back key has nowhere to lead and ends the app.
    runScene(MapScene::scene());
    Director::shared().getGLView()->keyBack();
    EXPECT_TRUE(Director::shared().isEnded());
}

TEST_F(SceneBase, HomeLeadsToTheMapThroughAWhiteFade) {
    HudScene* scene = start();
    // Left looping on purpose: going home has to stop it. The click of the button itself is the
    // one effect that may still be heard.
    Audio::shared().playEffect("Sounds/SFX/X_Ray.wav", true);
    tap(centreOf(scene->menuItem()));
    seconds(0.6);
    tap(centreOf(scene->homeItem()));
    EXPECT_TRUE(Audio::shared().effects().empty() ||
                Audio::shared().effects().begin()->second.file == "Sounds/SFX/Click.wav");
    EXPECT_EQ(events().back(), (std::vector<std::string>{"Game_Play", "Button", "Play"}));
    // The change of scene takes hold on the next frame. Before that the running scene would still
    // be the old one.
    frames(1);
    auto* fade = dynamic_cast<TransitionFade*>(Director::shared().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_EQ(fade->getFadeColor(), Color3B::white());

    // Just past the half second of the fade, when the transition has handed over to the map
    // itself.
    seconds(0.6);
    Scene* running = Director::shared().getRunningScene();
    ASSERT_FALSE(running->isTransition());
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MapScene*>(running->getChildren().front()), nullptr);
}

TEST_F(SceneBase, NavigationButtonsSitAtTheirWindowPlaces) {
    HudScene* scene = start();
    MenuItemSprite* next = scene->nextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isVisible());
    // Measured from the right edge by the button's own width: a button 100 wide would sit at x =
    // 768 - 78 = 690. The height is 0.8 of 1024, about 819.
    expectAt(next, Vec2(768 - 0.78f * next->getContentSize().width, 0.8f * 1024));
}

TEST_F(SceneBase, ReplayOfTheBaseReportsAnAssertError) {
    HudScene* scene = start();
    // The list may already hold boxes from before, so the test checks that it grows by one and not
    // its length alone.
    const std::size_t before = MessageBox::shown().size();
    scene->replayOfTheBase();
    ASSERT_EQ(MessageBox::shown().size(), before + 1);
    EXPECT_EQ(MessageBox::shown().back().title, "Assert error");
}

TEST_F(SceneBase, ATouchIsReadInTheBackgroundsSpace) {
    // 800 x 1280: the 768 x 1024 background becomes 960 x 1280 and overhangs both sides.
    setFrameSize(800, 1280);
    // Set before start(), so that the scene is laid out with it. Dividing by 0.8 turns 768 x 1024
    // into 960 x 1280.
    Director::shared().setContentScaleFactor(0.8f);
    HudScene* scene = start();
    Touch touch(0, Vec2(0, 0));
    const Vec2 p = scene->touchInBackground(&touch);
    // The background is 160 wider than the screen, 80 on each side, so a touch at the screen's
    // left edge is already 80 into it. The heights match and y stays 0.
    EXPECT_NEAR(p.x, 80, 0.01f);
    EXPECT_NEAR(p.y, 0, 0.01f);
    // With no touch in the set the result has x = 0 instead of reading a touch that is not there.
    EXPECT_EQ(scene->touchInBackground(TouchSet{}).x, 0);
}
