/*
 * Finds the rub and wipe bar on screen, and replays the scene from its start for each tool to
 * check where repeated taps leave it.
 */
#include "CareSceneFixture.h"

#include <algorithm>

using namespace engine;

ProgressBar* CareSceneFixture::rubBar() {
    const std::vector<ProgressBar*> shown = bars("4_BabyScene/Treatments/Lotion/FilledProgressBar.png");
    return shown.empty() ? nullptr : shown.front();
}

void CareSceneFixture::expectTappedToolsRestAtHome(const std::vector<TappedTool>& tools, double tapGap, int hopFrames) {
    for (const TappedTool& c : tools) {
        SCOPED_TRACE(c.tool);
        // The test framework has already run SetUp once, so TearDown comes first and the pairs
        // stay balanced.
        TearDown();
        SetUp();
        open();
        c.reach();
        for (int i = 0; i < 12; ++i) {
            // The centre is read anew for each tap because the tool moves as it hops.
            tap(centreOf(node(c.tool)));
            seconds(tapGap);
        }
        seconds(2.0);
        // The lowest point of a hop is where the tool rests.
        float lowest = posOf(c.tool).y;
        for (int i = 0; i < hopFrames; ++i) {
            frames(1);
            lowest = std::min(lowest, posOf(c.tool).y);
        }
        EXPECT_NEAR(lowest, c.home.y, 0.01f);
        EXPECT_NEAR(posOf(c.tool).x, c.home.x, 0.01f);
    }
}
