// The game's application object: the launch sequence (engine set-up, analytics, the
// first scene, the ad mediation), and the pause and resume when the app leaves and
// re-enters the foreground. Exactly one is made, at the first renderer initialisation
// (see RendererEntry.h), and it lives until the process ends.
//
// Its launch configuration says where the resources and the writable files are (the
// phone: "Images" and the app's own directory) and, for the desktop player, which scene
// to run in place of the loading scene.
#pragma once

#include <functional>
#include <string>

#include "engine/runtime/Application.h"

namespace engine {
class Scene;
}

struct LaunchConfig {
    std::string resourceRoot = "Images";
    // Empty: the engine's default writable directory.
    std::string writablePath;
    // When set, runs in place of the loading scene (the main menu is then not built).
    std::function<engine::Scene*()> firstScene;
    // Runs once the settings store is open and analytics started, just before the first
    // scene is built (the player sets the starting stage and gender here).
    std::function<void()> beforeFirstScene;
};

class GameApplication : public engine::Application {
public:
    explicit GameApplication(LaunchConfig config = {});

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The settings store's file inside the writable directory.
    static constexpr const char* kSettingsFile = "settings.dat";

private:
    LaunchConfig config_;
};
