#include "PhoneSurface.h"

#include <string>
#include <vector>

#include "PhoneLaunch.h"
#include "engine/host/Host.h"
#include "engine/host/HostLog.h"
#include "engine/render/gles/GlRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Audio.h"
#include "launch/RendererEntry.h"

using namespace engine;

PhoneSurface& PhoneSurface::shared() {
    static PhoneSurface* surface = new PhoneSurface;
    return *surface;
}

void PhoneSurface::created() {
    Director& director = Director::shared();
    if (director.isEnded()) {
        // The game was quit and the activity finished; Android kept the process. What
        // the last game left goes, and the first size launches a new one.
        director.reset();
        TextureCache::shared().removeAll();
        clock_.restart();
        width_ = height_ = 0;
    }
    if (!renderer_) renderer_ = new GlRenderer;
    else renderer_->contextLost();
    // A running game makes its graphics again in the new context.
    if (director.getGLView()) RendererEntry::rendererInitialised(width_, height_, PhoneLaunch::shared().config());
}

void PhoneSurface::changed(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    if (!Director::shared().getGLView()) launch();
    fit();
    // A surface view draws a new or resized surface by itself: the frame must be drawn whole.
    if (renderer_) renderer_->redrawNextFrame();
}

void PhoneSurface::lost() {
    if (renderer_) renderer_->contextLost();
}

bool PhoneSurface::step(long long frameTimeNanos) {
    const double dt = frameTimeNanos > 0 ? clock_.stepAt(double(frameTimeNanos) * 1e-9) : clock_.step();
    drawn_ = false;
    Director::shared().stepFrame(static_cast<float>(dt));
    return drawn_;
}

void PhoneSurface::launch() {
    Director& director = Director::shared();
    // A surface size before any surface was created: the renderer comes with it all the same.
    if (!renderer_) renderer_ = new GlRenderer;
    director.addGraphicsResetHook(renderer_->resetHook());
    director.setRenderer([this](const DrawList& list) { draw(list); });
    director.setEndListener(&PhoneSurface::ended);
    RendererEntry::rendererInitialised(width_, height_, PhoneLaunch::shared().config());
}

void PhoneSurface::fit() {
    const GLView* view = Director::shared().getGLView();
    letterbox_ = Letterbox(view ? view->getFrameSize() : Size(), width_, height_);
}

void PhoneSurface::draw(const DrawList& list) {
    if (letterbox_.fillsSurface()) {
        const GLView* view = Director::shared().getGLView();
        drawn_ = renderer_->render(list, width_, height_, view ? view->getFrameSize() : Size());
    } else {
        DrawList onSurface;
        letterbox_.toSurface(list, onSurface);
        drawn_ = renderer_->render(onSurface, width_, height_);
    }
    uploadAhead();
}

// Only when the cache holds pictures it did not hold at the last complete pass, or the
// last pass left some waiting (undecoded, or over the budget).
void PhoneSurface::uploadAhead() {
    TextureCache& cache = TextureCache::shared();
    if (!aheadWaiting_ && cache.size() == aheadCacheSize_) return;
    std::vector<const Texture*> pictures;
    for (const std::string& key : cache.keys())
        if (const Texture* texture = cache.textureForKey(key)) pictures.push_back(texture);
    aheadWaiting_ = renderer_->uploadAhead(pictures);
    aheadCacheSize_ = cache.size();
}

void PhoneSurface::ended() {
    Audio& audio = Audio::shared();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    Host::current().callStaticVoid(kFinishMethod.classPath, kFinishMethod.name, kFinishMethod.signature, {});
}
