/*
 * Builds the banner strip and answers its taps. create() stores the window size and the games
 * before setContent(), which needs both to size the strip and fill it. addGameItems() keeps the
 * finished items in m_icons, and showNextOffer() steps through that array by index when offers
 * take turns. Taps on a game go through IconStrip and taps on the publisher picture to a store
 * search, both by way of WayOutGate.
 */
#include "crosspromo/HouseIconsBannerLayer.h"

#include <string>
#include <vector>

#include "ads/AdMark.h"
#include "ads/ChildAudience.h"
#include "core/GameManager.h"
#include "crosspromo/IconStrip.h"
#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "platform/GoogleAnalyticsX.h"
#include "platform/PlatformServices.h"
#include "privacy/WayOutGate.h"
#include "service/CrossPromo.h"

namespace {
// Only one brand value is tested, so any other gets the second name. The text goes into both the
// analytics event and the store search, so a change here alters both.
const char* publisherName() {
    return GameManager::sharedGameManager()->m_publisherBrand == GameManager::kBrandLirrow ? "Lirrow Games"
                                                                                           : "Vando Apps";
}
}  // namespace

HouseIconsBannerLayer* HouseIconsBannerLayer::create(engine::Array* games) {
    HouseIconsBannerLayer* banner = engine::createAutoreleased<HouseIconsBannerLayer>();
    if (!banner) return nullptr;
    banner->m_winSize = engine::Director::shared().getWinSize();
    banner->setPosition(0, 0);
    // A null list becomes an empty one, which leads addGameItems() to the publisher picture.
    banner->m_games.reset(games ? games : engine::Array::create());
    banner->setContent();
    return banner;
}

HouseIconsBannerLayer::~HouseIconsBannerLayer() = default;

bool HouseIconsBannerLayer::init() {
    const engine::Size window = engine::Director::shared().getWinSize();
    // The layer starts at full window size; setContent() later cuts its height to a tenth.
    if (!engine::ColorLayer::init(engine::Color4B{0, 0, 0, 255}, window.width, window.height)) return false;
    setTouchEnabled(true);
    return true;
}

void HouseIconsBannerLayer::setContent() {
    // The size must be set first, because addstars() and addGameItems() place their children by
    // fractions of it. A window of 800 by 1200 gives a strip of 800 by 120.
    setContentSize(engine::Size(m_winSize.width, 0.1f * m_winSize.height));
    setPosition(0, 0);
    addstars();
    addGameItems();
}

// The stars are decoration: without the particle file the strip simply goes without them. On a
// strip of 800 by 120 they sit at (40, 60).
void HouseIconsBannerLayer::addstars() {
    engine::ParticleSystem* stars = engine::ParticleSystem::create("CrossPromoX/stars.plist");
    if (!stars) return;
    if (engine::Texture* texture = engine::TextureCache::shared().addImage("CrossPromoX/star.png"))
        stars->setTexture(texture);
    const engine::Size b = getContentSize();
    stars->setPosition(0.05f * b.width, 0.5f * b.height);
    stars->setAutoRemoveOnFinish(true);
    addChild(stars);
}

void HouseIconsBannerLayer::addGameItems() {
    const engine::Size b = getContentSize();
    engine::Array* icons = engine::Array::create();
    // A children's audience meets one offer at a time: the games take turns in the first
    // place.
    const bool oneAtATime = ChildAudience::isEnabled();
    float x = 0.1f * b.width;
    for (engine::MenuItemSprite* icon : IconStrip::make(m_games.get(), kMostIcons, m_downloadedIcons,
                                                        [this](engine::Object* sender) { gameItemCallBack(sender); })) {
        icon->setPosition(x, 0.1f * b.height);
        // The array is still empty only for the first icon, so this must run before addObject().
        // In turn-taking mode that leaves the first icon visible and the rest hidden.
        icon->setVisible(!oneAtATime || icons->empty());
        icons->addObject(icon);
        // On a strip 1000 wide the icons stand at x 100, 320, 540 and 760. When they take turns, x
        // stays at 100 and they lie on one another.
        if (!oneAtATime) x += 0.22f * b.width;
    }
    // Reached with an empty list, and also when each game was skipped because it is installed or
    // its picture could not be loaded.
    if (icons->empty()) {
        GameManager* manager = GameManager::sharedGameManager();
        const bool portrait = manager->m_orientation == GameManager::kPortrait;
        const char* picture = manager->m_publisherBrand == GameManager::kBrandLirrow
                                  ? (portrait ? "CrossPromoX/cpx_banner_lirrow_portrait.png"
                                              : "CrossPromoX/cpx_banner_lirrow_landscape.png")
                                  : (portrait ? "CrossPromoX/cpx_banner_vandoapps_portrait.png"
                                              : "CrossPromoX/cpx_banner_vandoapps_landscape.png");
        if (engine::MenuItemSprite* publisher =
                engine::MenuItemImage::create(picture, [this](engine::Object*) { publisherURLCallBack(); })) {
            publisher->setAnchorPoint(engine::Vec2(0, 0));
            publisher->setPosition(0, 0);
            icons->addObject(publisher);
        }
    }
    m_icons.reset(icons);
    std::vector<engine::MenuItem*> items;
    // The cast holds because only menu items were added above.
    for (engine::Object* object : *m_icons) items.push_back(static_cast<engine::MenuItem*>(object));
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    addChild(menu, 2);
    AdMark::attachTo(this);
    // A single offer or the publisher picture has nothing to alternate with, so no timer is
    // started.
    if (oneAtATime && m_icons->count() > 1) {
        runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(kSecondsPerOffer), engine::CallFunc::create([this] { showNextOffer(); }))));
    }
}

void HouseIconsBannerLayer::showNextOffer() {
    // Also keeps the remainder below from dividing by a count of zero.
    if (!m_icons || m_icons->count() < 2) return;
    // Wraps around at the end: with 3 icons and index 2 shown, (2 + 1) % 3 brings back index 0.
    m_shownOffer = (m_shownOffer + 1) % m_icons->count();
    for (std::size_t i = 0; i < m_icons->count(); ++i)
        static_cast<engine::Node*>(m_icons->objectAtIndex(i))->setVisible(i == m_shownOffer);
}

void HouseIconsBannerLayer::gameItemCallBack(engine::Object* sender) {
    IconStrip::openStorePage(m_games.get(), sender, this, "Banner>MarketAppURL");
}

void HouseIconsBannerLayer::publisherURLCallBack() {
    const std::string publisher = publisherName();
    // Sent before the gate opens, so it counts taps whether or not the store is reached.
    GoogleAnalyticsX::GA_sendEvent("CrossPromoX", "Banner>MarketPubURL", publisher.c_str());
    // Unescaped on purpose: the store's search takes the name with its space.
    WayOutGate::open(this, [link = "market://search?q=pub:" + publisher] { HostActivity::openURL(link.c_str()); });
}
