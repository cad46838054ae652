// The parental gate in front of every way out of the app, driven like a child and a
// parent: each way out tapped with the game maker's setting off opens at once, as the
// scenes always did; with it on the gate drops in over a cover, a wrong answer opens
// nothing and shuts the ways out for a while, and only the right answer opens the link.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ads/VandoHouseAdsX.h"
#include "core/GameManager.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "menus/MainMenuScene.h"
#include "menus/MapScene.h"
#include "platform/GameSettings.h"
#include "platform/HostBridge.h"
#include "privacy/VandoParentalGateX.h"
#include "privacy/VandoPrivacyPolicyX.h"
#include "privacy/WayOutGate.h"
#include "scenes/DressUpScene.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

// waysOutTaken() writes a call's name, a colon and its first text argument. Both of these end in a
// bare colon because their calls carry no text there.
constexpr const char* kMoreApps = "showMoreApps:";
constexpr const char* kRating = "rateApp:";

// The step lambdas in waysOut() are not members of the fixture, so whatever they use has to be
// public here. The tests and answer() use the protected part.
class WayOutGateTest : public SceneFixture {
public:
    using SceneFixture::buttonLabelled;
    // What the table's steps do on screen.
    void show(Scene* scene) { runScene(scene); }
    // Wraps a bare layer in a scene of its own. Overload resolution picks this one when a step
    // passes a Layer pointer.
    void show(Layer* layer) {
        Scene* scene = Scene::create();
        scene->addChild(layer);
        runScene(scene);
    }
    void wait(double s) { seconds(s); }
    void waitFrames(int count) { frames(count); }
    void tapOn(const Node* node) { tap(centreOf(node)); }
    // The assertion leaves this helper alone: when the picture is not on screen the failure is
    // recorded, nothing is tapped, and the calling step carries on.
    void tapPicture(const std::string& picture) {
        MenuItemSprite* item = button(picture);
        ASSERT_NE(item, nullptr) << picture;
        tap(centreOf(item));
    }
    template <class T>
    static std::vector<T*> onScreen() {
        return findAll<T>(Director::shared().getRunningScene());
    }

    // Read by the host handler at the moment the app asks, so a step can change it after SetUp().
    // The tests put it back to false after each row, or the rows that follow would also see the
    // games as installed.
    bool allInstalled = false;

protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The privacy notice was accepted earlier, so it does not open by itself.
        SettingsStore::shared().setBoolForKey(VandoPrivacyPolicyX::kAcceptedKey, true);
        // Gives the same answer for whichever application is asked about. The handler holds this
        // fixture's pointer and reads the field on each call instead of a copied value.
        host->setBoolHandler(HostClasses::kAdsHandler, "isApplicationInstalled", "(Ljava/lang/String;)Z",
                             [this](const HostArgs&) { return allInstalled; });
    }

    // The calls that take the child out of the app, as "method:argument".
    std::vector<std::string> waysOutTaken() const {
        // Keeps the order of the calls and any repeats, so comparing the whole list with one entry
        // also fails when a link opens twice.
        std::vector<std::string> taken;
        for (const NativeHost::Call& call : host->calls()) {
            if (call.name != "openURL" && call.name != "rateApp" && call.name != "showMoreApps") continue;
            // The pointer is null when the call has no argument or when its first argument is not
            // text. Both cases end as an empty part after the colon.
            const auto* text = call.args.empty() ? nullptr : std::get_if<std::string>(&call.args[0]);
            taken.push_back(call.name + ":" + (text ? *text : std::string()));
        }
        return taken;
    }
    // Types the answer to the gate's question (one more when `right` is false) and Done.
    void answer(bool right) {
        // Needs a gate on screen and returns right after the tap on Done, while the gate may still
        // be moving. Callers that want it gone let time pass themselves.
        WayOutGate* cover = WayOutGate::shown();
        ASSERT_NE(cover, nullptr);
        VandoParentalGateX* gate = cover->getGate();
        seconds(1.6);  // dropped in
        int first = 0, second = 0;
        char sign = 0;
        // All three parts must be read, hence the 3. For "7 + 5" they are 7, '+' and 5; the blank
        // before %c skips the space, and text after the second number is ignored.
        ASSERT_EQ(std::sscanf(gateQuestion(gate)->getString().c_str(), "%d %c %d", &first, &sign, &second), 3);
        // With 7 + 5 the right answer is 12 and the wrong one 13. Any sign other than '+' is taken
        // as a subtraction.
        const int result = (sign == '+' ? first + second : first - second) + (right ? 0 : 1);
        // Digits are tapped from the left, so 12 is "1" and then "2". The result must not be
        // negative, since a minus would be looked up as a button too. The search stays inside the
        // gate, which keeps labels elsewhere on the screen out of it.
        for (char digit : std::to_string(result)) tap(centreOf(buttonLabelled(std::string(1, digit), gate)));
        tap(centreOf(buttonLabelled("Done", gate)));
    }
};

