// The game's launch as the desktop player runs it: every step the phone's takes, with
// the player's starting progress stage and baby gender set just before the first scene
// is built, and the scene named with --scene (by class name) in place of the loading
// scene, in which case the main menu is not built. Made once, handed to the renderer
// entry, and kept by it for the run; main thread only.
#pragma once

#include <optional>
#include <string>

#include "launch/GameApplication.h"

struct PlayerStart {
    // Empty: the loading scene, as on the phone. Otherwise a name SceneCatalog knows.
    std::string sceneName;
    std::optional<int> stage;
    std::optional<int> gender;
};

class PlayerApplication : public GameApplication {
public:
    PlayerApplication(LaunchConfig config, PlayerStart start);

protected:
    engine::Scene* createFirstScene() override;

private:
    PlayerStart start_;
};
