/*
 * Builds the map from menu items laid on the background, then lets taps and timed actions drive
 * it. init() sets up in order: setContent() calls setBackground() first, and the buttons, the
 * labels and the ad delay are then placed on or run by m_background. A tap goes from an item's
 * callback to goToPlace(), which checks the progress stage, builds the next scene, keeps it in
 * m_nextScene and hands over to gotoNextScene() for the fade. The stage and the ad turn live in
 * GameManager, so they outlast any one map.
 */
#include "menus/MapScene.h"

#include "ads/AdPlacements.h"
#include "ads/VandoAdServiceX.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Object.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "menus/MoreFunIcon.h"
#include "platform/GoogleAnalyticsX.h"
#include "privacy/WayOutGate.h"
#include "scenes/BabyScene.h"
#include "scenes/DiaperScene.h"
#include "scenes/FoodScene.h"
#include "scenes/GeneralCheckupScene.h"
#include "scenes/PushBreatheScene.h"

using namespace engine;

namespace {
constexpr int kLabelZ = 4;

// Plain functions of one signature, so that goToPlace() can take any destination as a pointer and
// build the scene only once the tap is accepted.
Scene* foodScene() { return FoodScene::scene(); }
Scene* checkupScene() { return GeneralCheckupScene::scene(); }
Scene* laborScene() { return PushBreatheScene::scene(); }
Scene* babyScene() { return BabyScene::scene(); }
Scene* diaperScene() { return DiaperScene::scene(); }

// A label that was never made is skipped, and a picture that fails to load leaves the label with
// the texture it had.
void showPicture(Sprite* label, const char* picture) {
    if (!label) return;
    if (Texture* texture = TextureCache::shared().addImage(picture)) label->setTexture(texture);
}
}  // namespace

MapScene::MapScene() = default;

MapScene::~MapScene() = default;

MapScene* MapScene::create() { return createAutoreleased<MapScene>(); }

