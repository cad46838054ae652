// Actions on nodes of a running scene, driven frame by frame (1/60 s) through the
// director: end states and exact finishing frames of every kind, ease curves, carry-over
// of overshoot through sequences and repeats, reverses, and actions that stop or remove
// their own target.
// Sections: Every kind (end state, exact finishing frame, clone); Eases; Sequences,
// carry-over, repeats; Reverse; Actions that stop or remove their own target; When
// actions start.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265358979f;

// A node that shows a percentage, as a progress bar does.
class Bar : public Node, public PercentageTarget {
public:
    static Bar* create() { return createAutoreleased<Bar>(); }
    void setPercentage(float p) override { percent = p; }
    float getPercentage() const override { return percent; }
    // Starts away from 0, so an action that took 0 as its start instead of reading the bar would
    // miss the expected values.
    float percent = 20;
};

// A snapshot of the properties that the kinds below change, so that two nodes can be compared
// after the same frame. It holds no percentage; the progress actions are tested on their own.
struct State {
    Vec2 position;
    float scaleX, scaleY, rotation;
    int opacity;
    bool visible;
};

// The values follow the field order of State. The two scales and the rotation are all floats, so a
// swapped pair would compile and compare the wrong things.
State stateOf(const Node* n) {
    return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity(), n->isVisible()};
}

// Positions, scales and rotations may differ by float rounding; opacity and visibility must match
// exactly. `what` names the kind and the frame in a failure message.
void expectSameState(const State& a, const State& b, const std::string& what) {
    EXPECT_NEAR(a.position.x, b.position.x, 1e-3f) << what;
    EXPECT_NEAR(a.position.y, b.position.y, 1e-3f) << what;
    EXPECT_NEAR(a.scaleX, b.scaleX, 1e-5f) << what;
    EXPECT_NEAR(a.scaleY, b.scaleY, 1e-5f) << what;
    EXPECT_NEAR(a.rotation, b.rotation, 1e-3f) << what;
    EXPECT_EQ(a.opacity, b.opacity) << what;
    EXPECT_EQ(a.visible, b.visible) << what;
}

// Gives each test a running scene with one node in it. Tests that need several independent targets
// add more with addNode().
class ActionsTest : public EngineFixture {
protected:
    // The base set-up comes first because the scene is run through the engine it prepares. The
    // scene must be running, as actions on a node outside a running scene don't advance.
    void SetUp() override {
        EngineFixture::SetUp();
        scene = Scene::create();
        runScene(scene);
        node = addNode();
    }

    // A child of the running scene at (10, 20), rotated 30 degrees, opacity 200.
    Node* addNode() {
        // None of these start values is zero, so an action that ignores where the node stands
        // gives a wrong result. Expected values below are worked out from them: a MoveBy of (5,
        // -5) must end on (15, 15), and a RotateBy of 1080 on 1110.
        Node* n = Node::create();
        n->setPosition(10, 20);
        n->setRotation(30);
        n->setOpacity(200);
        scene->addChild(n);
        return n;
    }

