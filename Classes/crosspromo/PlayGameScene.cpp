/*
 * Builds the promotion screen and passes control on to a screen made beforehand. create() stores
 * that next screen and the games, then setContents() lays out the background, the play panel and
 * the icon row. The play button ends in moveToNextScene(), which puts the waiting screen into a
 * new engine scene and fades to it; a tapped icon goes to its store page through IconStrip.
 */
#include "crosspromo/PlayGameScene.h"

#include "core/GameManager.h"
#include "crosspromo/IconStrip.h"
#include "engine/base/Value.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "platform/GoogleAnalyticsX.h"
#include "platform/PlatformServices.h"
#include "privacy/WayOutGate.h"
#include "service/CrossPromo.h"

namespace {
// Alpha 0 makes the panels invisible: they only group and position their children.
const engine::Color4B kClear{0, 0, 0, 0};
}  // namespace

PlayGameScene* PlayGameScene::create(BaseScene* nextScene, engine::Array* games) {
    PlayGameScene* scene = engine::createAutoreleased<PlayGameScene>();
    if (!scene) return nullptr;
    scene->m_nextScene.reset(nextScene);
    // Must be set before setContents(), which reads the list at once. A null list becomes an empty
    // one and yields a screen without the icon row.
    scene->m_games.reset(games ? games : engine::Array::create());
    scene->setContents();
    return scene;
}

PlayGameScene::~PlayGameScene() = default;

bool PlayGameScene::init() {
    if (!BaseScene::init()) return false;
    // With this flag cleared, CrossPromoX::CPX_hideHouseIconsBanner() does nothing until it is set
    // again.
    GameManager::sharedGameManager()->m_canShowHouseBanner = false;
    return true;
}

// Deliberately empty body: the back key does not leave this screen, so the play button is the way
// on.
void PlayGameScene::keyBackClicked() {}

void PlayGameScene::setContents() {
    GoogleAnalyticsX::GA_sendScreenMeasurement("CrossPromoX Scene");
    GameManager* manager = GameManager::sharedGameManager();
    // The argument order matters: portrait and landscape of one brand, then portrait and landscape
    // of the other.
    const char* background =
        manager->brandedPicture("CrossPromoX/cpx_scene_vando_portrait.png", "CrossPromoX/cpx_scene_vando_landscape.png",
                                "CrossPromoX/cpx_scene_lirrow_portrait.png",
                                "CrossPromoX/cpx_scene_lirrow_landscape.png");
    // Must come before the next two calls, since both attach their panels to m_background.
    setBackground(engine::String::create(background));
    setPlayGame();
    setIconScroll();
}

void PlayGameScene::setPlayGame() {
    const float ww = m_winSize.width;
    const float wh = m_winSize.height;
    engine::ColorLayer* panel = engine::ColorLayer::create(kClear, 0.6f * ww, 0.2f * wh);
    // In a window of 1000 by 800 the panel is 600 by 160 with its corner at (200, 428). Its
    // children are placed in panel coordinates, so the icon's position is (120, 80).
    panel->setPosition(0.2f * ww, 0.535f * wh);
    const engine::Size p = panel->getContentSize();

    if (engine::Sprite* icon = engine::Sprite::create("Icon-144.png")) {
        icon->setPosition(0.2f * p.width, 0.5f * p.height);
        panel->addChild(icon);
    }
    const float scale = engine::Director::shared().getContentScaleFactor();
    // Dividing by the content scale factor keeps the text in proportion to the pictures: at a
    // factor of 2, size 28 becomes 14.
    engine::Label* title = engine::Label::create("Brimble", "Images/CrossPromoX/Vani.ttf", 28 / scale,
                                                 engine::Size(0.5f * p.width, 0.7f * p.height), engine::HAlign::Center,
                                                 engine::VAlign::Center);
    title->setAnchorPoint(engine::Vec2(0, 0));
    title->setPosition(0.425f * p.width, 0.185f * p.height);
    title->setColor(engine::Color3B{0, 0, 0});
    panel->addChild(title);

    if (engine::MenuItemSprite* play = engine::MenuItemImage::create("CrossPromoX/cpx_scene_play_button.png",
                                                                     [this](engine::Object*) { moveToNextScene(); })) {
        play->setPosition(0.68f * p.width, 0.25f * p.height);
        engine::Menu* menu = engine::Menu::create({play});
        menu->setPosition(0, 0);
        panel->addChild(menu);
    }
    m_background->addChild(panel);
}

