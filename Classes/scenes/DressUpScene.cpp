/*
 * Lets the child dress the baby and then turns the same scene into the end screen. The clothes and
 * hair buttons fill one shared picker from different catalogues, and a tapped item changes the
 * texture of a sprite already placed on the body. Once both a dress and hair have been chosen the
 * next button appears, and pressing it hides the dressing tools and brings in the closing picture
 * and menu. Independently of this, a timer makes the baby cry until the toy is tapped; the crying
 * and tears flags keep sounds and animations from being started twice.
 */
#include "scenes/DressUpScene.h"

#include <string>

#include "ads/VandoAdServiceX.h"
#include "core/ActionHandler.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "items/BaseItem.h"
#include "menus/MapScene.h"
#include "menus/MoreFunIcon.h"
#include "platform/GoogleAnalyticsX.h"
#include "privacy/WayOutGate.h"

using namespace engine;

namespace {
constexpr const char* kCryMouth = "4_DressupScene/BabyGirl/cryMouth.png";
// Both babies get the girl's lips back when they calm down, as the art was delivered.
constexpr const char* kCalmLips = "4_DressupScene/BabyGirl/normalLips.png";
constexpr const char* kCrySound = "Sounds/Babby_Voices/Babby_Cry_After_Cut_1.wav";
// The toy's resting angle, restored after its rocking has been stopped.
constexpr float kToyRotation = -30.0f;
// Seconds between timer ticks, not between bouts of crying: a baby calmed 2 s after a tick cries
// again at the next one, 6 s later.
constexpr float kCryInterval = 8.0f;
constexpr int kMoreFunIconZ = 3;
}  // namespace

DressUpScene* DressUpScene::create() { return createAutoreleased<DressUpScene>(); }

