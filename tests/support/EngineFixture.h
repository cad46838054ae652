// A fresh engine for each test: a GL view of the given frame size, a clean director,
// the placeholder resources as the resource root, and helpers that drive the frame loop
// and touch the screen the way a finger does.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// Both coordinates of `actual` within `eps` of `expected`.
inline void expectNear(engine::Vec2 actual, engine::Vec2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Reconfigures the window (call before building scenes).
    void setFrameSize(float width, float height);
    // Runs whole 1/60 s frames.
    void frames(int count);
    void seconds(double s);
    // Runs `scene` as the running scene and steps one frame so it has entered.
    void runScene(engine::Scene* scene);

    // Touches in engine space (bottom-left origin).
    void touchDown(engine::Vec2 p, int id = 0);
    void touchMove(engine::Vec2 p, int id = 0);
    void touchUp(engine::Vec2 p, int id = 0);
    void tap(engine::Vec2 p, int id = 0);
    // Centre of a node's content box in window space.
    static engine::Vec2 centreOf(const engine::Node* node);

    long liveAtStart_ = 0;
};