// One row of the table that both tests over the ways out walk through. `take` must be repeatable,
// because the gate test runs it twice for each row, and `opens` must match an entry of
// waysOutTaken() letter for letter.
struct WayOut {
    const char* name;
    // Brings up the screen and taps the way out, as a child would.
    std::function<void(WayOutGateTest&)> take;
    std::string opens;
};

// Builds a new main menu on each call, so a repeated step does not depend on what the last one
// left on screen. The tap is the last thing done, and the caller checks right after it.
void onMainMenu(WayOutGateTest& test, const char* button) {
    test.show(MainMenuScene::scene());
    test.wait(2);
    test.tapPicture(button);
}

const std::vector<WayOut>& waysOut() {
    // Built on the first call and then shared by the tests. The lambdas capture nothing and get
    // the fixture as a parameter, so no row holds on to the fixture of a finished test.
    static const std::vector<WayOut> table = {
        {"the main menu's more fun", [](WayOutGateTest& t) { onMainMenu(t, "0_MainMenu/MoreFun.png"); }, kMoreApps},
        {"the main menu's rate us", [](WayOutGateTest& t) { onMainMenu(t, "0_MainMenu/Feedback.png"); }, kRating},
        {"the rating the main menu asks for in the second session",
         [](WayOutGateTest& t) {
             // The values are set on every run, before the menu is built, because the row is taken
             // twice with the gate on. No button is tapped here: the menu asks by itself during
             // the wait.
             GameManager* game = GameManager::sharedGameManager();
             game->m_isAfterFirstSession = true;
             game->m_isRateUsChecked = false;
             SettingsStore::shared().setIntegerForKey("GameSessionCount", 0);
             t.show(MainMenuScene::scene());
             t.wait(1.6);
         },
         kRating},
        {"the privacy notice's link",
         [](WayOutGateTest& t) {
             onMainMenu(t, "0_MainMenu/PrivacyPolicy.png");
             t.wait(3.5);
             auto panels = WayOutGateTest::onScreen<VandoPrivacyPolicyX>();
             // Guards panels[0] below. On failure it leaves the lambda, and the test goes on to
             // its own checks.
             ASSERT_EQ(panels.size(), 1u);
             t.tapOn(WayOutGateTest::buttonLabelled("Privacy Policy", panels[0]));
         },
         std::string("openURL:") + GameSettings::kPrivacyPolicyUrl},
        {"the map's more fun",
         [](WayOutGateTest& t) {
             t.show(MapScene::scene());
             t.wait(1);
             t.tapPicture("0_MainMenu/MoreFun.png");
         },
         kMoreApps},
        {"the ending's more fun",
         [](WayOutGateTest& t) {
             GameManager::sharedGameManager()->m_progressStage = 5;
             t.show(DressUpScene::scene());
             // The pictures come in pairs: the button that opens a category, then the first item
             // of its grid. The order matters, since an item is looked up only after its category
             // has had time to open.
             for (const char* picture :
                  {"4_DressupScene/Buttons/clothButton.png", "4_DressupScene/Dressup/GridItems/Clothes/1.png",
                   "4_DressupScene/Buttons/girlHairButton.png", "4_DressupScene/Dressup/GridItems/GirlHair/1.png"}) {
                 t.tapPicture(picture);
                 t.wait(1.5);
             }
             t.tapPicture("UI/Next.png");
             t.wait(1.6);
             t.tapPicture("0_MainMenu/MoreFun.png");
         },
         kMoreApps},
        {"a game of the promotion",
         [](WayOutGateTest& t) {
             t.show(CrossPromoX::sharedCrossPromoX()->CPX_showPlayGameScene(MainMenuScene::create()));
             t.tapPicture("CrossPromoX/game_01.png");
         },
         "openURL:market://details?id=com.vandoapps.ponysalon"},
        {"a game of the icons banner",
         [](WayOutGateTest& t) {
             Layer* layer = Layer::create();
             layer->addChild(CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBanner(), 100);
             t.show(layer);
             t.wait(0.5);
             t.tapPicture("CrossPromoX/game_02.png");
         },
         "openURL:market://details?id=com.vandoapps.kittydoctor"},
        {"the icons banner's publisher picture",
         [](WayOutGateTest& t) {
             // With the games reported as installed, the banner offers the publisher's picture.
             // The flag is therefore set before the banner is built.
             t.allInstalled = true;
             Layer* layer = Layer::create();
             layer->addChild(CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBanner(), 100);
             t.show(layer);
             t.wait(0.5);
             t.tapPicture("CrossPromoX/cpx_banner_lirrow_portrait.png");
         },
         "openURL:market://search?q=pub:Lirrow Games"},
        {"the house interstitial",
         [](WayOutGateTest& t) {
             t.show(MapScene::scene());
             VandoHouseAdsX::sharedVandoHouseAdsX()->VHA_showHouseInterstitialAd();
             t.wait(1.2);
             t.tapPicture("VandoHouseAds/Vando_House_Interstitial_Portrait.png");
         },
         "openURL:market://search?q=pub:Vando Apps"},
        {"the house banner",
         [](WayOutGateTest& t) {
             t.show(MapScene::scene());
             VandoHouseAdsX::sharedVandoHouseAdsX()->VHA_showHouseBannerAd();
             t.waitFrames(2);
             t.tapPicture("VandoHouseAds/Vando_House_Banner_Portrait.png");
             // Takes the banner down so that the next screen starts without it. With the gate on
             // this happens while the question is still open, and the right answer must open the
             // link all the same.
             VandoHouseAdsX::sharedVandoHouseAdsX()->VHA_hideHouseBannerAd();
         },
         "openURL:market://search?q=pub:Vando Apps"},
    };
    return table;
}

}  // namespace

