// The emergency call played by touch: the opening, the phone and its call button, and
// packing the five things into the bag.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "menus/MapScene.h"
#include "scenes/Scene911.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
constexpr const char* kPhone = "1_Scene911/mobilePhone.png";
constexpr const char* kScreen = "1_Scene911/Phone/phoneBg.png";
constexpr const char* kCall = "1_Scene911/Phone/buttonCall.png";
constexpr const char* kAnswer = "Sounds/SFX/Phone_Answer.wav";
constexpr const char* kDrop = "Sounds/SFX/Clothes_Drop.wav";
constexpr const char* kThanks = "Sounds/Female_Voices/Thank_u_love_Lets_go.wav";
constexpr const char* kItems[] = {"1_Scene911/PurseStuff/CapsAndSocks.png", "1_Scene911/PurseStuff/Clothes.png",
                                  "1_Scene911/PurseStuff/Feeder.png", "1_Scene911/PurseStuff/Nappy.png",
                                  "1_Scene911/PurseStuff/Pacifier.png"};
// Inside the open bag's zone (the window and the background coincide on 768 x 1024).
constexpr Vec2 kInBag(200, 150);
constexpr Vec2 kOutside(384, 760);

class EmergencyCall : public SceneFixture {
protected:
    void start() { runScene(Scene911::scene()); }
    Sprite* item(int i) { return sprite(kItems[i]); }
    Label* screenText() {
        for (Node* child : sprite(kScreen)->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) return label;
        }
        return nullptr;
    }
    // Where the call button shows once the phone screen is open at scale 0.9.
    Vec2 callButtonWhenOpen() {
        Sprite* screen = sprite(kScreen);
        const Size s = screen->getContentSize();
        const Vec2 offset = sprite(kCall)->getPosition() - Vec2(s.width / 2, s.height / 2);
        return screen->getPosition() + offset * 0.9f;
    }
    void openPhoneAndCall() {
        seconds(7.1);
        tap(centreOf(sprite(kPhone)));
        seconds(0.6);
        tap(centreOf(sprite(kCall)));
        frames(1);
    }
    // Through the call and the packing intro, to where the child can drag.
    void startPacking() {
        start();
        openPhoneAndCall();
        seconds(3.6);
        seconds(4.1);
    }
    void dragItemTo(int i, Vec2 to) {
        drag(centreOf(item(i)), to);
        frames(1);
    }
};
}  // namespace

