// The parental gate driven by taps on its keypad: the question it asks for a fixed run
// of random numbers, what the answer box shows as digits are typed, and which callbacks
// fire for right, wrong and cancelled answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "privacy/VandoParentalGateX.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
class ParentalGate : public SceneFixture {
protected:
    // The random source is shared by the whole program, so the fixed numbers are taken out here,
    // or they would carry over into later tests.
    void TearDown() override {
        setRandomSource(nullptr);
        SceneFixture::TearDown();
    }
    // A gate asking the question the random numbers pick (operation, first, second),
    // dropped in and ready for taps.
    void openGate(std::vector<std::uint32_t> randoms) {
        // The numbers must be in place before the gate is created, so that its question is drawn
        // from them.
        setRandomSequence(std::move(randoms));
        Scene* scene = Scene::create();
        target = Node::create();
        scene->addChild(target);
        // Both callbacks only record their argument: the length of each list counts the calls, and
        // its entries show what was passed, which the tests expect to be null.
        gate = VandoParentalGateX::create(
            target, [this](Object* argument) { successes.push_back(argument); },
            [this](Object* argument) { closes.push_back(argument); });
        ASSERT_NE(gate, nullptr);
        scene->addChild(gate);
        runScene(scene);
        // Covers the drop from above, so the keypad is at rest before a test looks up where to
        // tap.
        seconds(1.6);
    }
    void type(const std::string& digits) {
        // Presses one key per character, found by its label within the gate. An empty string taps
        // nothing.
        for (char c : digits) tap(centreOf(buttonLabelled(std::string(1, c), gate)));
    }
    std::string box() const { return gateAnswer(gate)->getString(); }
    std::string question() const { return gateQuestion(gate)->getString(); }

    Node* target = nullptr;
    VandoParentalGateX* gate = nullptr;
    std::vector<Object*> successes;
    std::vector<Object*> closes;
};

// 0 asks a sum, 1 a difference; first = n % 99 + 1, second = n % 50 + 1.
const std::vector<std::uint32_t> kSum17Plus25 = {0, 16, 24};
}  // namespace

TEST_F(ParentalGate, AsksTheSumOrDifferenceTheRandomNumbersPick) {
    struct Case {
        std::vector<std::uint32_t> randoms;
        const char* question;
    };
    // In the first row 16 % 99 + 1 = 17 and 24 % 50 + 1 = 25. The operation numbers 2 and 3 act
    // like 0 and 1, so even asks a sum and odd a difference. {1, 11, 39} draws 12 and 40 and swaps
    // them, so the answer is 28 and never below zero.
    const Case cases[] = {
        {kSum17Plus25, "17 + 25 ="}, {{2, 98, 49}, "99 + 50 ="},  // the largest numbers
        {{1, 11, 39}, "40 - 12 ="},                               // the larger number comes first
        {{3, 39, 11}, "40 - 12 ="},  {{1, 0, 0}, "1 - 1 ="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // Each row runs a new scene with a new gate, so no digits are left over from the row
        // before.
        openGate(c.randoms);
        EXPECT_EQ(question(), c.question);
        EXPECT_EQ(box(), "0");
    }
}

TEST_F(ParentalGate, AnswerBoxFollowsTheTypingRules) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // A digit typed on a lone 0 replaces it, so "0042" goes 0, 0, 4, 42. A fourth digit is
    // dropped, so "1234" stays at 123. Three digits are enough, as the largest sum is 99 + 50 =
    // 149.
    const Case cases[] = {
        {"", "0"},   {"0", "0"},     {"00", "0"},     {"5", "5"},      {"50", "50"},
        {"05", "5"}, {"500", "500"}, {"1234", "123"}, {"9999", "999"}, {"0042", "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'");
        openGate(kSum17Plus25);
        type(c.typed);
        EXPECT_EQ(box(), c.shown);
    }
}