    // Plain pointers that hold no reference. `node` stays valid while it is a child of the scene,
    // so a test that removes it must not use it after that frame.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// [SECTION] Every kind: end state, exact finishing frame, clone

struct KindCase {
    const char* name;
    // A factory and not an action, because the table serves several tests and each run needs an
    // action that hasn't started.
    std::function<FiniteTimeAction*()> make;
    int frames;  // the frame in which the action finishes
    // Runs on the node before the action starts, for kinds that need another start state: Show,
    // for example, proves nothing on a node that is already visible.
    std::function<void(Node*)> prepare;
    // Checks with exact equality, so an action has to land on its end value and not merely near
    // it.
    std::function<void(const Node*)> expectEnd;
};

// The frame count is the duration times 60: 0.2 s gives 12 and 0.25 s gives 15. Instant actions
// and those of 0 s still need one frame to run. Targets such as 110.3 have no exact float form, so
// adding a rounded distance to the start could miss them; the exact checks demand the given value
// itself.
std::vector<KindCase> kindCases() {
    const auto none = [](Node*) {};
    return {
        {"MoveTo", [] { return MoveTo::create(1, Vec2(110.3f, 70.7f)); }, 60, none,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110.3f, 70.7f)); }},
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(5, -5)); }, 30, none,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(15, 15)); }},
        {"ScaleTo uniform", [] { return ScaleTo::create(0.25f, 2); }, 15, none,
         [](const Node* n) {
             // A single argument sets both axes.
             EXPECT_EQ(n->getScaleX(), 2);
             EXPECT_EQ(n->getScaleY(), 2);
         }},
        {"ScaleTo x/y", [] { return ScaleTo::create(0.5f, 0.9f, 1.04f); }, 30, none,
         [](const Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.9f);
             EXPECT_EQ(n->getScaleY(), 1.04f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 3, 0.5f); }, 30, [](Node* n) { n->setScale(2); },
         [](const Node* n) {
             // The factors multiply the scale of 2 set beforehand: 2 * 3 = 6 and 2 * 0.5 = 1. With
             // a start scale of 1 this would look the same as ScaleTo.
             EXPECT_EQ(n->getScaleX(), 6);
             EXPECT_EQ(n->getScaleY(), 1);
         }},
        {"RotateTo", [] { return RotateTo::create(0.5f, -6); }, 30, none,
         [](const Node* n) { EXPECT_EQ(n->getRotation(), -6); }},
        {"RotateBy", [] { return RotateBy::create(1, 1080); }, 60, none,
         [](const Node* n) { EXPECT_EQ(n->getRotation(), 1110); }},
        {"JumpBy", [] { return JumpBy::create(0.5f, Vec2(30, 0), 40, 2); }, 30, none,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(40, 20)); }},
        {"JumpBy in place", [] { return JumpBy::create(1, Vec2(), 35, 1); }, 60, none,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10, 20)); }},
        {"JumpTo", [] { return JumpTo::create(1, Vec2(-3.3f, 7.1f), 10, 3); }, 60, none,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-3.3f, 7.1f)); }},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, 30, none, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [] { return FadeOut::create(1); }, 60, none, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo", [] { return FadeTo::create(0.2f, 100); }, 12, none,
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        {"FadeOut of 0 s", [] { return FadeOut::create(0); }, 1, none,
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"Blink shown", [] { return Blink::create(0.5f, 3); }, 30, none,
         [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Blink hidden", [] { return Blink::create(0.5f, 1); }, 30, [](Node* n) { n->setVisible(false); },
         [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"DelayTime", [] { return DelayTime::create(1); }, 60, none,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10, 20)); }},
        {"Place", [] { return Place::create(Vec2(1, 2)); }, 1, none,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(1, 2)); }},
        {"Show", [] { return Show::create(); }, 1, [](Node* n) { n->setVisible(false); },
         [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Hide", [] { return Hide::create(); }, 1, none, [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); }, 1, none,
         [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Sequence",
         [] { return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10))); }, 60,
         none, [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(20, 30)); }},
        {"Spawn",
         [] {
             // The children last 1 s, 0.5 s and no time at all; the whole ends with the longest,
             // in frame 60. Show has to undo the hiding done by the prepare step.
             return Spawn::create({MoveTo::create(1, Vec2(0, 0)), FadeOut::create(0.5f), Show::create()});
         },
         60, [](Node* n) { n->setVisible(false); },
         [](const Node* n) {
             EXPECT_EQ(n->getPosition(), Vec2(0, 0));
             EXPECT_EQ(n->getOpacity(), 0);
             EXPECT_TRUE(n->isVisible());
         }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.25f, Vec2(1, 0)), 4); }, 60, none,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(14, 20)); }},
        {"EaseBackOut", [] { return EaseBackOut::create(MoveTo::create(1, Vec2(110.3f, 70.7f))); }, 60, none,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110.3f, 70.7f)); }},
        {"EaseBackInOut", [] { return EaseBackInOut::create(ScaleTo::create(1, 0.9f)); }, 60, none,
         [](const Node* n) { EXPECT_EQ(n->getScale(), 0.9f); }},
        {"EaseElasticOut", [] { return EaseElasticOut::create(MoveBy::create(0.5f, Vec2(0, 100)), 0.5f); }, 30, none,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10, 120)); }},
    };
}

// Checks both sides of the last frame: one action still running just before it, none just after.
// For kinds of one frame the first call runs no frames at all, which shows that runAction() alone
// doesn't finish the action.
TEST_F(ActionsTest, EveryKindFinishesInItsFrameOnItsExactEndValue) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        c.prepare(n);
        n->runAction(c.make());
        frames(c.frames - 1);
        EXPECT_EQ(n->numberOfRunningActions(), 1u) << "finished early";
        frames(1);
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << "still running";
        c.expectEnd(n);
    }
}

