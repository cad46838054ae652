/*
 * Passes host touches and keys on to the shared dispatchers. A touch has its y flipped and travels
 * as a batch of one, so two fingers arrive as two events.
 */
#include "engine/runtime/GLView.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

GLView* GLView::create(Size frameSize) { return createAutoreleased<GLView>(frameSize); }

bool GLView::init(Size frameSize) {
    // An empty or negative size is refused before frameSize_ is changed.
    if (frameSize.width <= 0 || frameSize.height <= 0) return false;
    frameSize_ = frameSize;
    return true;
}

// In a frame 800 high, screen y 100 becomes engine y 700, and the same formula turns 700 back into
// 100.
Vec2 GLView::toEngine(Vec2 screen) const { return Vec2(screen.x, frameSize_.height - screen.y); }
Vec2 GLView::toScreen(Vec2 engine) const { return Vec2(engine.x, frameSize_.height - engine.y); }

void GLView::touchBegan(int id, Vec2 screen) { TouchDispatcher::shared().touchesBegan({{id, toEngine(screen)}}); }
void GLView::touchMoved(int id, Vec2 screen) { TouchDispatcher::shared().touchesMoved({{id, toEngine(screen)}}); }
void GLView::touchEnded(int id, Vec2 screen) { TouchDispatcher::shared().touchesEnded({{id, toEngine(screen)}}); }
void GLView::touchCancelled(int id, Vec2 screen) {
    TouchDispatcher::shared().touchesCancelled({{id, toEngine(screen)}});
}

void GLView::keyBack() { KeypadDispatcher::shared().dispatch(KeypadDispatcher::Key::Back); }
void GLView::keyMenu() { KeypadDispatcher::shared().dispatch(KeypadDispatcher::Key::Menu); }

}  // namespace engine