TEST_F(ParentalGate, RightAnswerReportsSuccessThenCloses) {
    openGate(kSum17Plus25);
    type("42");
    tap(centreOf(buttonLabelled("Done", gate)));
    EXPECT_EQ(box(), "Verification Successful!");
    EXPECT_EQ(gateAnswer(gate)->getColor(), Color3B(0, 255, 0));
    // Success is reported by the tap on Done itself, before any time passes; closing follows
    // later.
    EXPECT_EQ(successes, std::vector<Object*>{nullptr});
    EXPECT_TRUE(closes.empty());  // the verdict blinks first
    seconds(1.05);
    EXPECT_EQ(closes, std::vector<Object*>{nullptr});
    // Keeps the gate alive once it has left the scene, so that its parent can still be read.
    Retained<VandoParentalGateX> keep(gate);
    seconds(1.6);
    EXPECT_EQ(gate->getParent(), nullptr);
    EXPECT_EQ(successes.size(), 1u);
}

TEST_F(ParentalGate, WrongAnswerOnlyClosesAndTapsAfterDoneChangeNothing) {
    openGate(kSum17Plus25);
    type("41");
    tap(centreOf(buttonLabelled("Done", gate)));
    EXPECT_EQ(box(), "Verification Failed!");
    EXPECT_EQ(gateAnswer(gate)->getColor(), Color3B(255, 0, 0));
    // The keypad is dead once Done has judged the answer: another digit, a second Done and even
    // Cancel must neither change the verdict nor cause a second close, hence the single close
    // below.
    tap(centreOf(buttonLabelled("1", gate)));
    tap(centreOf(buttonLabelled("Done", gate)));
    tap(centreOf(buttonLabelled("Cancel", gate)));
    EXPECT_EQ(box(), "Verification Failed!");
    seconds(1.05);
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(ParentalGate, DoneWithTheBoxAtZeroPassesOnlyForEqualNumbers) {
    // The 1 picks a difference, and 6 gives 7 for both numbers, so the answer is 0 and the
    // untouched box is already right.
    openGate({1, 6, 6});  // 7 - 7
    EXPECT_EQ(question(), "7 - 7 =");
    tap(centreOf(buttonLabelled("Done", gate)));
    EXPECT_EQ(successes.size(), 1u);
}

TEST_F(ParentalGate, DoneWithTheBoxAtZeroFailsASum) {
    openGate(kSum17Plus25);
    // The box counts as 0, while the sum is 42. The smallest sum is 1 + 1 = 2, so an untouched box
    // can never pass one.
    tap(centreOf(buttonLabelled("Done", gate)));
    EXPECT_EQ(box(), "Verification Failed!");
    EXPECT_TRUE(successes.empty());
}

TEST_F(ParentalGate, CancelCallsOnlyTheCloseCallbackAndSlidesTheGateAway) {
    openGate(kSum17Plus25);
    // The right answer is typed on purpose: Cancel must not judge what is in the box.
    type("42");
    tap(centreOf(buttonLabelled("Cancel", gate)));
    EXPECT_TRUE(successes.empty());
    // Unlike Done, Cancel calls the close callback at once, as there is no verdict to blink first.
    EXPECT_EQ(closes, std::vector<Object*>{nullptr});
    Retained<VandoParentalGateX> keep(gate);
    seconds(1.6);
    EXPECT_EQ(gate->getParent(), nullptr);
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(ParentalGate, DropsInFromAboveAndOnlyItsButtonsTakeTouches) {
    // Built by hand because openGate waits until the drop is over, and the first check here needs
    // the gate still at its start. It also allows null callbacks.
    setRandomSequence(kSum17Plus25);
    Scene* scene = Scene::create();
    TouchCatcher* catcher = TouchCatcher::create();
    // Added before the gate so that it lies underneath and counts only the touches that the gate
    // lets through.
    scene->addChild(catcher);
    gate = VandoParentalGateX::create(nullptr, nullptr, nullptr);
    scene->addChild(gate);
    runScene(scene);
    EXPECT_GE(gateBackground(gate)->convertToWorldSpace(Vec2()).y, 1024);
    seconds(1.6);
    const Vec2 bottom = gateBackground(gate)->convertToWorldSpace(Vec2());
    // 112 + 51.2 puts the resting lower edge at 163.2.
    EXPECT_NEAR(bottom.y, 112 + 0.05f * 1024, 0.5);
    tap(centreOf(gateQuestion(gate)));
    EXPECT_EQ(catcher->began, 1);
    // Without a target the callbacks are not called, and closing still works.
    tap(centreOf(buttonLabelled("Cancel", gate)));
    // Still 1 from the tap on the question, so the Cancel button kept this tap to itself.
    EXPECT_EQ(catcher->began, 1);
}