// Runs an action and its clone on twin nodes and compares them after every frame, so a clone that
// only ends in the right place but takes another path fails too.
TEST_F(ActionsTest, CloneRunsLikeTheOriginal) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        Node* a = addNode();
        Node* b = addNode();
        c.prepare(a);
        c.prepare(b);
        FiniteTimeAction* original = c.make();
        // The clone is taken before either action starts; cloning in mid-run has its own test
        // below.
        FiniteTimeAction* copy = original->clone();
        ASSERT_NE(copy, nullptr);
        a->runAction(original);
        b->runAction(copy);
        for (int f = 1; f <= c.frames; ++f) {
            frames(1);
            expectSameState(stateOf(a), stateOf(b), std::string(c.name) + " frame " + std::to_string(f));
        }
    }
}

// The clone is taken when the original is halfway. After 30 more frames the original has ended at
// 10 + 60 = 70, while the clone is at 10 + 30 = 40. Had it copied the elapsed time, it would have
// ended as well.
TEST_F(ActionsTest, CloneOfARunningActionStartsFresh) {
    MoveBy* move = MoveBy::create(1, Vec2(60, 0));
    node->runAction(move);
    frames(30);
    Node* other = addNode();
    other->runAction(move->clone());
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(70, 20));
    EXPECT_NEAR(other->getPositionX(), 40, 1e-3f);
    frames(30);
    EXPECT_EQ(other->getPosition(), Vec2(70, 20));
}

