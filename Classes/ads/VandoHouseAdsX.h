// The maker's own ads, shown without any outside network: a full-window interstitial
// that drops in over a dark modal background (a tap on it opens the publisher's store
// page, its close button dismisses it), and a top banner that follows every scene change.
//
// A singleton node, never part of a scene; while the banner is up it is the director's
// notification node, and each time it is visited it puts the banner back into whatever
// scene runs. Main thread only.
#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"

class VandoHouseAdsBGX;

class VandoHouseAdsX : public engine::Node {
public:
    static VandoHouseAdsX* sharedVandoHouseAdsX();
    ~VandoHouseAdsX() override;

    void VHA_showHouseInterstitialAd();
    void VHA_hideHouseInterstitialAd();
    void VHA_showHouseBannerAd();
    void VHA_hideHouseBannerAd();

    void VHA_CrossClicked(engine::Object* sender);
    void VHA_InterstitialClicked(engine::Object* sender);
    void VHA_BannerClicked(engine::Object* sender);
    void VHA_GotoStore();

    bool isInterstitialShown() const { return m_interstitialMenu.get() != nullptr; }
    engine::Menu* getInterstitialMenu() const { return m_interstitialMenu.get(); }
    engine::Menu* getBannerMenu() const { return m_bannerMenu.get(); }
    VandoHouseAdsBGX* getModalBackground() const { return m_modalBackground; }

    void visit(engine::DrawList& list, const engine::AffineTransform& parentToWorld, float parentOpacity) const override;

private:
    VandoHouseAdsX() = default;

    engine::Retained<engine::Menu> m_bannerMenu;        // while the banner is shown
    engine::Retained<engine::Menu> m_interstitialMenu;  // while the interstitial is shown
    VandoHouseAdsBGX* m_modalBackground = nullptr;      // held by the running scene
};
