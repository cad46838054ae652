#include "PhoneSurface.h"

#include <string>
#include <vector>

#include "PhoneLaunch.h"
#include "core/RendererEntry.h"
#include "engine/render/gles/GlRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

PhoneSurface& PhoneSurface::shared() {
    static PhoneSurface* surface = new PhoneSurface;
    return *surface;
}

void PhoneSurface::created(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    if (!renderer_) {
        renderer_ = new GlRenderer;
        Director::shared().addGraphicsResetHook(renderer_->resetHook());
        Director::shared().setRenderer([this](const DrawList& list) {
            const GLView* view = Director::shared().getGLView();
            drawn_ = renderer_->render(list, width_, height_, view ? view->getFrameSize() : Size());
            uploadAhead();
        });
    }
    RendererEntry::rendererInitialised(width, height, PhoneLaunch::shared().config());
}

bool PhoneSurface::step() {
    drawn_ = false;
    Director::shared().stepFrame();
    return drawn_;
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

void PhoneSurface::changed(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    // A surface view draws a new or resized surface by itself: the frame must be drawn whole.
    if (renderer_) renderer_->redrawNextFrame();
}

void PhoneSurface::lost() {
    if (renderer_) renderer_->contextLost();
}

Vec2 PhoneSurface::toFrame(Vec2 surface) const {
    const GLView* view = Director::shared().getGLView();
    if (!view || width_ <= 0 || height_ <= 0) return surface;
    const Size frame = view->getFrameSize();
    return Vec2(surface.x * frame.width / float(width_), surface.y * frame.height / float(height_));
}
