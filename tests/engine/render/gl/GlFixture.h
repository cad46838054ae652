// A fresh GL back end for each GL test: the engine's 64 x 64 window, an EGL context of the
// same size current on the test's thread, and a GL renderer whose graphics-reset hook the
// director runs. The fixture owns the context and the renderer and drops the renderer
// first, while its context may still be current. Main thread only.
#pragma once

#include <memory>

#include "EglContext.h"
#include "engine/render/gles/GlRenderer.h"
#include "support/EngineFixture.h"

class GlFixture : public EngineFixture {
public:
    // The window's and the context's side in pixels.
    static constexpr int kSide = 64;

protected:
    void SetUp() override;
    void TearDown() override;
    // Takes the context away, as a phone's goes with its surface, and makes a new one of
    // that size (with an alpha channel or without) current; false, with the reason as a
    // test failure, when none can be had.
    bool remakeContext(int width, int height, bool alpha = true);

    std::unique_ptr<EglContext> context_;
    std::unique_ptr<engine::GlRenderer> renderer_;
};
