// The title screen driven by taps and keys: the privacy notice on first runs, the rating
// offer and the rate-us button, the quit question on the back key, and its sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/GameManager.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/runtime/GLView.h"
#include "menus/MainMenuScene.h"
#include "menus/MapScene.h"
#include "platform/GameSettings.h"
#include "platform/HostBridge.h"
#include "privacy/VandoPrivacyPolicyX.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
constexpr const char* kClick = "Sounds/SFX/Click.wav";
constexpr const char* kWelcome = "Sounds/Female_Voices/W_T_N_B_BABBY.wav";
constexpr const char* kMenuMusic = "Sounds/BGM/BGM_Menu.wav";
// Picture paths also serve as the handles by which the tests find buttons, so a renamed picture
// has to be changed here too.
constexpr const char* kPlay = "0_MainMenu/Play.png";
constexpr const char* kRateUs = "0_MainMenu/Feedback.png";
constexpr const char* kPrivacy = "0_MainMenu/PrivacyPolicy.png";
constexpr const char* kMoreFun = "0_MainMenu/MoreFun.png";

// Shared steps for the title screen. Panels and the quit question can stay in the scene after they
// have left the view, so the helpers tell being present from being visible.
class MainMenu : public SceneFixture {
protected:
    void openMenu() { runScene(MainMenuScene::scene()); }
    // The panels in the scene that are on screen (not slid away above the window).
    static int panelsOnScreen() {
        int count = 0;
        // A panel counts as visible while its background's origin, in world coordinates, lies
        // below 1024, the top of the window. An accepted panel slides up past that line but can
        // remain a child of the scene.
        for (auto* panel : findAll<VandoPrivacyPolicyX>(Director::shared().getRunningScene())) {
            if (privacyBackground(panel)->convertToWorldSpace(Vec2()).y < 1024) ++count;
        }
        return count;
    }
    // Counts panels wherever they are, so it also catches one that should have been removed and
    // was only moved away.
    static int panelsInScene() {
        return int(findAll<VandoPrivacyPolicyX>(Director::shared().getRunningScene()).size());
    }
    int rateRequests() const { return int(host->callsTo(HostClasses::kAdsHandler, "rateApp").size()); }
    static void back() { KeypadDispatcher::shared().dispatch(KeypadDispatcher::Key::Back); }
    static Sprite* quitPopup() {
        // Null both for no question and for more than one, so a test that asserts a result also
        // proves that there is no duplicate.
        auto popups = sprites("PopUps/QuitBg.png");
        return popups.size() == 1 ? popups.front() : nullptr;
    }
    // The back key, then "no" once the question has grown: the question shrinks to
    // scale 0 and stays in the scene until the next back key replaces it.
    void askToQuitAndSayNo() {
        // The first wait lets the question grow before its button is tapped, the second lets it
        // shrink fully. A shorter wait would leave the caller in the middle of an animation.
        back();
        seconds(1.05);
        tap(centreOf(nodeShowing("PopUps/QuitNo.png")));
        seconds(1.05);
    }
    // A finger on the glass at window pixels from the top-left corner, as the phone sends it.
    static void tapScreen(Vec2 pixels) {
        // Goes through the view and not through a node, so it can hit a spot where nothing is
        // drawn. Here y counts down from the top edge.
        GLView* view = Director::shared().getGLView();
        view->touchBegan(0, pixels);
        view->touchEnded(0, pixels);
    }
    // A new launch: the settings read again from the file and a fresh game state.
    void relaunch() {
        // The order matters: the store is opened again before init, because the game state picks
        // up its session flag from there. Only what reached the settings file survives.
        Director::shared().reset();
        SettingsStore::shared().open(settingsPath());
        GameManager::sharedGameManager()->init();
    }
};
}  // namespace

