// What the renderer-initialisation entry point does, as a plain function that the JNI
// entry and the desktop player both call on the main thread.
//
// The first call in the process gives the engine a GL view of the surface size, makes
// the one GameApplication and runs the launch. Every later call means the GL context
// was re-created on the way back to the foreground: the engine's graphics state is
// rebuilt, every cached texture reloaded, "event_come_to_foreground" posted, and nothing
// is launched again.
#pragma once

#include <memory>

#include "launch/GameApplication.h"

namespace RendererEntry {

// `config` is read by the first call only.
void rendererInitialised(int width, int height, const LaunchConfig& config = {});
// The same with the application that the first call runs (a desktop tool brings its own
// launch); a later call drops it.
void rendererInitialised(int width, int height, std::unique_ptr<GameApplication> application);

}  // namespace RendererEntry
