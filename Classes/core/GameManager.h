// The state that outlives a scene: the story's progress stage, the baby's gender, the
// sound switch, the kit's presentation settings, the rate-us bookkeeping and the item
// catalogues. It starts the game-service client once per run and, as its delegate,
// passes the answers on to the ad mediation service and the cross-promotion controller.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "service/VandoServiceDelegate.h"

class VandoGRPServer;

class GameManager : public engine::Object, public VandoServiceDelegate {
public:
    static GameManager* sharedGameManager();
    ~GameManager() override;

    virtual bool init();
    void getData();
    bool checkAfterFisrtSession();
    bool launchRateUsAutoPopUp();
    void initiateVandoGRPSDK();

    // Raises the progress stage to `stage` when it is lower (the care scenes' rule:
    // "if stage <= stage - 1, set stage").
    void raiseProgressStageTo(int stage);

    void onCrossPromoResponse(engine::Array* list, bool superCrossPromo) override;
    void onAdMediationResponse(engine::Dictionary* dictionary) override;
    void onChildrenAdPacing(double firstSeconds, double gapSeconds, int mostPerSession) override;

    // The values of the int fields below. The fields stay plain ints, as the service kit
    // and the scenes read and set them.
    enum PublisherBrand { kBrandMaker = 1, kBrandLirrow = 2 };
    enum Orientation { kPortrait = 1, kLandscape = 2 };
    enum BabyGender { kBoy = 1, kGirl = 2 };
    // Any other value brings the banner in from the bottom edge.
    enum HouseBannerEdge { kBannerFromTop = 1 };

    // The loading splash's and the promotion's picture: the maker's look only for brand 1,
    // the landscape one only for orientation 2 (any other value is the second brand, portrait).
    const char* brandedPicture(const char* makerPortrait, const char* makerLandscape, const char* lirrowPortrait,
                               const char* lirrowLandscape) const;

    bool m_showStartAdNext = true;
    int m_publisherBrand = kBrandLirrow;
    int m_orientation = kPortrait;
    int m_houseBannerPlacement = kBannerFromTop;
    bool m_isHouseBannerShown = false;
    bool m_canShowHouseBanner = false;
    bool m_isServicePending = true;
    bool m_isAfterFirstSession = false;
    bool m_isRateUsChecked = false;
    int m_progressStage = 1;
    int m_babyGender = kGirl;
    engine::Retained<engine::Array> m_foodData;
    engine::Retained<engine::Array> m_clothesData;
    engine::Retained<engine::Array> m_girlHairData;
    engine::Retained<engine::Array> m_boyHairData;
    bool m_isSoundOn = true;
    VandoGRPServer* m_server = nullptr;

private:
    static GameManager* m_mySingleton;
};