// Creation refuses negative, NaN or infinite numbers, empty lists, null children and empty
// functions by returning null. `move` is valid, so where it appears the null result must come from
// the other argument.
TEST_F(ActionsTest, BadArgumentsGiveNull) {
    MoveBy* move = MoveBy::create(1, Vec2(1, 1));
    EXPECT_EQ(MoveBy::create(-1, Vec2()), nullptr);
    EXPECT_EQ(MoveTo::create(NAN, Vec2()), nullptr);
    EXPECT_EQ(DelayTime::create(INFINITY), nullptr);
    EXPECT_EQ(RotateBy::create(1, NAN), nullptr);
    EXPECT_EQ(JumpBy::create(1, Vec2(), 10, -1), nullptr);
    EXPECT_EQ(Blink::create(1, -2), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Sequence::create(move, nullptr), nullptr);
    EXPECT_EQ(Spawn::create({nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(Repeat::create(move, -1), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(CallFunc::create(std::function<void()>()), nullptr);
    EXPECT_EQ(CallFuncN::create(std::function<void(Node*)>()), nullptr);
    EXPECT_EQ(EaseBackIn::create(nullptr), nullptr);
    // The period is a divisor in the elastic curve (see elasticOut), so 0 can't be accepted.
    EXPECT_EQ(EaseElasticOut::create(move, 0), nullptr);
    EXPECT_EQ(EaseIn::create(move, -2), nullptr);
    EXPECT_EQ(ProgressTo::create(1, NAN), nullptr);
}

// From 30 to 350 is +320 degrees, or -40 the short way. Halfway the node is at 30 - 20 = 10.
// Adding the turn would end at -10, the same direction, but the action must leave the 350 it was
// given.
TEST_F(ActionsTest, RotateToTurnsTheShortWayAndLandsOnTheGivenAngle) {
    node->runAction(RotateTo::create(1, 350));  // from 30: 40 degrees anticlockwise
    frames(30);
    EXPECT_NEAR(node->getRotation(), 10, 1e-3f);
    frames(30);
    EXPECT_EQ(node->getRotation(), 350);
}

// Two hops in 60 frames take 30 each, so the tops come at frames 15 and 45. At the first, x is 10
// + 60 / 4 = 25 and y is 20 + 40 = 60. The height adds to the straight line between the ends.
TEST_F(ActionsTest, JumpPeaksAtItsHeightHalfwayThroughEachHop) {
    node->runAction(JumpBy::create(1, Vec2(60, 0), 40, 2));
    frames(15);  // the top of the first hop
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3f);
    frames(15);  // between hops, back on the line
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3f);
    frames(15);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3f);
}

// The checks fall at frames 10 (0.17 s, hidden), 20 (0.33 s, shown) and 35 (0.58 s, hidden in the
// second blink). Stopping there must bring back the visibility from before the blink, or the node
// would stay hidden.
TEST_F(ActionsTest, BlinkTogglesAndRestoresVisibilityWhenStopped) {
    node->runAction(Blink::create(1, 2));  // each blink: 0.25 s hidden, 0.25 s shown
    frames(10);
    EXPECT_FALSE(node->isVisible());
    frames(10);
    EXPECT_TRUE(node->isVisible());
    frames(15);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, ProgressActionsDriveAPercentageTarget) {
    Bar* bar = Bar::create();
    scene->addChild(bar);
    bar->runAction(ProgressTo::create(1, 80));  // from the bar's 20
    frames(30);
    EXPECT_NEAR(bar->percent, 50, 1e-3f);
    frames(30);
    EXPECT_EQ(bar->percent, 80);

    ProgressFromTo* down = ProgressFromTo::create(0.5f, 100, 0);
    // The reverse is made before the sequence runs and goes from 0 back to 100.
    bar->runAction(Sequence::create(down, down->reverse()));
    frames(1);
    // One of 30 frames takes off 100 / 30, leaving about 96.7. The bar stood at 80, so this also
    // shows that the action starts from its own first value and not from the bar's.
    EXPECT_NEAR(bar->percent, 100 - 100.0f / 30, 1e-3f);
    frames(29);
    EXPECT_EQ(bar->percent, 0);
    frames(30);
    EXPECT_EQ(bar->percent, 100);

    // On a node that shows no percentage it only takes its time.
    node->runAction(ProgressTo::create(0.5f, 10));
    frames(30);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// [SECTION] Eases

struct EaseCase {
    const char* name;
    // Puts the ease around a given move.
    std::function<IntervalAction*(IntervalAction*)> wrap;
    // The expected share of the distance for a share t of the time, with t from 0 to 1. It is
    // written out here apart from the engine, so the two can be compared.
    std::function<float(float)> curve;
};

// Here u runs from -1 to 0, which gives 0 at the start and 1 at the end. The bracket turns
// positive once u passes -s / (s + 1), about -0.63, so from t = 0.37 on the curve lies above 1, by
// about a tenth at its peak.
float backOut(float t) {
    const float s = 1.70158f, u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}
// `p` is the length of one swing. At t = 0 the sine is -1 and the result 0. At t = 1 the swing has
// only shrunk to 2^-10 of its size, so the curve ends near 1 but in general not on it; the exact
// end is checked apart from the curve.
float elasticOut(float t, float p) { return std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1; }

// The elastic ease appears with two periods, the default and a given one, so that a period that is
// ignored is noticed.
std::vector<EaseCase> easeCases() {
    return {
        {"BackIn", [](IntervalAction* a) { return EaseBackIn::create(a); },
         [](float t) { return t * t * (2.70158f * t - 1.70158f); }},
        {"BackOut", [](IntervalAction* a) { return EaseBackOut::create(a); }, backOut},
        {"BackInOut", [](IntervalAction* a) { return EaseBackInOut::create(a); },
         [](float t) {
             // The in-out form uses a larger constant for each half. The halves meet at t = 0.5:
             // the first gives 0.5 * (s + 1 - s) = 0.5, and the second, with u = -1, gives 0.5 *
             // (-1 + 2) = 0.5.
             const float s = 1.70158f * 1.525f;
             // Doubling the time lets each half run over a full unit of its own.
             float u = 2 * t;
             if (u < 1) return 0.5f * u * u * ((s + 1) * u - s);
             u -= 2;
             return 0.5f * (u * u * ((s + 1) * u + s) + 2);
         }},
        {"ElasticOut default period", [](IntervalAction* a) { return EaseElasticOut::create(a); },
         [](float t) { return elasticOut(t, 0.3f); }},
        {"ElasticOut period 1.5", [](IntervalAction* a) { return EaseElasticOut::create(a, 1.5f); },
         [](float t) { return elasticOut(t, 1.5f); }},
        {"In rate 2", [](IntervalAction* a) { return EaseIn::create(a, 2); }, [](float t) { return t * t; }},
        {"Out rate 3", [](IntervalAction* a) { return EaseOut::create(a, 3); },
         [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }},
        {"InOut rate 2", [](IntervalAction* a) { return EaseInOut::create(a, 2); },
         [](float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }},
        {"SineIn", [](IntervalAction* a) { return EaseSineIn::create(a); },
         [](float t) { return 1 - std::cos(t * kPi / 2); }},
        {"SineOut", [](IntervalAction* a) { return EaseSineOut::create(a); },
         [](float t) { return std::sin(t * kPi / 2); }},
        {"SineInOut", [](IntervalAction* a) { return EaseSineInOut::create(a); },
         [](float t) { return 0.5f * (1 - std::cos(t * kPi)); }},
        {"ExponentialOut", [](IntervalAction* a) { return EaseExponentialOut::create(a); },
         [](float t) { return 1 - std::pow(2.0f, -10 * t); }},
    };
}

// Compares an eased move with its formula at five frames, then checks the end separately.
TEST_F(ActionsTest, EasesFollowTheirCurvesAndEndExactly) {
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        // From 0 over a distance of 100, x is simply 100 times the curve.
        n->setPosition(0, 0);
        n->runAction(c.wrap(MoveBy::create(1, Vec2(100, 0))));
        int done = 0;
        // These are frame numbers counted from the start, so the loop runs only the difference
        // each time: 6, 9, 15, 15 and 9 frames. The 6 after the loop complete the 60.
        for (int f : {6, 15, 30, 45, 54}) {
            frames(f - done);
            done = f;
            EXPECT_NEAR(n->getPositionX(), 100 * c.curve(f / 60.0f), 1e-2f) << "frame " << f;
        }
        frames(6);
        // Exact even where the formula isn't: ExponentialOut gives 1 - 2^-10 at t = 1, which would
        // leave the node at about 99.9.
        EXPECT_EQ(n->getPositionX(), 100);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, BackEasesOvershootAndElasticWobblesPastTheEnd) {
    Node* in = addNode();
    Node* out = addNode();
    Node* elastic = addNode();
    for (Node* n : {in, out, elastic}) n->setPosition(0, 0);
    in->runAction(EaseBackIn::create(MoveTo::create(1, Vec2(100, 0))));
    out->runAction(EaseBackOut::create(MoveTo::create(1, Vec2(100, 0))));
    elastic->runAction(EaseElasticOut::create(MoveTo::create(1, Vec2(100, 0)), 0.5f));
    Node* fading = addNode();
    // A fade from 200 to 250 overshoots by about a tenth of the 50, which takes it to about 255,
    // the top of the opacity range. A value that wrapped would show up as a small number, below
    // 200.
    fading->runAction(EaseBackOut::create(FadeTo::create(1, 250)));
    // All three begin at the start position, so the minimum stays 0 unless the move really goes
    // backwards.
    float minIn = 0, maxOut = 0, maxElastic = 0;
    for (int f = 0; f < 60; ++f) {
        frames(1);
        ASSERT_GE(fading->getOpacity(), 200) << "an overshoot past 255 must not wrap, frame " << f;
        minIn = std::min(minIn, in->getPositionX());
        maxOut = std::max(maxOut, out->getPositionX());
        maxElastic = std::max(maxElastic, elastic->getPositionX());
    }
    EXPECT_LT(minIn, -5);  // winds back about 10 %
    EXPECT_GT(maxOut, 105);
    // With a period of 0.5 the first peak is at t = 0.25, where 2^-2.5 adds about 18 to the 100,
    // so this bound leaves ample room.
    EXPECT_GT(maxElastic, 101);
    for (Node* n : {in, out, elastic}) EXPECT_EQ(n->getPositionX(), 100);
    EXPECT_EQ(fading->getOpacity(), 250);
}

// [SECTION] Sequences, carry-over, repeats

TEST_F(ActionsTest, InstantActionsInARowRunInOneFrame) {
    std::vector<std::string> log;
    node->setVisible(false);
    // The calls read the node when their turn comes, so the log shows that each earlier child had
    // already taken effect. The fade and the delay of 0 s must not cost a frame, or the last entry
    // would be missing after frames(1).
    node->runAction(Sequence::create({
        Show::create(),
        CallFunc::create([&] { log.push_back(node->isVisible() ? "shown" : "hidden"); }),
        Place::create(Vec2(5, 6)),
        FadeOut::create(0),
        CallFuncN::create([&](Node* n) { log.push_back(n == node && n->getOpacity() == 0 ? "faded" : "?"); }),
        Hide::create(),
        DelayTime::create(0),
        CallFunc::create([&] { log.push_back(node->isVisible() ? "shown" : "hidden"); }),
    }));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "faded", "hidden"}));
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Sixty float steps of 1/60 s must count as one whole second. If rounding left the sum just short,
// the call would slip to frame 61.
TEST_F(ActionsTest, DelayThenCallFiresInTheSixtiethFrame) {
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++calls; })));
    frames(59);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, OvershootOfOneChildGoesToTheNext) {
    // 0.025 s steps are not whole frames: without carry-over each would take two frames.
    std::vector<int> callFrames;
    // Captured by reference and set by the loop before each step, so a call records the number of
    // the frame it runs in.
    int frame = 0;
    auto mark = [&] { return CallFunc::create([&] { callFrames.push_back(frame); }); };
    node->runAction(Sequence::create(
        {DelayTime::create(0.025f), mark(), DelayTime::create(0.025f), mark(), DelayTime::create(0.025f), mark()}));
    for (frame = 1; frame <= 6; ++frame) frames(1);
    // The delays are due at 1.5, 3 and 4.5 frames, each rounded up to a whole frame. If every
    // delay began afresh at a frame, the calls would come at 2, 4 and 6.
    EXPECT_EQ(callFrames, (std::vector<int>{2, 3, 5}));  // at 0.033, 0.05, 0.083 s

    // Two halves of a move land at the whole distance in the sixtieth frame.
    Node* n = addNode();
    n->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(10, 0))));
    frames(59);
    // Still short of the end one frame earlier, so the exact arrival below can't come from
    // finishing early.
    EXPECT_LT(n->getPositionX(), 30);
    frames(1);
    EXPECT_EQ(n->getPosition(), Vec2(30, 20));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// The move starts in frame 30 and must read x = 50 then, which puts it at 75 halfway to 100. Had
