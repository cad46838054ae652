// What a graphics re-initialisation rebuilds after the GL context was lost, in the order
// the renderer-initialisation entry asks for them. The director tells its hooks
// (Director::resetGraphics); a GL renderer answers through the hook it hands out
// (GlRenderer::resetHook), so the renderer needs nothing of the director.
#pragma once

namespace engine {

enum class GraphicsReset { PrimitiveDrawing, StateCache, DefaultShaders, GLDefaults };

}  // namespace engine