// Checks the stored answer, not just the closed panel: after accepting, the old panel is merely
// off screen, while after the relaunch none is created.
TEST_F(MainMenu, PrivacyPanelOpensOnFirstRunAndNotAfterAcceptAndRestart) {
    openMenu();
    EXPECT_EQ(panelsInScene(), 1);
    // The panel is in the scene at once but needs about three seconds to be in place, so its
    // button is tapped after that.
    seconds(3.1);
    EXPECT_EQ(panelsOnScreen(), 1);
    auto* panel = findAll<VandoPrivacyPolicyX>(Director::shared().getRunningScene()).front();
    tap(centreOf(SceneProbe::itemShowing(panel, kPrivacyAcceptPicture)));
    seconds(1.6);
    EXPECT_EQ(panelsOnScreen(), 0);

    relaunch();
    openMenu();
    seconds(3.1);
    EXPECT_EQ(panelsInScene(), 0);
}

TEST_F(MainMenu, PrivacyButtonOpensThePanelAgainAfterAccept) {
    // Stands for an earlier acceptance, so the menu opens without a panel and the one seen later
    // must come from the button.
    SettingsStore::shared().setBoolForKey("VandoPrivacyPolicy", true);
    openMenu();
    EXPECT_EQ(panelsInScene(), 0);
    tap(centreOf(button(kPrivacy)));
    EXPECT_EQ(played(kClick), 1);
    seconds(3.1);
    EXPECT_EQ(panelsOnScreen(), 1);
    // Again: the old panel goes, one new panel comes.
    tap(centreOf(button(kPrivacy)));
    EXPECT_EQ(panelsInScene(), 1);
}

TEST_F(MainMenu, RateUsClosesAnOpenPanelBeforeTheRequest) {
    openMenu();
    seconds(3.1);
    ASSERT_EQ(panelsInScene(), 1);
    // Starts at -1 so that a request that never came cannot pass for one made with no panels open.
    int panelsAtRequest = -1;
    // The handler runs during the host call itself and notes the panels at that moment. Counting
    // after the tap could not tell whether the panel closed before or after the request.
    host->setVoidHandler(HostClasses::kAdsHandler, "rateApp", "(Ljava/lang/String;)V",
                         [&](const HostArgs&) { panelsAtRequest = panelsInScene(); });
    tap(centreOf(button(kRateUs)));
    EXPECT_EQ(rateRequests(), 1);
    EXPECT_EQ(panelsAtRequest, 0);
    EXPECT_EQ(played(kClick), 1);
    const auto events = SceneFixture::events();
    EXPECT_EQ(events.back(), "Networking/Share/Rate");
}

TEST_F(MainMenu, SecondSessionOffersRatingByItselfAndClosesThePanel) {
    // The flag has to be stored before init runs, since that is when the game state takes it over.
    SettingsStore::shared().setBoolForKey("isAfterFirstSession", true);
    GameManager::sharedGameManager()->init();
    openMenu();
    EXPECT_EQ(panelsInScene(), 1);
    // The offer must come between 1.4 and 1.6 seconds after the menu opens: none at the first
    // check, one at the second, with no tap in between.
    seconds(1.4);
    EXPECT_EQ(rateRequests(), 0);
    seconds(0.2);
    EXPECT_EQ(rateRequests(), 1);
    EXPECT_EQ(panelsInScene(), 0);
    const auto events = SceneFixture::events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Viral/Auto/Rate Us"), events.end());
}

TEST_F(MainMenu, FirstSessionMakesNoRatingOffer) {
    openMenu();
    // Three seconds is well past the 1.6 by which a second session has made its offer, so silence
    // here is not just an early look.
    seconds(3);
    EXPECT_EQ(rateRequests(), 0);
    EXPECT_EQ(panelsInScene(), 1);
}

TEST_F(MainMenu, PlayLeadsToTheMapWithItsEventAndClick) {
    openMenu();
    tap(centreOf(button(kPlay)));
    // The click is checked before any time passes, so it belongs to the tap and not to the change
    // of scene.
    EXPECT_EQ(played(kClick), 1);
    seconds(0.6);
    EXPECT_NE(runningLayer<MapScene>(), nullptr);
    const auto events = SceneFixture::events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Game_Play/Button/Play"), events.end());
}

TEST_F(MainMenu, MoreFunSendsItsEventAndStays) {
    openMenu();
    tap(centreOf(button(kMoreFun)));
    EXPECT_EQ(played(kClick), 1);
    EXPECT_EQ(events().back(), "Networking/More_fun/More");
    // The same wait after which Play has reached the map, so a change of scene would show by now.
    seconds(0.6);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
}