// it read x when the sequence started, it would be at 55.
TEST_F(ActionsTest, ChildReadsItsStartValuesWhenItStarts) {
    node->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, Vec2(100, 20))));
    frames(20);
    node->setPosition(50, 20);  // moved by someone else before the move starts
    frames(25);                 // halfway through the move
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3f);
    frames(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 20));
}

// The turn ends in frame 30 at 30 + 90 = 120 and must stay there, neither turning on nor starting
// again, while the move goes on: at frame 45 it is at 10 + 45 = 55. The spawn counts as running
// until the move ends.
TEST_F(ActionsTest, SpawnHoldsTheShorterChildAtItsEnd) {
    node->runAction(Spawn::create(RotateBy::create(0.5f, 90), MoveBy::create(1, Vec2(60, 0))));
    frames(30);
    EXPECT_EQ(node->getRotation(), 120);
    frames(15);
    EXPECT_EQ(node->getRotation(), 120);
    EXPECT_NEAR(node->getPositionX(), 55, 1e-3f);
    frames(14);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(70, 20));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverCompletesEachCycleOnItsFrameWithoutDrift) {
    int cycles = 0;
    // The wiggle pattern: +angle, back, -angle, back, then a call to count the cycle.
    RotateBy* turn = RotateBy::create(0.25f, 2);
    // The angle goes 30, 32, 30, 28, 30 in one second. The fourth turn is a clone, so each place
    // in the sequence has an action object of its own.
    node->runAction(RepeatForever::create(
        Sequence::create({turn, turn->reverse(), turn->reverse(), turn->clone(), CallFunc::create([&] { ++cycles; })})));
    // 200 cycles make small errors add up: a steady slip of 0.000005 degrees a cycle would already
    // use up the tolerance of 0.001.
    for (int f = 1; f <= 60 * 200; ++f) {
        frames(1);
        // Whole-number division: 0 up to frame 59, 1 from frame 60 on. A call that is one frame
        // early or late fails at once.
        ASSERT_EQ(cycles, f / 60) << "frame " << f;
        if (f % 60 == 0) {
            ASSERT_NEAR(node->getRotation(), 30, 1e-3f) << "frame " << f;
        }
    }
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, RepeatCarriesOvershootAndStopsAfterItsCount) {
    std::vector<int> callFrames;
    int frame = 0;
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.025f), CallFunc::create([&] { callFrames.push_back(frame); })), 4));
    // Runs past the end on purpose: a fifth cycle would be due at 0.125 s, in frame 8, and would
    // show in the list.
    for (frame = 1; frame <= 10; ++frame) frames(1);
    EXPECT_EQ(callFrames, (std::vector<int>{2, 3, 5, 6}));  // at 0.025, 0.05, 0.075, 0.1 s
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // Instant cycles all run in the one frame.
    int calls = 0;
    // With a count there is an end to reach, so cycles that take no time can all run in one step;
    // the endless form below can't do that.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    frames(1);
    EXPECT_EQ(calls, 3);
}