Scene* DressUpScene::scene() {
    Scene* scene = Scene::create();
    if (DressUpScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool DressUpScene::init() {
    if (!BaseScene::init()) return false;
    setTouchEnabled(true);
    setBackground("4_DressupScene/bg.png");
    m_isDressChosen = m_isHairChosen = m_isCrying = m_isTearsRunning = false;
    setContent();
    // Scheduled after setContent because cry works on the lips, toy and tear sprites built there.
    schedule(
        "cry", [this](float) { cry(); }, kCryInterval);
    return true;
}

void DressUpScene::setContent() {
    SoundManager::playGamePlayBackgroundMusic();
    createSprites();
    setSpritesPositions();
    addSprites();
    setNavButtons(false);
    // Hidden but still present, so the back key starts this room again instead of closing the app.
    if (m_prevButton) m_prevButton->setVisible(false);
    // Hair and dress already hold a first picture, but stay unseen until the child picks one.
    m_hair->setVisible(false);
    m_dress->setVisible(false);
    // The pulse marks a button as worth pressing; openPicker stops it on the button that was
    // pressed.
    m_hairButton->runAction(ActionHandler::getRepeatingScaleToAction(0.5f, 0.9f, 1.0f));
    m_clothButton->runAction(ActionHandler::getRepeatingScaleToAction(0.5f, 0.9f, 1.0f));
}

void DressUpScene::createSprites() {
    // Kept in a member because setSpritesPositions needs the same gender for the height of the
    // eyes and hair.
    m_gender = GameManager::sharedGameManager()->m_babyGender;
    const bool boy = m_gender == GameManager::kBoy;
    // A gender other than boy takes the girl's art, so here the parts have a picture folder in
    // each case.
    const std::string baby = boy ? "4_DressupScene/BabyBoy/" : "4_DressupScene/BabyGirl/";

    m_closedEyes = makeSprite(baby + "blink.png");
    m_body = makeSprite(baby + "body.png");
    m_face = makeSprite(baby + "face.png");
    m_leftArm = makeSprite(baby + "leftArm.png");
    m_rightArm = makeSprite(baby + "rightArm.png");
    m_leftLeg = makeSprite(baby + "leftLeg.png");
    m_rightLeg = makeSprite(baby + (boy ? "rightLeg.png" : "rghtLeg.png"));
    m_lips = makeSprite(baby + "normalLips.png");
    m_hair = makeSprite(boy ? "4_DressupScene/Dressup/BoyHair/1.png" : "4_DressupScene/Dressup/GirlHair/1.png");
    m_diaper = makeSprite("4_DressupScene/feedDiaper/DiaperChange/DiaperClean/center.png");
    m_dress = makeSprite("4_DressupScene/Dressup/Clothes/1.png");
    m_tray = makeSprite("4_DressupScene/tray.png");
    m_picker.setGrid(makeSprite("1_FoodScene/Grid/grid.png"));
    for (std::size_t i = 0; i < kTearsPerSide; ++i) {
        m_leftTears[i] = makeSprite("4_DressupScene/Tears/l1.png");
        m_rightTears[i] = makeSprite("4_DressupScene/Tears/r1.png");
    }
    // `boy` is captured by value, since the callback runs long after this method has returned.
    m_hairButton =
        makeItem(boy ? "4_DressupScene/Buttons/boyHairButton.png" : "4_DressupScene/Buttons/girlHairButton.png",
                 [this, boy] { boy ? hairBoyButtonCallback() : hairGirlButtonCallback(); });
    m_clothButton = makeItem("4_DressupScene/Buttons/clothButton.png", [this] { dressButtonCallback(); });
    m_toy = makeItem("4_DressupScene/Toy-Random/Toy.png", [this] { toyClicked(); });
    m_buttonsMenu = Menu::create({m_hairButton, m_clothButton});
    m_toyMenu = Menu::create({m_toy});
}

void DressUpScene::setSpritesPositions() {
    const Size s = m_backgroundSize;
    const Size b = m_body->getContentSize();
    const Size f = m_face->getContentSize();
    const bool boy = m_gender == GameManager::kBoy;

    m_body->setPosition(0.5f * s.width, 0.4f * s.height);
    m_face->setPosition(0.5f * b.width, 1.4f * b.height);
    m_lips->setPosition(0.51f * f.width, 0.15f * f.height);
    m_closedEyes->setPosition(0.5f * f.width, (boy ? 0.54f : 0.44f) * f.height);
    m_diaper->setPosition(0.51f * b.width, 0.21f * b.height);
    m_leftArm->setAnchorPoint(Vec2(1, 0.5f));
    // The arm turns about its right edge, so half its width is added to put its middle at a tenth
    // of the body's width. With a body 200 wide and an arm 80 wide the shoulder lies at 20 + 40 =
    // 60 and the arm's middle at 20. The right arm mirrors this by subtracting.
    m_leftArm->setPosition(0.1f * b.width + 0.5f * m_leftArm->getContentSize().width, 0.715f * b.height);
    m_rightArm->setAnchorPoint(Vec2(0, 0.5f));
    m_rightArm->setPosition(0.95f * b.width - 0.5f * m_rightArm->getContentSize().width, 0.775f * b.height);
    m_leftLeg->setAnchorPoint(Vec2(0.5f, 1));
    // The same idea for the legs, which hang from their upper edge: half the leg's height is
    // added, so that its middle lies at 0.14 of the body's height.
    m_leftLeg->setPosition(0.18f * b.width, 0.14f * b.height + 0.5f * m_leftLeg->getContentSize().height);
    m_rightLeg->setAnchorPoint(Vec2(0.5f, 1));
    m_rightLeg->setPosition(0.83f * b.width, 0.136f * b.height + 0.5f * m_rightLeg->getContentSize().height);
    m_dress->setPosition(0.52f * b.width, 0.49f * b.height);
    m_hair->setPosition(0.5f * b.width, (boy ? 1.73f : 1.55f) * b.height);

    // Shares of the face's size, from the upper tear of a cheek to the lowest.
    const Vec2 left[kTearsPerSide] = {{0.23f, 0.37f}, {0.2f, 0.3f}, {0.21f, 0.23f}};
    const Vec2 right[kTearsPerSide] = {{0.8f, 0.37f}, {0.83f, 0.3f}, {0.82f, 0.23f}};
    for (std::size_t i = 0; i < kTearsPerSide; ++i) {
        m_leftTears[i]->setPosition(left[i].x * f.width, left[i].y * f.height);
        m_rightTears[i]->setPosition(right[i].x * f.width, right[i].y * f.height);
    }

    m_tray->setPosition(0.5f * s.width, 0.1f * s.height);
    m_hairButton->setPosition(0.35f * s.width, 0.09f * s.height);
    m_clothButton->setPosition(0.65f * s.width, 0.09f * s.height);
    m_buttonsMenu->setPosition(0, 0);
    Sprite* grid = m_picker.getGrid();
    // The grid's centre starts to the left of the background's edge; openPicker brings it in with
    // flyIn.
    grid->setPosition(-0.3f * s.width, 0.47f * s.height);
    grid->setScale(0.9f);
    m_toy->setPosition(0.715f * s.width, 0.63f * s.height);
    m_toy->setRotation(kToyRotation);
    m_toyMenu->setPosition(0, 0);
}

// The orders layer the baby: arms behind the body, then diaper (2), dress (4), face and legs (5)
// and hair (6), so that a dress covers the diaper but not the legs.
void DressUpScene::addSprites() {
    m_background->addChild(m_body);
    m_body->addChild(m_face, 5);
    m_face->addChild(m_lips, 2);
    m_face->addChild(m_closedEyes, 3);
    m_body->addChild(m_diaper, 2);
    m_body->addChild(m_leftArm, -1);
    m_body->addChild(m_rightArm, -1);
    m_body->addChild(m_leftLeg, 5);
    m_body->addChild(m_rightLeg, 5);
    m_body->addChild(m_dress, 4);
    m_body->addChild(m_hair, 6);
    for (std::size_t i = 0; i < kTearsPerSide; ++i) {
        m_leftTears[i]->setVisible(false);
        m_rightTears[i]->setVisible(false);
        m_face->addChild(m_leftTears[i]);
        m_face->addChild(m_rightTears[i]);
    }
    m_background->addChild(m_tray, 3);
    m_background->addChild(m_buttonsMenu, 3);
    // Above the buttons (3) and the toy (6), so the open picker is not covered by them.
    m_background->addChild(m_picker.getGrid(), 9);
    m_background->addChild(m_toyMenu, 6);

    m_closedEyes->setVisible(false);
    // Each round lasts 2 + 0.5 + 1.5 = 4 s, and the closing Hide makes sure the next one starts
    // with open eyes.
    m_closedEyes->runAction(RepeatForever::create(Sequence::create({
        DelayTime::create(2.0f),
        Blink::create(0.5f, 1),
        DelayTime::create(1.5f),
        Hide::create(),
    })));
}

void DressUpScene::dressButtonCallback() {
    // The picker is handed a plain pointer; the catalogue's owning pointer stays with the
    // GameManager.
    openPicker(GameManager::sharedGameManager()->m_clothesData.get(), m_clothButton);
}

void DressUpScene::hairGirlButtonCallback() {
    openPicker(GameManager::sharedGameManager()->m_girlHairData.get(), m_hairButton);
}

void DressUpScene::hairBoyButtonCallback() {
    openPicker(GameManager::sharedGameManager()->m_boyHairData.get(), m_hairButton);
}

// Clothes and hair share one picker, so the buttons of the previous catalogue are removed before
// the new ones are added. At the first opening nothing is built yet and the removal is skipped.
void DressUpScene::openPicker(Array* catalogue, MenuItemSprite* pressed) {
    pressed->stopAllActions();
    SoundManager::playButtonClick();
    if (m_picker.isBuilt()) m_picker.removeButtons();
    setVerticalGridStructure();
    populateVerticalScrollView(catalogue);
    m_picker.flyIn();
}

void DressUpScene::setVerticalGridStructure() {
    const Size s = m_backgroundSize;
    m_picker.setVerticalGridStructure(Vec2(0.25f * s.width, 0.49f * s.height),
                                      [this] { actionCallbackVerticalGridBackground(); });
}

void DressUpScene::actionCallbackVerticalGridBackground() { m_picker.actionCallbackVerticalGridBackground(); }

void DressUpScene::populateVerticalScrollView(Array* items) {
    m_picker.populateVerticalScrollView(items, [this](Object* sender) { menuItemCallback(sender); });
}

void DressUpScene::menuItemCallback(Object* sender) {
    const int i = m_picker.indexOfTappedButton(sender);
    // A negative index means that no button matched. It must be caught before the cast below,
    // which would turn -1 into a huge position.
    if (i < 0 || !m_picker.getItems()) return;
    auto* item = m_picker.getItems()->at<BaseItem>(std::size_t(i));
    // An item without a category cannot be assigned to dress or hair, so it is dropped before any
    // praise is heard.
    if (!item || !item->category) return;
    SoundManager::playGoodFeedbacksVoice();

    const std::string& category = item->category->text();
    const std::string picture = item->getInGameImageName()->text();
    // The category text decides which sprite changes. Any other text leaves the baby as it is and
    // sets neither flag.
    if (category == "Dress") {
        GoogleAnalyticsX::GA_sendEvent("DailyBonus", "TypeUsed", "Dress");
        m_isDressChosen = true;
        m_dress->setTextureWithFile(picture);
        m_dress->setVisible(true);
    } else if (category == "HairGirl" || category == "HairBoy") {
        GoogleAnalyticsX::GA_sendEvent("DailyBonus", "TypeUsed", category.c_str());
        m_isHairChosen = true;
        m_hair->setTextureWithFile(picture);
        m_hair->setVisible(true);
    }

    // Checked after each pick: a dress alone shows nothing, hair after it brings the button, and
    // later changes have no further effect because the button is already shown. It swings 15
    // percent of its width one way and 3 percent the other.
    if (m_isDressChosen && m_isHairChosen) showNextButton(0.15f, 0.03f);
}

void DressUpScene::cry() {
    // The timer goes on ticking while the baby cries; without this test each tick would add
    // another sound loop and another rocking action.
    if (m_isCrying) return;
    m_lips->setTextureWithFile(kCryMouth);
    SoundManager::playSound(kCrySound, true);
    m_isCrying = true;
    // The turns are relative: from -30 degrees to -40 and back, once a second.
    m_toy->runAction(RepeatForever::create(Sequence::create(RotateBy::create(0.5f, -10), RotateBy::create(0.5f, 10))));
    playTearAnim();
}

void DressUpScene::playTearAnim() {
    if (m_isTearsRunning) return;
    // The three tears of a side show one after another and vanish together every 1.5 s.
    const float waits[kTearsPerSide] = {0.3f, 0.6f, 0.9f};
    for (std::size_t i = 0; i < kTearsPerSide; ++i) {
        for (Sprite* tear : {m_leftTears[i], m_rightTears[i]}) {
            // The second tear, for example, waits 0.6 s and shows for 0.9 s. Each wait and its
            // remainder add up to 1.5 s, which keeps all six tears in step.
            tear->runAction(RepeatForever::create(Sequence::create({
                DelayTime::create(waits[i]),
                Show::create(),
                DelayTime::create(1.5f - waits[i]),
                Hide::create(),
            })));
        }
    }
    m_isTearsRunning = true;
}

void DressUpScene::toyClicked() {
    // While the baby is calm a tap does nothing, so it neither cuts off other effects nor plays
    // the happy voice.
    if (!m_isCrying) return;
    m_lips->setTextureWithFile(kCalmLips);
    // Stopping every effect is what ends the looping cry.
    SoundManager::stopAlleffects();
    SoundManager::playBabyHappyEffect();
    m_isCrying = false;
    m_toy->stopAllActions();
    // The rocking may have been stopped in the middle of a turn, and the next bout starts from
    // whatever angle is left here.
    m_toy->setRotation(kToyRotation);
    m_isTearsRunning = false;
    for (std::size_t i = 0; i < kTearsPerSide; ++i) {
        for (Sprite* tear : {m_leftTears[i], m_rightTears[i]}) {
            tear->stopAllActions();
            // Stopping the action can leave a tear showing, so it is hidden explicitly.
            tear->setVisible(false);
        }
    }
}

void DressUpScene::nextBtnPressed() { endScene(); }

void DressUpScene::endScene() {
    // The grid lies at order 9, above the end menu at 8, and would cover it if the picker were
    // still open.
    m_picker.getGrid()->setVisible(false);
    m_hairButton->setVisible(false);
    m_clothButton->setVisible(false);
    m_tray->setVisible(false);
    if (m_nextButton) m_nextButton->setVisible(false);
    // The heads-up display is first brought in here; setContent does not show it.
    showMenuHUD();

    const Size s = m_backgroundSize;
    Sprite* polaroid = makeSprite("5_EndScreen/polaroid.png");
    polaroid->setPosition(0.5f * s.width, 0.5f * s.height);
    // Starts at nothing so that the picture grows to full size within half a second. Order 4 puts
    // it in front of the baby but behind the toy and the end menu.
    polaroid->setScale(0);
    m_background->addChild(polaroid, 4);
    polaroid->runAction(Sequence::create(ScaleTo::create(0.5f, 1.0f), RotateTo::create(1.0f, 360)));

    MenuItemSprite* playAgain = makeItem("5_EndScreen/buttonPlayAgain.png", [this] { playAgainButtonCallback(); });
    MenuItemSprite* moreFun = makeItem("0_MainMenu/MoreFun.png", [this] { moreFunButtonCallback(); });
    playAgain->setPosition(0.25f * s.width, 0.19f * s.height);
    playAgain->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.05f), ScaleTo::create(0.5f, 0.95f))));
    moreFun->setPosition(0.7f * s.width, 0.16f * s.height);
    MoreFunIcon::attachTo(moreFun, Vec2(0.53f, 0.58f), kMoreFunIconZ);
    Menu* menu = Menu::create({playAgain, moreFun});
    menu->setPosition(0, 0);
    m_background->addChild(menu, 8);
}

// Unlike replay, which also returns to the map but leaves the progress alone, this resets the
// stage, and does so before the map scene is built.
void DressUpScene::playAgainButtonCallback() {
    // The whole story starts over from the home place.
    GameManager::sharedGameManager()->m_progressStage = 1;
    SoundManager::stopAlleffects();
    SoundManager::playButtonClick();
    replaceSceneWithFade(MapScene::scene());
}

void DressUpScene::moreFunButtonCallback() {
    GoogleAnalyticsX::GA_sendEvent("Networking", "Share", "FConnect");
    SoundManager::playButtonClick();
    // The call that shows more apps is passed to the gate as a callback, so the gate decides when
    // it runs.
    WayOutGate::open(this, [] { VandoAdServiceX::sharedVandoAdServiceX()->VAS_CB_ShowMoreApps(); });
}

void DressUpScene::replayButtonCallback() {
    SoundManager::stopAlleffects();
    replaceSceneWithFade(MapScene::scene());
}

// A new scene starts without the chosen dress and hair, since those choices are held in the layer
// being replaced.
void DressUpScene::prevBtnPressed() { replaceSceneWithFade(DressUpScene::scene()); }
