/*
 * Builds the house interstitial and banner out of menu items. The interstitial goes into the
 * running scene at once, as a background and a menu, and m_interstitialMenu also serves as the
 * sign that it is up. The banner's menu is only made and held by its show call; visit() puts it
 * into a scene, which works only while this node is the director's notification node. Taps on
 * either ad reach the store through WayOutGate.
 */
#include "ads/VandoHouseAdsX.h"

#include <limits>

#include "ads/AdMark.h"
#include "ads/VandoHouseAdsBGX.h"
#include "engine/actions/EaseBack.h"
#include "engine/actions/Move.h"
#include "engine/runtime/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/PlatformServices.h"
#include "privacy/WayOutGate.h"

namespace {

constexpr const char* kInterstitialPicture = "VandoHouseAds/Vando_House_Interstitial_Portrait.png";
constexpr const char* kClosePicture = "VandoHouseAds/Vando_House_interstitial_close.png";
constexpr const char* kStoreBadgePicture = "VandoHouseAds/Googleplay.png";
constexpr const char* kBannerPicture = "VandoHouseAds/Vando_House_Banner_Portrait.png";
constexpr const char* kStoreAddress = "market://search?q=pub:Vando Apps";

// The ad's menus must answer before the modal background, which sits at the priority
// just after the first one.
constexpr int kInterstitialMenuPriority = std::numeric_limits<int>::min();

}  // namespace

VandoHouseAdsX* VandoHouseAdsX::sharedVandoHouseAdsX() {
    static VandoHouseAdsX* instance = [] {
        auto* node = new VandoHouseAdsX();
        node->init();
        return node;
    }();
    return instance;
}

VandoHouseAdsX::~VandoHouseAdsX() = default;

void VandoHouseAdsX::VHA_showHouseInterstitialAd() {
    if (m_interstitialMenu) return;
    engine::Director& director = engine::Director::shared();
    engine::Scene* scene = director.getRunningScene();
    if (!scene) return;
    const engine::Size win = director.getWinSize();

    engine::MenuItemSprite* picture = engine::MenuItemImage::create(
        kInterstitialPicture, [this](engine::Object* sender) { VHA_InterstitialClicked(sender); });
    // The picture and the background are both made before the scene is touched, so a failure here
    // leaves no modal layer behind to block the game.
    if (!picture) return;

    VandoHouseAdsBGX* background = VandoHouseAdsBGX::create();
    if (!background) return;
    background->setContentSize(win);
    background->setColor(engine::Color3B(0, 0, 0));
    background->setOpacity(140);
    scene->addChild(background);
    // A plain pointer that keeps nothing alive: the scene owns the layer, so the hide call must
    // clear this when it removes it.
    m_modalBackground = background;

    picture->setPosition(0.5f * win.width, 0.5f * win.height);
    picture->setScaleX(1.0f);
    picture->setScaleY(0.8f);
    const engine::Size ps = picture->getContentSize();

    engine::MenuItemSprite* close =
        engine::MenuItemImage::create(kClosePicture, [this](engine::Object* sender) { VHA_CrossClicked(sender); });
    if (close) {
        const engine::Size cs = close->getContentSize();
        // Placed in the picture's own content box, so the button moves and scales with the
        // picture. A button 50 wide sits 30 in from the right edge.
        close->setPosition(ps.width - 0.6f * cs.width, ps.height - 0.6f * cs.height);
        engine::Menu* closeMenu = engine::Menu::create({close});
        // The lowest int, -2147483648, is one ahead of the background's -2147483647. At any later
        // priority the background would swallow the tap and the ad could not be closed.
        closeMenu->setTouchPriority(kInterstitialMenuPriority);
        closeMenu->setPosition(0, 0);
        picture->addChild(closeMenu);
    }
    if (engine::Sprite* badge = engine::Sprite::create(kStoreBadgePicture)) {
        badge->setPosition(1.85f * badge->getContentSize().width, 0.32f * ps.height);
        picture->addChild(badge);
    }
    AdMark::attachTo(picture);

    engine::Menu* menu = engine::Menu::create({picture});
    menu->setTouchPriority(kInterstitialMenuPriority);
    m_interstitialMenu.reset(menu);
    // Starts one window height up and slides to the origin in a second, overshooting a little. In
    // a window 480 high the picture's y goes from 720 to 240.
    menu->setPosition(0, win.height);
    scene->addChild(menu, 1);
    menu->runAction(engine::EaseBackOut::create(engine::MoveTo::create(1.0f, engine::Vec2(0, 0))));
}

// Each part is checked on its own, so a call with nothing up does nothing. Clearing
// m_interstitialMenu is what allows the next show.
void VandoHouseAdsX::VHA_hideHouseInterstitialAd() {
    if (m_modalBackground) {
        m_modalBackground->setTouchEnabled(false);
        m_modalBackground->removeFromParentAndCleanup(true);
        m_modalBackground = nullptr;
    }
    if (m_interstitialMenu) {
        m_interstitialMenu->removeFromParentAndCleanup(true);
        m_interstitialMenu.reset();
    }
}

void VandoHouseAdsX::VHA_CrossClicked(engine::Object*) { VHA_hideHouseInterstitialAd(); }

// The ad is taken down whether or not the gate goes on to open the store.
void VandoHouseAdsX::VHA_InterstitialClicked(engine::Object*) {
    VHA_GotoStore();
    VHA_hideHouseInterstitialAd();
}

void VandoHouseAdsX::VHA_BannerClicked(engine::Object*) { VHA_GotoStore(); }

void VandoHouseAdsX::VHA_GotoStore() {
    // The action captures nothing, so it does not depend on this node or on the ad still being up
    // when the gate runs it.
    WayOutGate::open(nullptr, [] { HostActivity::openURL(kStoreAddress); });
}

void VandoHouseAdsX::VHA_showHouseBannerAd() {
    engine::MenuItemSprite* banner =
        engine::MenuItemImage::create(kBannerPicture, [this](engine::Object* sender) { VHA_BannerClicked(sender); });
    if (!banner) return;
    const engine::Size win = engine::Director::shared().getWinSize();
    banner->setPosition(0.5f * win.width, win.height - 0.5f * banner->getContentSize().height);
    AdMark::attachTo(banner);
    // When a banner is already held its menu stays, so a repeated show never puts up a second one.
    if (!m_bannerMenu) {
        engine::Menu* menu = engine::Menu::create({banner});
        menu->setPosition(0, 0);
        m_bannerMenu.reset(menu);
    }
    engine::Director::shared().setNotificationNode(this);
}

void VandoHouseAdsX::VHA_hideHouseBannerAd() {
    // Without a banner the director's notification node is left alone, as it may not be this one.
    if (!m_bannerMenu) return;
    engine::Director::shared().setNotificationNode(nullptr);
    m_bannerMenu->removeFromParentAndCleanup(true);
    m_bannerMenu.reset();
}

void VandoHouseAdsX::visit(engine::DrawList& list, const engine::AffineTransform& parentToWorld,
                           float parentOpacity) const {
    // The scene was already walked this frame, so the banner joins it from the next frame.
    if (m_bannerMenu && !m_bannerMenu->getParent()) {
        // A menu without a parent is either new or was dropped with its old scene. The retained
        // reference keeps it alive between scenes, and with no scene running the next visit tries
        // again.
        if (engine::Scene* scene = engine::Director::shared().getRunningScene()) scene->addChild(m_bannerMenu.get());
    }
    Node::visit(list, parentToWorld, parentOpacity);
}
