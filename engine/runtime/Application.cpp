/*
 * Construction and destruction maintain one global pointer, which shared() reads.
 */
#include "engine/runtime/Application.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
    // Destroying an older instance must not unregister a newer one.
    if (g_application == this) g_application = nullptr;
}

Application* Application::shared() { return g_application; }

bool Application::run() { return applicationDidFinishLaunching(); }

}  // namespace engine