// A cycle that takes no time never uses up the step, so carrying the rest over would loop for ever
// inside one frame. One cycle a frame is the limit.
TEST_F(ActionsTest, RepeatForeverOfAnInstantActionRunsOnceAFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    frames(5);
    EXPECT_EQ(calls, 5);
}

// Each hop starts where the last one ended, so a landing that is off by the smallest rounding
// would be carried on. Hence the exact comparison after each of the 100 cycles.
TEST_F(ActionsTest, HopInPlaceForeverNeverDrifts) {
    node->runAction(RepeatForever::create(JumpBy::create(0.5f, Vec2(), 30, 1)));
    for (int cycle = 1; cycle <= 100; ++cycle) {
        frames(30);
        ASSERT_EQ(node->getPosition(), Vec2(10, 20)) << "cycle " << cycle;
    }
}

// [SECTION] Reverse

TEST_F(ActionsTest, ReverseUndoesByActions) {
    // A start scale other than 1 shows that the reverse divides by the factor, 2 * 4 = 8 and back
    // to 2, and doesn't just reset the scale.
    node->setScale(2);
    std::vector<FiniteTimeAction*> forward = {MoveBy::create(0.5f, Vec2(40, -8)), RotateBy::create(0.5f, 45),
                                              ScaleBy::create(0.5f, 4)};
    for (FiniteTimeAction* a : forward) {
        FiniteTimeAction* back = a->reverse();
        ASSERT_NE(back, nullptr);
        // The three sequences run side by side on one node. They change different properties, so
        // they don't disturb each other.
        node->runAction(Sequence::create(a, back));
    }
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(50, 12));
    EXPECT_EQ(node->getRotation(), 75);
    EXPECT_EQ(node->getScale(), 8);
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(node->getRotation(), 30);
    EXPECT_EQ(node->getScale(), 2);

    // A move to a fixed point doesn't know where it will start, so it has no reverse; the same
    // holds for a sequence with such a child. A scale by 0 can't be undone by any factor.
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2()), ScaleTo::create(1, 2))->reverse(), nullptr);
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
}

