// What the tests of the two baby care scenes (the nursery and the baby room) share on top
// of SceneFixture: opening their scene, the upright bar of their rub and wipe steps, and
// the check that a tool tapped again and again comes to rest where it lives.
//
// A test's fixture names its scene with newScene() and its parts as SceneFixture's do.
// Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "support/SceneFixture.h"

class CareSceneFixture : public SceneFixture {
protected:
    // A new engine scene holding the care scene under test.
    virtual engine::Scene* newScene() const = 0;
    void open() { runScene(newScene()); }

    // The rub's or wipe's bar, by the picture it fills with; null while none is shown.
    static engine::ProgressBar* rubBar();

    // A tool a child taps without a drag: the part's name, where it lives, and what plays
    // the scene up to the tool's step.
    struct TappedTool {
        const char* tool;
        engine::Vec2 home;
        std::function<void()> reach;
    };
    // For each tool, in a fresh game: taps it twelve times `tapGap` seconds apart, waits two
    // seconds, and expects the lowest point of its hop over the next `hopFrames` frames, and
    // where it then stands across, to be its home.
    void expectTappedToolsRestAtHome(const std::vector<TappedTool>& tools, double tapGap, int hopFrames);
};