// The second back key must not stack another question, and while the question is up the menu's
// buttons must ignore taps.
TEST_F(MainMenu, BackKeyTwiceShowsOneQuestionAndButtonsStayOff) {
    openMenu();
    back();
    back();
    seconds(1.05);
    ASSERT_NE(quitPopup(), nullptr);
    // The question comes to rest at 0.9 of its full size, not at 1.
    EXPECT_NEAR(quitPopup()->getScale(), 0.9f, 1e-4);
    for (const char* button : {kPlay, kRateUs, kPrivacy, kMoreFun}) {
        SCOPED_TRACE(button);
        // The loop variable hides the fixture's function of the same name, hence the qualified
        // call.
        tap(centreOf(SceneFixture::button(button)));
    }
    seconds(0.6);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
    // No click sound means that the buttons did not react at all, not just that their actions were
    // held back.
    EXPECT_EQ(played(kClick), 0);
    EXPECT_EQ(rateRequests(), 0);
    EXPECT_FALSE(Director::shared().isEnded());
}

// Walks the whole cycle twice, because the shrunken question stays in the scene and must neither
// block the next one nor keep the menu's buttons off.
TEST_F(MainMenu, NoShrinksTheQuestionAwayAndTheNextBackKeyBringsANewOne) {
    openMenu();
    back();
    seconds(1.05);
    tap(centreOf(button("PopUps/QuitNo.png")));
    seconds(1.05);
    ASSERT_NE(quitPopup(), nullptr);
    EXPECT_NEAR(quitPopup()->getScale(), 0.0f, 1e-4);
    EXPECT_FALSE(Director::shared().isEnded());

    back();
    seconds(1.05);
    ASSERT_NE(quitPopup(), nullptr);  // the shrunken one was replaced, not kept beside
    EXPECT_NEAR(quitPopup()->getScale(), 0.9f, 1e-4);
    tap(centreOf(button("PopUps/QuitNo.png")));
    seconds(1.05);

    tap(centreOf(button(kPlay)));  // the buttons answer again
    seconds(0.6);
    EXPECT_NE(runningLayer<MapScene>(), nullptr);
}

// Declared ahead because ButtonJob names the class in its check, while the class in turn needs
// ButtonJob as its parameter type.
class MainMenuAfterNo;

// What each button must do once the quit question has been dismissed.
struct ButtonJob {
    const char* name;
    const char* picture;
    const char* event;  // the analytics event the tap sends, if any
    // Receives the running test, so that it can ask for counts and scenes after the tap.
    std::function<bool(MainMenuAfterNo&)> done;
};

void PrintTo(const ButtonJob& job, std::ostream* out) { *out << job.name; }

// The checks in the job table are plain lambdas outside the class and cannot reach the protected
// helpers of MainMenu. These public members pass the same answers on.
class MainMenuAfterNo : public MainMenu, public ::testing::WithParamInterface<ButtonJob> {
public:
    static bool mapIsRunning() { return runningLayer<MapScene>() != nullptr; }
    static bool menuIsRunning() { return runningLayer<MainMenuScene>() != nullptr; }
    int moreAppsShown() const {
        return int(host->callsTo(GameSettings::kChartboostBridgeClass, "showMoreApps").size());
    }
    int rateRequestsMade() const { return rateRequests(); }
    int panelsShown() const { return panelsInScene(); }
};

TEST_P(MainMenuAfterNo, EachButtonDoesItsOwnJobBesideTheShrunkenQuestion) {
    // With the notice already accepted no panel opens by itself, so the one panel that the privacy
    // job expects can only come from its button.
    SettingsStore::shared().setBoolForKey("VandoPrivacyPolicy", true);
    openMenu();
    askToQuitAndSayNo();
    ASSERT_NE(quitPopup(), nullptr);
    // Events sent before the tap are counted first, so that the tap can be held to exactly one
    // more, or none where the job's event is null.
    const size_t eventsBefore = events().size();

    tap(centreOf(nodeShowing(GetParam().picture)));
    seconds(0.6);
    EXPECT_FALSE(Director::shared().isEnded()) << "the shrunken question's yes took the tap";
    // Neither the back key nor "no" plays this sound, so the single click comes from the button
    // under test.
    EXPECT_EQ(played(kClick), 1);
    const auto after = events();
    ASSERT_EQ(after.size(), eventsBefore + (GetParam().event ? 1 : 0));
    // The privacy button has a null event, and a string must not be compared with a null pointer.
    if (GetParam().event) {
        EXPECT_EQ(after.back(), GetParam().event);
    }
    EXPECT_TRUE(GetParam().done(*this));
}