void PlayGameScene::setIconScroll() {
    const float ww = m_winSize.width;
    const float wh = m_winSize.height;
    engine::ColorLayer* strip = engine::ColorLayer::create(kClear, 0.6f * ww, 0.18f * wh);
    strip->setPosition(0.2f * ww, 0.225f * wh);
    const engine::Size s = strip->getContentSize();
    engine::ScrollView* scroll = engine::ScrollView::create(s);
    scroll->setPosition(0, 0);
    scroll->setDirection(engine::ScrollView::Direction::Horizontal);
    scroll->setBounceable(false);
    strip->addChild(scroll);

    const float scale = engine::Director::shared().getContentScaleFactor();
    engine::Array* icons = engine::Array::create();
    float x = 0.05f * ww;
    for (engine::MenuItemSprite* icon : IconStrip::make(m_games.get(), kMostIcons, m_downloadedIcons,
                                                        [this](engine::Object* sender) { gameItemCallBack(sender); })) {
        icon->setPosition(x, 0.35f * s.height);
        const engine::Size iconSize = icon->getContentSize();
        // gameOf() cannot return null here, because make() has just tagged each icon with the
        // index of a record in this same array. The name itself may be null.
        engine::String* name = IconStrip::gameOf(m_games.get(), icon)->getName();
        engine::Label* title = engine::Label::create(name ? name->text() : "", "Arial", 15 / scale,
                                                     engine::Size(iconSize.width, 2 * iconSize.height),
                                                     engine::HAlign::Center, engine::VAlign::Top);
        title->setAnchorPoint(engine::Vec2(0, 0));
        // The label is a child of the icon and twice its height, so this offset puts it just
        // below. For an icon 100 high it spans y -205 to -5, leaving a gap of 5.
        title->setPosition(0, -2.05f * iconSize.height);
        title->setColor(engine::Color3B{255, 255, 255});
        icon->addChild(title);
        icons->addObject(icon);
        // With a window 1000 wide and icons 100 wide, the icons stand at x 50, 190, 330 and so on.
        x += 1.4f * iconSize.width;
    }
    // The strip has not been attached yet, so leaving here shows no row at all.
    if (icons->empty()) return;

    m_icons.reset(icons);
    std::vector<engine::MenuItem*> items;
    for (engine::Object* object : *m_icons) items.push_back(static_cast<engine::MenuItem*>(object));
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    // The menu goes into the scroll view's container so that the icons move with the scrolling.
    scroll->getContainer()->addChild(menu, 2);

    const engine::Size first = static_cast<engine::Node*>(m_icons->objectAtIndex(0))->getContentSize();
    // The content is at least five slots wide: 3 icons of width 100 give 1.4 * 100 * 5 = 700,
    // while 7 give 980.
    const std::size_t slots = m_icons->count() < 5 ? 5 : m_icons->count();
    scroll->setContentSize(engine::Size(1.4f * first.width * static_cast<float>(slots), first.height * 0.2f * wh));
    m_background->addChild(strip);
}

void PlayGameScene::gameItemCallBack(engine::Object* sender) {
    IconStrip::openStorePage(m_games.get(), sender, this, "Scene>MarketAppURL");
}

void PlayGameScene::moveToNextScene() {
    // A second tap before the fade starts must not hand the same screen to two scenes.
    if (!m_nextScene || m_nextScene->getParent()) return;
    GoogleAnalyticsX::GA_sendEvent("CrossPromoX", "Scene>PlayNow", "Clicked");
    engine::Scene* scene = engine::Scene::create();
    // The new scene now holds the screen too, so it outlives this one when the fade replaces it.
    scene->addChild(m_nextScene.get());
    engine::Director::shared().replaceScene(engine::TransitionFade::create(0.5f, scene, engine::Color3B::white()));
}
