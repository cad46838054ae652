// The phone's frame clock on a clock the test moves by hand.
#include "engine/runtime/FrameClock.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameClock;

struct Rate {
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores,
    // so the rates are spelt out.
    const char* name;
    double hertz;
};

class FrameClockRates : public ::testing::TestWithParam<Rate> {};

TEST_P(FrameClockRates, GameTimeFollowsTheClockWhateverTheDisplaysRate) {
    double now = 1000;
    FrameClock clock([&now] { return now; });
    double game = clock.step();  // the first frame is one nominal frame
    EXPECT_DOUBLE_EQ(game, FrameClock::kNominalStep);
    const int frames = int(GetParam().hertz * 5);
    for (int i = 0; i < frames; ++i) {
        now += 1.0 / GetParam().hertz;
        game += clock.step();
    }
    // The first step is nominal and no clock time stands behind it, so it is taken off before
    // comparing with the 5 s that passed.
    EXPECT_NEAR(game - FrameClock::kNominalStep, 5.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameClockRates,
                         ::testing::Values(Rate{"Thirty", 30}, Rate{"Sixty", 60}, Rate{"Ninety", 90},
                                           Rate{"HundredTwenty", 120}, Rate{"HundredFortyFour", 144}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameClock, AStallIsOneShortStepAndTimeGoingBackIsNone) {
    FrameClock clock([] { return 0.0; });
    clock.stepAt(10);
    EXPECT_DOUBLE_EQ(clock.stepAt(70), FrameClock::kMaxStep);  // a minute in the background
    // A jump backwards gives 0, but the earlier time still becomes the reference: the next step is
    // 69.6 - 69.5 = 0.1.
    EXPECT_DOUBLE_EQ(clock.stepAt(69.5), 0);
    EXPECT_NEAR(clock.stepAt(69.6), 0.1, 1e-9);  // measured from the frame before
}

TEST(FrameClock, AfterARestartTheNextStepIsOneNominalFrame) {
    FrameClock clock([] { return 0.0; });
    clock.stepAt(1);
    // Forgets the previous frame time, so the second between 1 and 2 does not count; after that,
    // steps are measured again.
    clock.restart();
    EXPECT_DOUBLE_EQ(clock.stepAt(2), FrameClock::kNominalStep);
    EXPECT_NEAR(clock.stepAt(2.05), 0.05, 1e-9);
}

}  // namespace
