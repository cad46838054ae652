/*
 * Keeps the game's lasting state in a singleton made on first use, whose init() sets the defaults,
 * loads the catalogues and settles whether this is the first session. initiateVandoGRPSDK() later
 * registers the manager as the service's delegate, and the on... methods hand the answers to the
 * ad service and the cross-promotion controller. The rate-us decision joins two stored keys with
 * two flags that last for one launch, so it needs the session check to have run first.
 */
#include "core/GameManager.h"

#include "ads/ChildAudience.h"
#include "ads/VandoAdServiceX.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"
#include "items/DataProvider.h"
#include "platform/GameCenter.h"
#include "platform/GameSettings.h"
#include "platform/GoogleAnalyticsX.h"
#include "service/VandoGRPServer.h"

GameManager* GameManager::m_mySingleton = nullptr;

namespace {
constexpr const char* kAfterFirstSessionKey = "isAfterFirstSession";
constexpr const char* kSessionCountKey = "GameSessionCount";
}  // namespace

GameManager* GameManager::sharedGameManager() {
    if (!m_mySingleton) {
        // The pointer is set before init() runs, so code called from init() that asks for the
        // manager gets this same object instead of making another.
        m_mySingleton = new GameManager();
        m_mySingleton->init();
    }
    return m_mySingleton;
}

GameManager::~GameManager() = default;

bool GameManager::init() {
    m_showStartAdNext = true;
    m_publisherBrand = kBrandLirrow;
    m_orientation = kPortrait;
    m_houseBannerPlacement = kBannerFromTop;
    m_isHouseBannerShown = false;
    m_canShowHouseBanner = false;
    m_isServicePending = true;
    m_isAfterFirstSession = false;
    m_isRateUsChecked = false;
    m_progressStage = 1;
    m_babyGender = kGirl;
    m_isSoundOn = true;
    m_server = nullptr;
    getData();
    // The first-session check runs here, once per launch, so the rate-us decision that
    // the main menu asks for later knows whether this is a later session: the automatic
    // rate request then comes once, in the second session.
    checkAfterFisrtSession();
    return true;
}

void GameManager::getData() {
    m_foodData.reset(DataProvider::getFoodData());
    m_girlHairData.reset(DataProvider::getGirlHairData());
    m_boyHairData.reset(DataProvider::getBoyHairData());
    m_clothesData.reset(DataProvider::getClothesData());
}

// Returns false in the first session and true in later ones. Running it twice in the first launch
// would return true the second time, because the key is already stored by then, and the rate
// request would come a session early.
bool GameManager::checkAfterFisrtSession() {
    m_isAfterFirstSession = false;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (store.getBoolForKey(kAfterFirstSessionKey, false)) {
        m_isAfterFirstSession = true;
    } else {
        store.setBoolForKey(kAfterFirstSessionKey, true);
        store.setIntegerForKey(kSessionCountKey, 0);
        // Written out at once, so the session still counts as the first one if the app is killed
        // soon after.
        store.flush();
        GoogleAnalyticsX::GA_sendEvent("Game_Play", "BootUp", "FirstSession");
    }
    return m_isAfterFirstSession;
}

// Answers true once over all sessions. Launch 1 stores a count of 0 and returns false; launch 2
// finds 0, stores 1 and returns true; launch 3 finds 1 and returns false. Within a launch,
// m_isRateUsChecked makes every call after the first return false.
bool GameManager::launchRateUsAutoPopUp() {
    if (m_isRateUsChecked) return false;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (!m_isAfterFirstSession) {
        store.setIntegerForKey(kSessionCountKey, 0);
        store.flush();
        m_isRateUsChecked = true;
        return false;
    }
    const int count = store.getIntegerForKey(kSessionCountKey, 0);
    if (count == 0) {
        // Stored before the caller shows anything, so the request is used up even if the player
        // ignores it.
        store.setIntegerForKey(kSessionCountKey, count + 1);
        store.flush();
        m_isRateUsChecked = true;
        return true;
    }
    m_isRateUsChecked = true;
    return false;
}

void GameManager::initiateVandoGRPSDK() {
    // Only the first call in a run gets past this. The account is read at that moment, so a later
    // sign-in is not sent from here.
    if (!m_isServicePending) return;
    std::string email;
    std::string token;
    // A children's game uses no account: the host is not even asked whether one is there.
    if (!ChildAudience::isEnabled() && GameCenter::isSignedIn()) {
        email = GameCenter::getUserEmailAddress();
        token = GameCenter::getUserGPAuthToken();
    }
    m_server = VandoGRPServer::instance();
    // The delegate is set before the request goes out, so an answer finds its receiver however
    // soon it comes.
    m_server->setAdDelegate(this);
    m_server->gameImplementationAPI(GameSettings::kGameImplementationKey, email.c_str(), token.c_str());
    m_isServicePending = false;
}

void GameManager::raiseProgressStageTo(int stage) {
    // Never lowers the stage: for stage 3, a progress of 2 becomes 3, while 3 or 5 stays as it is.
    if (m_progressStage <= stage - 1) m_progressStage = stage;
}

void GameManager::onCrossPromoResponse(engine::Array* list, bool superCrossPromo) {
    engine::logLine("GRPSDK::Delegate Received");
    engine::logf("GRPSDK::SuperCrossPromo Value : %s", superCrossPromo ? "True" : "False");
    // A null list leaves the controller's present games in place. The superCrossPromo value is
    // only logged.
    if (list) CrossPromoX::sharedCrossPromoX()->CPX_setGamesItemsOnResponse(list);
}

void GameManager::onChildrenAdPacing(double firstSeconds, double gapSeconds, int mostPerSession) {
    VandoAdServiceX::sharedVandoAdServiceX()->setChildrenPacing(firstSeconds, gapSeconds, mostPerSession);
}

void GameManager::onAdMediationResponse(engine::Dictionary* dictionary) {
    engine::logLine("SDK::Ad Mediation Dictionary Received");
    VandoAdServiceX::sharedVandoAdServiceX()->configureDictionary(dictionary);
}

const char* GameManager::brandedPicture(const char* makerPortrait, const char* makerLandscape,
                                        const char* lirrowPortrait, const char* lirrowLandscape) const {
    // Brand and orientation are tested separately, so kBrandLirrow with kLandscape gives
    // lirrowLandscape, and an unknown orientation falls back to portrait for both brands.
    const bool landscape = m_orientation == kLandscape;
    if (m_publisherBrand == kBrandMaker) return landscape ? makerLandscape : makerPortrait;
    return landscape ? lirrowLandscape : lirrowPortrait;
}