TEST_F(WayOutGateTest, TheGameMakersSettingIsOffAndEveryWayOutOpensAtOnce) {
    // The first check pins the built-in setting, the second the switch at run time before this
    // test has touched it.
    EXPECT_FALSE(GameSettings::kParentalGateBeforeWaysOut);
    EXPECT_FALSE(WayOutGate::isEnabled());
    for (const WayOut& way : waysOut()) {
        SCOPED_TRACE(way.name);
        // The rows share one host. Without this, links opened by earlier rows would stay in the
        // list and the comparison with a single entry would fail.
        host->clearCalls();
        way.take(*this);
        EXPECT_EQ(WayOutGate::shown(), nullptr);
        EXPECT_EQ(waysOutTaken(), std::vector<std::string>{way.opens});
        allInstalled = false;
    }
}

TEST_F(WayOutGateTest, WithTheSettingOnEachWayOutOpensOnlyAfterTheGatesRightAnswer) {
    WayOutGate::setEnabled(true);
    for (const WayOut& way : waysOut()) {
        SCOPED_TRACE(way.name);
        host->clearCalls();
        way.take(*this);
        ASSERT_NE(WayOutGate::shown(), nullptr) << "the gate is up";
        EXPECT_TRUE(waysOutTaken().empty());
        // First pass of the row: the wrong answer. The same way out is then taken again from the
        // start for the right one.
        answer(false);
        seconds(3);  // the verdict blinks, then the gate moves away
        EXPECT_EQ(WayOutGate::shown(), nullptr) << "a wrong answer closes the gate";
        EXPECT_TRUE(waysOutTaken().empty());
        // Waits out the lock that the wrong answer began, plus a little, because a way out taken
        // earlier would show no gate.
        seconds(WayOutGate::lockedSeconds() + 0.1);

        way.take(*this);
        ASSERT_NE(WayOutGate::shown(), nullptr);
        answer(true);
        // Checked before the three seconds in which the gate leaves: the link opens on the answer,
        // not on the end of the animation.
        EXPECT_EQ(waysOutTaken(), std::vector<std::string>{way.opens});
        seconds(3);
        EXPECT_EQ(WayOutGate::shown(), nullptr);
        allInstalled = false;
    }
}