TEST_F(ActionsTest, ReversedSequenceRunsItsChildrenBackwardsInReverseOrder) {
    // Forward, the move takes frames 1 to 30 and the turn 31 to 60, ending at (30, 20) and 120
    // degrees. Both directions are in one outer sequence, so the reverse starts from exactly
    // there.
    Sequence* seq = Sequence::create(MoveBy::create(0.5f, Vec2(20, 0)), RotateBy::create(0.5f, 90));
    node->runAction(Sequence::create(seq, seq->reverse()));
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(30, 20));
    EXPECT_EQ(node->getRotation(), 120);
    frames(30);  // the turn is undone first, the move not yet
    EXPECT_EQ(node->getRotation(), 30);
    EXPECT_EQ(node->getPosition(), Vec2(30, 20));
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
}

TEST_F(ActionsTest, ReversedEaseRetracesThePathBackwards) {
    // Played backwards, a slow start becomes a slow end, so In and Out change places while InOut
    // stays itself. An ease around an action without a reverse has none either.
    EXPECT_NE(dynamic_cast<EaseBackOut*>(EaseBackIn::create(MoveBy::create(1, Vec2()))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackIn*>(EaseBackOut::create(MoveBy::create(1, Vec2()))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackInOut*>(EaseBackInOut::create(MoveBy::create(1, Vec2()))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseElasticIn*>(EaseElasticOut::create(MoveBy::create(1, Vec2()))->reverse()), nullptr);
    EXPECT_EQ(EaseBackIn::create(MoveTo::create(1, Vec2()))->reverse(), nullptr);
    const auto move = [] { return MoveBy::create(1, Vec2(100, 0)); };
    const std::vector<std::pair<const char*, std::function<IntervalAction*()>>> eases = {
        {"BackIn", [&] { return EaseBackIn::create(move()); }},
        {"BackOut", [&] { return EaseBackOut::create(move()); }},
        {"BackInOut", [&] { return EaseBackInOut::create(move()); }},
        {"ElasticOut", [&] { return EaseElasticOut::create(move(), 0.4f); }},
        {"SineOut", [&] { return EaseSineOut::create(move()); }},
        {"In rate 3", [&] { return EaseIn::create(move(), 3); }},
        {"ExponentialOut", [&] { return EaseExponentialOut::create(move()); }},
    };
    for (const auto& [name, make] : eases) {
        SCOPED_TRACE(name);
        IntervalAction* ease = make();
        Node* forward = addNode();
        Node* backward = addNode();
        // Placed at the forward move's end, 10 + 100, because the reversed move goes by -100 from
        // wherever its node stands.
        backward->setPosition(110, 20);
        forward->runAction(ease);
        backward->runAction(ease->reverse());
        std::vector<float> there, back;
        // Positions are read before each step, so entry f is the place after f frames. That takes
        // 61 entries, with the start and the end both included.
        for (int f = 0; f <= 60; ++f) {
            there.push_back(forward->getPositionX());
            back.push_back(backward->getPositionX());
            frames(1);
        }
        // The reverse at frame f is where the forward move was at frame 60 - f.
        for (int f = 0; f <= 60; ++f) EXPECT_NEAR(back[f], there[60 - f], 2e-2f) << "frame " << f;
    }
}

// [SECTION] Actions that stop or remove their own target

TEST_F(ActionsTest, CallThatStopsItsOwnSequenceEndsIt) {
    bool reached = false;
    // The call runs in frame 30, while its own sequence is being stepped. Stopping must keep the
    // children after it from starting, so x stays at 10 + 10 = 20 however long the scene runs on.
    node->runAction(Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { node->stopAllActions(); }),
                                      MoveBy::create(1, Vec2(100, 0)), CallFunc::create([&] { reached = true; })}));
    // A second, endless action on the same node, which the call must stop together with its own.
    node->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    frames(30);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    frames(120);
    EXPECT_EQ(node->getPosition(), Vec2(20, 20));
    EXPECT_FALSE(reached);
}