TEST_F(EmergencyCall, OpeningSpeaksThenAsksToCallDaddy) {
    start();
    EXPECT_EQ(screens().back(), "Scene 911 Screen");
    seconds(1.3);
    EXPECT_EQ(played("Sounds/Female_Voices/Ohh_My_Ur_Brother_is_going_to_Born_Soon.wav"), 1);
    Sprite* bubble = sprite("1_Scene911/SpeechBubbles.png");
    Label* text = dynamic_cast<Label*>(bubble->getChildren().at(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Oh my! Your brother is going to be born soon.!");
    seconds(3.0);
    EXPECT_EQ(text->getString(), "Call Daddy, hurry up!");
    // The phone does not open while the bubble still talks.
    tap(centreOf(sprite(kPhone)));
    seconds(0.6);
    EXPECT_EQ(sprite(kScreen)->getScale(), 0);
}

// Every line of the bubble's text keeps inside the bubble's side margins: the text box is
// 0.87 of the bubble's width, whatever scale the text is drawn at.
TEST_F(EmergencyCall, BubbleTextWrapsInsideTheBubblesMargins) {
    start();
    Sprite* bubble = sprite("1_Scene911/SpeechBubbles.png");
    Label* text = dynamic_cast<Label*>(bubble->getChildren().at(0));
    ASSERT_NE(text, nullptr);
    auto onScreen = [](const Node* node, float x0, float x1) {
        return node->convertToWorldSpace(Vec2(x1, 0)).x - node->convertToWorldSpace(Vec2(x0, 0)).x;
    };
    auto expectLinesInside = [&](const char* when) {
        SCOPED_TRACE(when);
        const float bubbleWidth = onScreen(bubble, 0, bubble->getContentSize().width);
        ASSERT_GT(bubbleWidth, 0);
        const float limit = 0.87f * bubbleWidth * text->getScale();
        ASSERT_GE(text->getLines().size(), 2u) << "the text should need more than one line";
        for (const Label::Line& line : text->getLines()) {
            EXPECT_LE(onScreen(text, line.origin.x, line.origin.x + line.width), limit + 0.5f) << line.text;
        }
    };
    seconds(2.1);  // the bubble has grown to its full size
    expectLinesInside("opening");
    openPhoneAndCall();
    seconds(3.6 + 1.6);
    expectLinesInside("packing");
}

TEST_F(EmergencyCall, ScreenTapsBeforeThePhoneOpensDoNotCall) {
    start();
    seconds(7.1);
    tap(callButtonWhenOpen());
    seconds(0.6);
    EXPECT_EQ(played(kAnswer), 0);
    EXPECT_EQ(screenText()->getString(), " ");
    // The phone itself opens the screen; then the same place calls.
    tap(centreOf(sprite(kPhone)));
    seconds(0.6);
    EXPECT_FLOAT_EQ(sprite(kScreen)->getScale(), 0.9f);
    tap(callButtonWhenOpen());
    frames(1);
    EXPECT_EQ(played(kAnswer), 1);
    EXPECT_EQ(screenText()->getString(), "Calling daddy...");
}

TEST_F(EmergencyCall, CallButtonWorksOnce) {
    start();
    openPhoneAndCall();
    EXPECT_EQ(played(kAnswer), 1);
    EXPECT_TRUE(onScreen(sprite("1_Scene911/Phone/signalFrame1.png")) ||
                onScreen(sprite("1_Scene911/Phone/signalFrame2.png")));
    tap(centreOf(sprite(kCall)));
    seconds(1);
    tap(centreOf(sprite(kCall)));
    seconds(2.6);
    EXPECT_EQ(played(kAnswer), 1);
    // The screen spun away and the packing begins.
    EXPECT_EQ(sprite(kScreen)->getScale(), 0);
    seconds(1.1);
    EXPECT_EQ(played("Sounds/Female_Voices/Good_Going_Now_Collect_Some_thing_for_mommy.wav"), 1);
}

TEST_F(EmergencyCall, ItemsCannotBeTakenDuringThePackingIntro) {
    start();
    openPhoneAndCall();
    seconds(3.6 + 2);
    const Vec2 home = item(0)->getPosition();
    dragItemTo(0, kInBag);
    EXPECT_EQ(item(0)->getPosition(), home);
    EXPECT_EQ(played(kDrop), 0);
}

TEST_F(EmergencyCall, ItemReleasedOutsideTheBagGlidesHomeAndTheOthersPulseAgain) {
    startPacking();
    const Vec2 home = item(0)->getPosition();
    touchDown(centreOf(item(0)));
    touchMove(kOutside);
    frames(1);
    EXPECT_EQ(item(0)->getPosition(), kOutside);
    EXPECT_TRUE(onScreen(sprite("1_Scene911/pointer.png")));
    touchUp(kOutside);
    frames(1);
    EXPECT_FALSE(onScreen(sprite("1_Scene911/pointer.png")));
    seconds(1.0);
    EXPECT_EQ(item(0)->getPosition(), home);
    frames(1);
    for (int i = 0; i < 5; ++i) EXPECT_GT(item(i)->numberOfRunningActions(), 0u) << kItems[i];
    EXPECT_EQ(played(kDrop), 0);
}

TEST_F(EmergencyCall, ItemIsPackedWhenTheFingerEntersTheBagAndStaysThere) {
    startPacking();
    touchDown(centreOf(item(2)));
    touchMove(kInBag);
    frames(1);
    EXPECT_EQ(played(kDrop), 1);
    seconds(0.5);
    EXPECT_EQ(item(2)->getPosition(), Vec2(0.2f * 768, 0.16f * 1024));
    touchUp(kInBag);
    seconds(0.1);
    // It cannot be taken out again.
    const Vec2 slot = item(2)->getPosition();
    drag(centreOf(item(2)), kOutside);
    seconds(1.1);
    EXPECT_EQ(item(2)->getPosition(), slot);
    // The next item released outside still goes home.
    const Vec2 home = item(0)->getPosition();
    drag(centreOf(item(0)), kOutside);
    seconds(1.1);
    EXPECT_EQ(item(0)->getPosition(), home);
}

TEST_F(EmergencyCall, OverlappingItemsGiveTheFirstInOrder) {
    startPacking();
    // Clothes and pacifier overlap; the pacifier is drawn on top, the clothes come first.
    const Rect clothes = item(1)->boundingBox();
    const Rect pacifier = item(4)->boundingBox();
    ASSERT_TRUE(clothes.intersectsRect(pacifier));
    const Vec2 both((std::max(clothes.minX(), pacifier.minX()) + std::min(clothes.maxX(), pacifier.maxX())) / 2,
                    (std::max(clothes.minY(), pacifier.minY()) + std::min(clothes.maxY(), pacifier.maxY())) / 2);
    const Vec2 pacifierHome = item(4)->getPosition();
    touchDown(both);
    touchMove(kOutside);
    frames(1);
    EXPECT_EQ(item(1)->getPosition(), kOutside);
    EXPECT_EQ(item(4)->getPosition(), pacifierHome);
    touchUp(kOutside);
}

TEST_F(EmergencyCall, TheEndingStartsOnceDuringTheLastDrag) {
    startPacking();
    for (int i = 0; i < 4; ++i) {
        dragItemTo(i, kInBag);
        seconds(0.6);
    }
    MenuItem* next = button("UI/Next.png");
    EXPECT_FALSE(onScreen(next));
    touchDown(centreOf(item(4)));
    touchMove(kInBag);
    frames(1);
    EXPECT_TRUE(onScreen(next));
    seconds(0.6);
    touchUp(kInBag);
    // Later moves do not start the ending again.
    touchDown(Vec2(600, 500), 1);
    for (int i = 0; i < 5; ++i) {
        touchMove(Vec2(600.0f - 10 * i, 500), 1);
        frames(1);
    }
    touchUp(Vec2(560, 500), 1);
    seconds(2);
    EXPECT_EQ(played(kThanks), 1);
    EXPECT_EQ(next->numberOfRunningActions(), 1u);
    Label* text = dynamic_cast<Label*>(sprite("1_Scene911/SpeechBubbles.png")->getChildren().at(0));
    EXPECT_EQ(text->getString(), "Thank you love, let's go!");
}

TEST_F(EmergencyCall, NextLeadsToTheMap) {
    startPacking();
    for (int i = 0; i < 5; ++i) {
        dragItemTo(i, kInBag);
        seconds(0.6);
    }
    tap(centreOf(button("UI/Next.png")));
    frames(1);
    expectWhiteFade();
    seconds(0.6);
    EXPECT_NE(runningLayer<MapScene>(), nullptr);
    EXPECT_EQ(game()->m_progressStage, 1);
}
