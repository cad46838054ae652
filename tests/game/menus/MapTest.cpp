// The map driven by taps: which places are open at each stage, where they lead, the
// silence of a grey place, the blinking names and the interstitial it asks for.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/VandoAdServiceX.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "menus/MapScene.h"
#include "scenes/BabyScene.h"
#include "scenes/DiaperScene.h"
#include "scenes/FoodScene.h"
#include "scenes/GeneralCheckupScene.h"
#include "scenes/PushBreatheScene.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
// The sound that the tests count to tell whether a tap was taken; the match is by this exact path.
constexpr const char* kClick = "Sounds/SFX/Click.wav";

// Ties a place's pictures to the first stage that opens it and to a probe for the scene it leads
// to. The tests find a button by the picture it shows, so the picture that is found also tells
// whether the place is open.
struct Place {
    const char* name;
    const char* open;
    const char* grey;  // null: always open
    int stage;
    // Asks about the scene running at the moment of the call, so it must be called after the tap
    // and after the wait for the scene change. A lambda per row lets one table cover five
    // different scene types.
    std::function<bool()> isRunning;
};

// The stages run from 1 to 5 without a gap. The loop over stages and the calls to openMap(5) rest
// on that, so a place at a sixth stage would need those changed too.
const Place kPlaces[] = {
    {"home", "1_MapScene/Home/buttonHome.png", nullptr, 1,
     [] { return SceneFixture::runningLayer<FoodScene>() != nullptr; }},
    {"clinic", "1_MapScene/Clinic/buttonClinic.png", "1_MapScene/Clinic/buttonGray.png", 2,
     [] { return SceneFixture::runningLayer<GeneralCheckupScene>() != nullptr; }},
    {"labour room", "1_MapScene/LaborRoom/buttonLaborRoom.png", "1_MapScene/LaborRoom/buttonGray.png", 3,
     [] { return SceneFixture::runningLayer<PushBreatheScene>() != nullptr; }},
    {"nursery", "1_MapScene/Nursery/buttonNursery.png", "1_MapScene/Nursery/buttonGray.png", 4,
     [] { return SceneFixture::runningLayer<BabyScene>() != nullptr; }},
    {"baby room", "1_MapScene/BabyRoom/buttonBabyRoom.png", "1_MapScene/BabyRoom/buttonGray.png", 5,
     [] { return SceneFixture::runningLayer<DiaperScene>() != nullptr; }},
};

class Map : public SceneFixture {
protected:
    // Sets the stage before the map is built, so the new scene starts with it. Clearing the
    // recorded effects comes last, so a click counted afterwards belongs to this visit and not to
    // an earlier one or to the opening.
    void openMap(int stage) {
        GameManager::sharedGameManager()->m_progressStage = stage;
        runScene(MapScene::scene());
        effects.clear();
    }
};
}  // namespace

// Checks both pictures at every stage. At stage 3 the home, clinic and labour room must show their
// open picture, while the nursery and baby room must show the grey one and lack the open one.
TEST_F(Map, EachStageColoursThePlacesItHasReached) {
    for (int stage = 1; stage <= 5; ++stage) {
        openMap(stage);
        for (const Place& place : kPlaces) {
            SCOPED_TRACE(std::string(place.name) + " at stage " + std::to_string(stage));
            const bool open = stage >= place.stage;
            EXPECT_EQ(button(place.open) != nullptr, open);
            // Home has no grey picture to look for, being open from stage 1.
            if (place.grey) {
                EXPECT_EQ(button(place.grey) != nullptr, !open);
            }
        }
    }
}

TEST_F(Map, GreyPlaceIgnoresTapAndPlaysNoClick) {
    // One map serves the whole loop, because a tap on a grey place must leave it running. The
    // click count is not reset in between either, so it has to stay at 0 over all the taps.
    openMap(1);
    for (const Place& place : kPlaces) {
        if (!place.grey) continue;
        SCOPED_TRACE(place.name);
        MenuItemSprite* grey = button(place.grey);
        // Stops the test here if the button is missing, before centreOf is given a null pointer.
        ASSERT_NE(grey, nullptr);
        tap(centreOf(grey));
        // The same wait after which an open place's scene is running in the tests below, so a
        // scene change wrongly started by the tap would have time to show.
        seconds(0.6);
        EXPECT_NE(runningLayer<MapScene>(), nullptr);
        // The running layer alone would not show a scene that is queued but has not taken over
        // yet.
        EXPECT_EQ(Director::shared().getNextScene(), nullptr);
        EXPECT_EQ(played(kClick), 0);
    }
}

TEST_F(Map, EveryOpenPlaceClicksAndLeadsToItsScene) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        // The previous pass left the map for another scene, so each place needs a new map. This
        // also takes the click count back to 0, which is why 1 is expected each time and not a
        // growing total.
        openMap(5);
        tap(centreOf(button(place.open)));
        // Checked before time moves on: the click belongs to the tap, not to the scene change
        // after it.
        EXPECT_EQ(played(kClick), 1);
        seconds(0.6);
        EXPECT_TRUE(place.isRunning());
    }
}

