/*
 * Builds the context before the renderer and drops them in the opposite order, inside the engine
 * fixture's own set-up and tear-down.
 */
#include "GlFixture.h"

#include <string>

#include "engine/runtime/Director.h"

using namespace engine;

void GlFixture::SetUp() {
    EngineFixture::SetUp();
    setFrameSize(kSide, kSide);
    std::string error;
    context_ = EglContext::create(kSide, kSide, &error);
    // A failure returns from here, leaving renderer_ null.
    ASSERT_TRUE(context_) << error;
    renderer_ = std::make_unique<GlRenderer>();
    Director::shared().addGraphicsResetHook(renderer_->resetHook());
}

void GlFixture::TearDown() {
    renderer_.reset();
    context_.reset();
    EngineFixture::TearDown();
}

bool GlFixture::remakeContext(int width, int height, bool alpha) {
    // The renderer is kept and not told, so the test must do that itself.
    context_.reset();
    std::string error;
    context_ = EglContext::create(width, height, &error, alpha);
    if (!context_) ADD_FAILURE() << error;
    return context_ != nullptr;
}
