/*
 * Resets the engine's shared singletons around each test and drives them by hand. Time moves only
 * when a test asks for frames, each a fixed 1/60 s step, while touches go straight to the
 * dispatcher without running a frame.
 */
#include "support/EngineFixture.h"

#include "engine/base/Object.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"

using namespace engine;

void EngineFixture::SetUp() {
    Director::shared().reset();
#ifdef BRIMBLE_TEST_IMAGES
    FileUtils::shared().setResourceRoot(BRIMBLE_TEST_IMAGES);
#endif
    setFrameSize(768, 1024);
    // Objects still waiting in the pool are released before the count is taken, so they do not
    // inflate the baseline.
    AutoreleasePool::shared().drain();
    liveAtStart_ = Object::liveCount();
}

void EngineFixture::TearDown() {
    Director::shared().reset();
    TextureCache::shared().removeAll();
}

void EngineFixture::setFrameSize(float width, float height) {
    Director::shared().setGLView(GLView::create(Size(width, height)));
}

void EngineFixture::frames(int count) {
    for (int i = 0; i < count; ++i) Director::shared().stepFrame(1.0f / 60.0f);
}

// Rounds to the nearest whole frame: 0.5 s gives 30 frames, 0.01 s gives 1.
void EngineFixture::seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

void EngineFixture::runScene(Scene* scene) {
    Director::shared().runWithScene(scene);
    frames(1);
}

void EngineFixture::touchDown(Vec2 p, int id) { TouchDispatcher::shared().touchesBegan({{id, p}}); }
void EngineFixture::touchMove(Vec2 p, int id) { TouchDispatcher::shared().touchesMoved({{id, p}}); }
void EngineFixture::touchUp(Vec2 p, int id) { TouchDispatcher::shared().touchesEnded({{id, p}}); }

// No frame runs between press and release, so scheduled updates do not see the finger down.
void EngineFixture::tap(Vec2 p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}

Vec2 EngineFixture::centreOf(const Node* node) {
    const Size s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}