// Each check looks for the button's own result; those that stay on the menu also confirm that it
// is still running, so a tap that landed on Play would fail.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MainMenuAfterNo,
    ::testing::Values(ButtonJob{"Play", kPlay, "Game_Play/Button/Play",
                                [](MainMenuAfterNo& t) { return t.mapIsRunning(); }},
                      ButtonJob{"MoreFun", kMoreFun, "Networking/More_fun/More",
                                [](MainMenuAfterNo& t) { return t.moreAppsShown() == 1 && t.menuIsRunning(); }},
                      ButtonJob{"RateUs", kRateUs, "Networking/Share/Rate",
                                [](MainMenuAfterNo& t) { return t.rateRequestsMade() == 1 && t.menuIsRunning(); }},
                      ButtonJob{"PrivacyPolicy", kPrivacy, nullptr,
                                [](MainMenuAfterNo& t) { return t.panelsShown() == 1 && t.menuIsRunning(); }}),
    [](const ::testing::TestParamInfo<ButtonJob>& info) { return std::string(info.param.name); });

TEST_F(MainMenu, EmptyBackgroundBesideTheShrunkenQuestionDoesNothing) {
    SettingsStore::shared().setBoolForKey("VandoPrivacyPolicy", true);
    openMenu();
    askToQuitAndSayNo();
    ASSERT_NE(quitPopup(), nullptr);
    const auto eventsBefore = events();
    // Where the question's yes sat before it shrank.
    tapScreen(Vec2(510, 894));
    seconds(0.6);
    EXPECT_FALSE(Director::shared().isEnded());
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
    EXPECT_EQ(played(kClick), 0);
    // The whole list is compared, so an event that was replaced would show as well as one that was
    // added.
    EXPECT_EQ(events(), eventsBefore);
    EXPECT_EQ(rateRequests(), 0);
}

TEST_F(MainMenu, YesEndsTheAppAndPausesTheMusic) {
    openMenu();
    back();
    seconds(1.05);
    tap(centreOf(button("PopUps/QuitYes.png")));
    // Checked with no wait after the tap: the end of the app does not depend on an animation.
    EXPECT_TRUE(Director::shared().isEnded());
    EXPECT_FALSE(Audio::shared().isBackgroundMusicPlaying());
}

// Brackets both moments. The voice starts between 0.95 and 1.05 seconds. At 3.15 the music has
// still been started once, and by 3.25 a second time with the same track.
TEST_F(MainMenu, WelcomeVoiceAfterOneSecondAndMusicStartsOverAfterIt) {
    openMenu();
    EXPECT_EQ(musicStarted, std::vector<std::string>{kMenuMusic});
    seconds(0.95);
    EXPECT_EQ(played(kWelcome), 0);
    seconds(0.1);
    EXPECT_EQ(played(kWelcome), 1);
    seconds(2.1);
    EXPECT_EQ(musicStarted.size(), 1u);
    seconds(0.1);
    EXPECT_EQ(musicStarted, (std::vector<std::string>{kMenuMusic, kMenuMusic}));
}

TEST_F(MainMenu, WithSoundOffNeitherVoiceNorMusicPlays) {
    GameManager::sharedGameManager()->m_isSoundOn = false;
    openMenu();
    // Four seconds covers both the voice and the second start of the music, which come within 3.25
    // seconds when sound is on.
    seconds(4);
    EXPECT_EQ(played(kWelcome), 0);
    EXPECT_TRUE(musicStarted.empty());
    EXPECT_FALSE(Audio::shared().isBackgroundMusicPlaying());
}
