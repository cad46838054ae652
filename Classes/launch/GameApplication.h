// The game's application object: the launch sequence (engine set-up, analytics, the
// first scene, the ad mediation), and the pause and resume when the app leaves and
// re-enters the foreground. Exactly one is made, at the first renderer initialisation
// (see RendererEntry.h), and it lives until the process ends.
//
// Its launch configuration says where the resources and the writable files are (the
// phone: "Images" and the app's own directory). The first scene is a step of its own,
// which a subclass may build differently.
#pragma once

#include <string>

#include "engine/runtime/Application.h"

namespace engine {
class Scene;
}

struct LaunchConfig {
    std::string resourceRoot = "Images";
    // Empty: the engine's default writable directory.
    std::string writablePath;
};

class GameApplication : public engine::Application {
public:
    explicit GameApplication(LaunchConfig config = {});

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The settings store's file inside the writable directory.
    static constexpr const char* kSettingsFile = "settings.dat";

protected:
    // The scene the director runs first, built once the settings store is open and
    // analytics started: the loading scene, which leads to a new main menu.
    virtual engine::Scene* createFirstScene();

private:
    LaunchConfig config_;
};