TEST_F(WayOutGateTest, UnderTheGateTheScreenTakesNoTapAndAWrongAnswerShutsTheWaysOutForAWhile) {
    WayOutGate::setEnabled(true);
    onMainMenu(*this, "0_MainMenu/MoreFun.png");
    ASSERT_NE(WayOutGate::shown(), nullptr);
    seconds(1.6);
    // Rate us and play lie under the cover: neither a second gate nor the map.
    tapPicture("0_MainMenu/Feedback.png");
    tapPicture("0_MainMenu/Play.png");
    seconds(1);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
    EXPECT_EQ(findAll<WayOutGate>(Director::shared().getRunningScene()).size(), 1u);
    // Cancel counts as closing without the right answer, so it starts the first lock, the 10
    // seconds expected below.
    tap(centreOf(buttonLabelled("Cancel", WayOutGate::shown()->getGate())));
    seconds(2);
    EXPECT_EQ(WayOutGate::shown(), nullptr);

    // Each gate closed without the right answer shuts the ways out twice as long.
    for (const double lock : {10.0, 20.0, 40.0, 80.0}) {
        SCOPED_TRACE(lock);
        EXPECT_GT(WayOutGate::lockedSeconds(), lock - 2.1) << "counted when the gate closed";
        EXPECT_LE(WayOutGate::lockedSeconds(), lock);
        // A tap during the lock brings no gate and does not count as another failure, or the next
        // lock would be longer than twice this one.
        tapPicture("0_MainMenu/MoreFun.png");
        EXPECT_EQ(WayOutGate::shown(), nullptr) << "shut";
        seconds(WayOutGate::lockedSeconds() + 0.1);
        tapPicture("0_MainMenu/MoreFun.png");
        ASSERT_NE(WayOutGate::shown(), nullptr);
        answer(false);
        seconds(3);
    }
    EXPECT_TRUE(waysOutTaken().empty());
    // A right answer opens them again at once.
    seconds(WayOutGate::lockedSeconds() + 0.1);
    tapPicture("0_MainMenu/Feedback.png");
    answer(true);
    EXPECT_EQ(WayOutGate::lockedSeconds(), 0);
    seconds(3);
    tapPicture("0_MainMenu/MoreFun.png");
    // A right answer is good for one way out only. The next tap asks again, so the list below
    // still holds just the rating.
    EXPECT_NE(WayOutGate::shown(), nullptr);
    EXPECT_EQ(waysOutTaken(), std::vector<std::string>{kRating});
}

TEST_F(WayOutGateTest, AGateWhoseScreenGoesAwayOpensNothingAndCountsAsNoAnswer) {
    WayOutGate::setEnabled(true);
    onMainMenu(*this, "0_MainMenu/MoreFun.png");
    ASSERT_NE(WayOutGate::shown(), nullptr);
    // Replaces the whole scene with the question unanswered, so neither Done nor Cancel is
    // involved in closing this gate.
    runScene(MapScene::scene());
    frames(2);
    EXPECT_EQ(WayOutGate::shown(), nullptr);
    // Being swept away with its screen starts a lock, just as a wrong answer does.
    EXPECT_GT(WayOutGate::lockedSeconds(), 0);
    EXPECT_TRUE(waysOutTaken().empty());
}