TEST_F(Map, PlaceOpensExactlyAtItsStage) {
    // One stage short of each place it stays grey; at its stage it leads on.
    for (const Place& place : kPlaces) {
        if (!place.grey) continue;
        SCOPED_TRACE(place.name);
        // For the nursery, stage 4, the map first opens at stage 3 and the tap on grey must change
        // nothing; it then opens at stage 4 and the same place must lead to its scene.
        openMap(place.stage - 1);
        tap(centreOf(button(place.grey)));
        seconds(0.6);
        EXPECT_NE(runningLayer<MapScene>(), nullptr);
        openMap(place.stage);
        tap(centreOf(button(place.open)));
        seconds(0.6);
        EXPECT_TRUE(place.isRunning());
    }
}

TEST_F(Map, NamesBlinkInTwoGroupsOnATwoSecondCycle) {
    openMap(5);
    // A name counts as blinking while a sprite with its blink picture is found, so the state is
    // read from what is shown and not from a timer.
    auto blinking = [](const char* folder) {
        return !sprites(std::string("1_MapScene/") + folder + "/textBlink.png").empty();
    };
    // Both group checks look at all five names, not just the group's own. One name out of step
    // therefore fails either check, and the two can never hold together.
    auto groupOne = [&] {
        return blinking("Home") && blinking("Nursery") && blinking("BabyRoom") && !blinking("Clinic") &&
               !blinking("LaborRoom");
    };
    auto groupTwo = [&] {
        return !blinking("Home") && !blinking("Nursery") && !blinking("BabyRoom") && blinking("Clinic") &&
               blinking("LaborRoom");
    };
    // The cycle's first call ran on the first frame; the times of each state, from there.
    struct Moment {
        double at;
        bool one;
    };
    // Where two calls come together the second wins at once: two-then-one at 1.0 s, and the
    // cycle's last call (two) at 2.0 s meets the next cycle's first (one).
    const Moment cycle[] = {{0.15, true}, {0.5, false}, {0.85, true}, {1.05, true}, {1.15, false},
                            {1.7, false}, {1.95, true}, {2.15, true}, {2.45, false}};
    double now = 0;
    for (const Moment& m : cycle) {
        // The table holds times from the start, but seconds() takes a step, so only the difference
        // is passed: from 0.15 to 0.5 the clock moves 0.35 s.
        seconds(m.at - now);
        now = m.at;
        SCOPED_TRACE("at " + std::to_string(m.at));
        EXPECT_TRUE(m.one ? groupOne() : groupTwo());
    }
    // The plain and the blinking picture together must count one, so the name is neither doubled
    // nor lost in the change.
    EXPECT_EQ(sprites("1_MapScene/Home/text.png").size() + sprites("1_MapScene/Home/textBlink.png").size(), 1u);
}

TEST_F(Map, MoreFunSendsItsEventAndClicks) {
    openMap(1);
    // Drops the host calls made while the map opened, leaving only what the tap causes.
    host->clearCalls();
    tap(centreOf(button("0_MainMenu/MoreFun.png")));
    EXPECT_EQ(events(), std::vector<std::string>{"Networking/Share/FConnect"});
    EXPECT_EQ(played(kClick), 1);
    EXPECT_NE(runningLayer<MapScene>(), nullptr);
}

TEST_F(Map, MoreFunIconCyclesItsFourPictures) {
    openMap(1);
    // The class name is needed because the local variable, already in scope in its own
    // initialiser, hides the fixture's method of the same name.
    MenuItemSprite* button = SceneFixture::button("0_MainMenu/MoreFun.png");
    ASSERT_NE(button, nullptr);
    // The first picture is listed again at the end to check that the cycle wraps round.
    const char* frames[] = {"0_MainMenu/icons/Icon512.png", "0_MainMenu/icons/Icon512_2.png",
                            "0_MainMenu/icons/Icon512_3.png", "0_MainMenu/icons/Icon512_4.png",
                            "0_MainMenu/icons/Icon512.png"};
    // Puts the checks at 0.5, 1.5, 2.5, 3.5 and 4.5 s, away from the moments when the picture
    // changes.
    seconds(0.5);  // mid-frame of the animation from here on
    for (const char* frame : frames) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(sprites(frame).size(), 1u);
        seconds(1);
    }
}

TEST_F(Map, VisitsAskForStartAndEndInterstitialsInTurnTwoSecondsIn) {
    VandoAdServiceX::sharedVandoAdServiceX()->VAS_Initialize();  // as the launch does
    std::vector<std::string> shows;
    // The requests are read from the log: a line counts only if it has both the show marker and a
    // placement. The sink writes to a local list, so it is taken off at the end of the test.
    setLogSink([&](LogStream, const std::string& line) {
        const std::string marker = "Method: Show";
        const auto placement = line.find("Placement: ");
        if (line.find(marker) != std::string::npos && placement != std::string::npos) {
            // "Placement: " is 11 characters long, so what is kept is the rest of the line after
            // it, such as "game_start".
            shows.push_back(line.substr(placement + 11));
        }
    });
    const char* expected[] = {"game_start", "game_end", "game_start"};
    for (std::size_t visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit + 1));
        openMap(1);
        // The checks at 1.9 s and 2.1 s enclose the two-second delay. On the second visit, one
        // request is still recorded at the first check and two at the second.
        seconds(1.9);
        EXPECT_EQ(shows.size(), visit);  // nothing asked yet
        seconds(0.2);
        ASSERT_EQ(shows.size(), visit + 1);
        EXPECT_EQ(shows.back(), expected[visit]);
    }
    setLogSink(nullptr);
}