TEST_F(ActionsTest, CallThatRemovesItsTargetFreesItAfterTheStep) {
    bool reached = false;
    Node* victim = addNode();
    // The call takes its own node out of the scene in the middle of a step. The node must outlive
    // that step because the running sequence still refers to it.
    victim->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                                            n->removeFromParent();
                                            // Still alive until the step is over.
                                            n->setPosition(1, 1);
                                        }),
                                        CallFunc::create([&] { reached = true; })}));
    Node* other = addNode();
    // The same removal done by an action instead of a call; here too the rest of the sequence must
    // not run.
    other->runAction(
        Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { reached = true; })}));
    frames(5);
    // `node`, `victim` and `other`; the 0.1 s delays end in frame 6, after which only `node` is
    // left.
    EXPECT_EQ(scene->getChildrenCount(), 3u);
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_FALSE(reached);
    frames(10);
    // With the last node gone nothing should be left in the action manager, and the count of live
    // objects shows whether a removed node or its actions were kept by mistake.
    node->removeFromParent();
    frames(1);
    EXPECT_EQ(ActionManager::shared().size(), 0u);
    EXPECT_EQ(Object::liveCount(), liveAtStart_ + 1);  // the running scene
}

TEST_F(ActionsTest, CallThatRestartsItsSequenceStartsItOver) {
    int calls = 0;
    // Declared before the sequence is made because the call inside it refers to it. It is captured
    // by reference, so the call sees the finished pointer when it runs.
    Sequence* seq = nullptr;
    seq = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] {
                               // Only the first call restarts the sequence; otherwise it would
                               // start over each time it reached its end.
                               if (++calls == 1) {
                                   node->stopAction(seq);
                                   node->runAction(seq);
                               }
                           }));
    node->runAction(seq);
    frames(30);
    EXPECT_EQ(calls, 1);
    // The restarted move reads its start anew, at x = 20. It takes its first step in frame 31 and
    // so ends in frame 60 at x = 30, where the second call comes.
    EXPECT_EQ(node->getPosition(), Vec2(20, 20));
    frames(29);
    EXPECT_EQ(calls, 1);
    frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getPosition(), Vec2(30, 20));
}

// [SECTION] When actions start

TEST_F(ActionsTest, ActionRunInsideAFrameTakesItsFirstStepInTheNext) {
    bool ran = false;
    node->scheduleOnce(
        "start",
        [&](float) {
            node->runAction(MoveBy::create(1, Vec2(60, 0)));
            ran = true;
        },
        0);
    // Waits for the callback instead of assuming its frame, with a limit so that a timer that
    // never fires fails the test and doesn't hang it.
    for (int i = 0; i < 5 && !ran; ++i) frames(1);
    ASSERT_TRUE(ran);
    // The frame that started the move must not advance it; the move then takes its full 60 frames
    // from the next one.
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    frames(59);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(70, 20));

    // Started by a call inside a running sequence: the same rule.
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(0.5f, Vec2(30, 0))); }));
    // This frame runs only the call. The new 0.5 s move needs 30 more, so it is still running
    // after 29 of them.
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(70, 20));
    frames(29);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 20));
}

TEST_F(ActionsTest, NodeOutsideARunningSceneWaitsUntilItEnters) {
    Node* waiting = Node::create();
    waiting->runAction(MoveBy::create(1, Vec2(60, 0)));
    // The scene isn't running yet, so nothing else holds it during the 90 frames; this reference
    // keeps it and its child alive.
    Retained<Scene> next(Scene::create());
    next->addChild(waiting);
    // Longer than the move itself, so any time counted while waiting would show. The action still
    // counts as running, though it makes no progress.
    frames(90);
    EXPECT_EQ(waiting->getPosition(), Vec2(0, 0));
    EXPECT_EQ(waiting->numberOfRunningActions(), 1u);
    runScene(next.get());  // it enters at the end of this frame
    frames(59);
    EXPECT_EQ(waiting->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(waiting->getPosition(), Vec2(60, 0));
}

}  // namespace