Scene* MapScene::scene() {
    Scene* scene = Scene::create();
    // When the layer cannot be made, the caller still gets an engine scene, only without a map in
    // it.
    if (MapScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool MapScene::init() {
    // A failed base stops here, before the screen is reported, the music starts or anything is
    // built.
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("MapScene");
    SoundManager::playMenuBackgroundMusic();
    setContent();
    addMoreFunButton();
    // A scale to the scale it already has: a two-second wait on the background.
    m_background->runAction(
        Sequence::create(ScaleTo::create(2.0f, 1.0f), CallFunc::create([this] { AdDelayCallback(); })));
    return true;
}

void MapScene::setContent() {
    setBackground("1_MapScene/bg.png");
    m_homePlace = makeItem("1_MapScene/Home/buttonHome.png", [this] { homeButtonClicked(); });
    m_clinicPlace = makeItem("1_MapScene/Clinic/buttonClinic.png", [this] { clinicButtonClicked(); });
    m_laborRoomPlace = makeItem("1_MapScene/LaborRoom/buttonLaborRoom.png", [this] { laborRoomButtonClicked(); });
    m_nurseryPlace = makeItem("1_MapScene/Nursery/buttonNursery.png", [this] { nurseryButtonClicked(); });
    m_babyRoomPlace = makeItem("1_MapScene/BabyRoom/buttonBabyRoom.png", [this] { babyRoomButtonClicked(); });

    // A grey place keeps its place's callback, which turns the tap away itself.
    const int stage = GameManager::sharedGameManager()->m_progressStage;
    // Each place already has its coloured item; a locked one is swapped for a grey item before
    // anything is added to the menu. At stage 3 the baby room (3 < 5) and the nursery (3 < 4) turn
    // grey, while the labor room (3 < 3 is false) and the clinic keep their colours.
    if (stage < kBabyRoomStage) {
        m_babyRoomPlace = makeItem("1_MapScene/BabyRoom/buttonGray.png", [this] { babyRoomButtonClicked(); });
    }
    if (stage < kNurseryStage) {
        m_nurseryPlace = makeItem("1_MapScene/Nursery/buttonGray.png", [this] { nurseryButtonClicked(); });
    }
    if (stage < kLaborRoomStage) {
        m_laborRoomPlace = makeItem("1_MapScene/LaborRoom/buttonGray.png", [this] { laborRoomButtonClicked(); });
    }
    if (stage < kClinicStage) {
        m_clinicPlace = makeItem("1_MapScene/Clinic/buttonGray.png", [this] { clinicButtonClicked(); });
    }

    // Positions are fractions of the background's size, so the places stay on their spots in the
    // picture at any size: on a background 1000 by 1000, home sits at (610, 170).
    const Size bg = m_backgroundSize;
    const std::pair<MenuItemSprite*, Vec2> places[] = {
        {m_homePlace, Vec2(0.61f, 0.17f)},       {m_clinicPlace, Vec2(0.31f, 0.415f)},
        {m_laborRoomPlace, Vec2(0.75f, 0.55f)},  {m_nurseryPlace, Vec2(0.32f, 0.63f)},
        {m_babyRoomPlace, Vec2(0.545f, 0.775f)},
    };
    for (const auto& [place, fraction] : places) {
        if (place) place->setPosition(fraction.x * bg.width, fraction.y * bg.height);
    }
    // The menu is made after the grey swap, so it holds the final items. At (0, 0) it adds no
    // offset of its own to the positions set above.
    m_placesMenu = Menu::create({m_homePlace, m_clinicPlace, m_laborRoomPlace, m_nurseryPlace, m_babyRoomPlace});
    m_placesMenu->setPosition(0, 0);
    m_background->addChild(m_placesMenu);
    // Comes last because the labels become children of the items; added before the swap, they
    // would hang on items that never reach the menu.
    addDecorationItems();
}

void MapScene::addDecorationItems() {
    // Every label's height is a fraction of the home item's height, so the five sit on
    // one scale whatever their own items' sizes.
    const float homeHeight = m_homePlace ? m_homePlace->getContentSize().height : 0;
    // The label is a reference to the member pointer, so the loop below fills m_homeText and the
    // others directly.
    struct LabelPlace {
        Sprite*& label;
        MenuItemSprite* place;
        const char* picture;
        Vec2 fraction;
    };
    const LabelPlace labels[] = {
        {m_homeText, m_homePlace, "1_MapScene/Home/text.png", Vec2(0.315f, 0.82f)},
        {m_clinicText, m_clinicPlace, "1_MapScene/Clinic/text.png", Vec2(0.67f, 0.635f)},
        {m_laborRoomText, m_laborRoomPlace, "1_MapScene/LaborRoom/text.png", Vec2(0.363f, 0.613f)},
        {m_nurseryText, m_nurseryPlace, "1_MapScene/Nursery/text.png", Vec2(0.68f, 0.578f)},
        {m_babyRoomText, m_babyRoomPlace, "1_MapScene/BabyRoom/text.png", Vec2(0.3f, 0.51f)},
    };
    for (const LabelPlace& entry : labels) {
        // A missing item or picture leaves that label member null, which showPicture() accepts
        // during the blinking.
        if (!entry.place) continue;
        entry.label = Sprite::create(entry.picture);
        if (!entry.label) continue;
        // The width is the item's own, the height is home's: with a home item 200 high, the clinic
        // label sits at 0.635 * 200 = 127, however high the clinic item is.
        entry.label->setPosition(entry.fraction.x * entry.place->getContentSize().width, entry.fraction.y * homeHeight);
        entry.place->addChild(entry.label, kLabelZ);
    }

    // Each call makes a new action, so every slot in the sequence below has its own object.
    auto one = [this] { return CallFunc::create([this] { blinkText1(); }); };
    auto two = [this] { return CallFunc::create([this] { blinkText2(); }); };
    // The delays add up to 2.0 seconds a round, uneven on purpose of the list itself: 0.3, 0.4,
    // 0.3, 0.1, 0.7 and 0.2. The action runs on the scene, not on the labels, so one timer keeps
    // both groups in step.
    runAction(RepeatForever::create(Sequence::create({
        one(),
        DelayTime::create(0.3f),
        two(),
        DelayTime::create(0.4f),
        one(),
        DelayTime::create(0.3f),
        two(),
        one(),
        DelayTime::create(0.1f),
        two(),
        DelayTime::create(0.7f),
        one(),
        DelayTime::create(0.2f),
        two(),
    })));
}

void MapScene::addMoreFunButton() {
    MenuItemSprite* moreFun = makeItem("0_MainMenu/MoreFun.png", [this] { moreFunButtonCallback(); });
    // Without its picture the button is left out and the rest of the map works as before.
    if (!moreFun) return;
    moreFun->setPosition(0.27f * m_backgroundSize.width, 0.13f * m_backgroundSize.height);
    MoreFunIcon::attachTo(moreFun, Vec2(0.53f, 0.58f));
    Menu* menu = Menu::create({moreFun});
    menu->setPosition(0, 0);
    m_background->addChild(menu);
}

// Lights home, nursery and baby room and puts clinic and labor room back to plain. Both blink
// methods set all five pictures, so the result does not depend on which of them ran before.
void MapScene::blinkText1() {
    showPicture(m_homeText, "1_MapScene/Home/textBlink.png");
    showPicture(m_nurseryText, "1_MapScene/Nursery/textBlink.png");
    showPicture(m_babyRoomText, "1_MapScene/BabyRoom/textBlink.png");
    showPicture(m_clinicText, "1_MapScene/Clinic/text.png");
    showPicture(m_laborRoomText, "1_MapScene/LaborRoom/text.png");
}

void MapScene::blinkText2() {
    showPicture(m_clinicText, "1_MapScene/Clinic/textBlink.png");
    showPicture(m_laborRoomText, "1_MapScene/LaborRoom/textBlink.png");
    showPicture(m_homeText, "1_MapScene/Home/text.png");
    showPicture(m_nurseryText, "1_MapScene/Nursery/text.png");
    showPicture(m_babyRoomText, "1_MapScene/BabyRoom/text.png");
}

void MapScene::goToPlace(int stage, Scene* (*next)()) {
    // The check comes before next(), so a tap on a locked place builds no scene and plays no
    // click. At stage 3 the nursery (4) returns here, while the labor room (3) goes on.
    if (GameManager::sharedGameManager()->m_progressStage < stage) return;
    m_nextScene.reset(next());
    SoundManager::playButtonClick();
    gotoNextScene();
}

// Home has no constant and no grey picture; its threshold is the literal 1.
void MapScene::homeButtonClicked() { goToPlace(1, foodScene); }
void MapScene::clinicButtonClicked() { goToPlace(kClinicStage, checkupScene); }
void MapScene::laborRoomButtonClicked() { goToPlace(kLaborRoomStage, laborScene); }
void MapScene::nurseryButtonClicked() { goToPlace(kNurseryStage, babyScene); }
void MapScene::babyRoomButtonClicked() { goToPlace(kBabyRoomStage, diaperScene); }

// Needs m_nextScene to be filled first, as goToPlace() does.
void MapScene::gotoNextScene() { replaceSceneWithFade(m_nextScene.get()); }

void MapScene::moreFunButtonCallback() {
    SoundManager::playButtonClick();
    // Sent before the gate opens, so the event counts taps on the button, not departures from the
    // app.
    GoogleAnalyticsX::GA_sendEvent("Networking", "Share", "FConnect");
    WayOutGate::open(this, [] { VandoAdServiceX::sharedVandoAdServiceX()->VAS_CB_ShowMoreApps(); });
}

// The flag flips before each ask, whether or not an ad then appears. If it is true on one visit,
// that visit asks for kGameStart and the next for kGameEnd.
void MapScene::AdDelayCallback() {
    GameManager* game = GameManager::sharedGameManager();
    if (game->m_showStartAdNext) {
        game->m_showStartAdNext = false;
        VandoAdServiceX::sharedVandoAdServiceX()->VAS_ShowInterstitial(AdPlacements::kGameStart);
    } else {
        game->m_showStartAdNext = true;
        VandoAdServiceX::sharedVandoAdServiceX()->VAS_ShowInterstitial(AdPlacements::kGameEnd);
    }
}
