// The scenes the player can start by class name (--scene), and the class name of a
// running scene for the journal: the game layer an engine scene holds, or the engine
// scene's own type when it holds none.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace SceneCatalog {

// Null when no scene has that name.
std::function<engine::Scene*()> factory(const std::string& name);
std::vector<std::string> names();
std::string nameOf(const engine::Scene* scene);

}  // namespace SceneCatalog
