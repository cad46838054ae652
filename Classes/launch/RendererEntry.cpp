#include "launch/RendererEntry.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/NotificationCenter.h"

using namespace engine;

namespace {
// Made once and never deleted: the process ends with it.
GameApplication* g_application = nullptr;
}  // namespace

namespace RendererEntry {

void rendererInitialised(int width, int height, const LaunchConfig& config) {
    std::unique_ptr<GameApplication> application;
    if (!Director::shared().getGLView()) application = std::make_unique<GameApplication>(config);
    rendererInitialised(width, height, std::move(application));
}

void rendererInitialised(int width, int height, std::unique_ptr<GameApplication> application) {
    Director& director = Director::shared();
    if (!director.getGLView()) {
        GLView* view = GLView::create(Size(static_cast<float>(width), static_cast<float>(height)));
        if (!view) return;
        director.setGLView(view);
        if (!g_application) g_application = application ? application.release() : new GameApplication();
        g_application->run();
        return;
    }
    director.resetGraphics(Director::GraphicsReset::PrimitiveDrawing);
    director.resetGraphics(Director::GraphicsReset::StateCache);
    director.resetGraphics(Director::GraphicsReset::DefaultShaders);
    TextureCache::shared().reloadAllTextures();
    NotificationCenter::shared().post("event_come_to_foreground");
    director.resetGraphics(Director::GraphicsReset::GLDefaults);
}

}  // namespace RendererEntry
