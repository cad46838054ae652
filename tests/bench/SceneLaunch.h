// The launch that the scene benchmarks share: the game started once per process as the
// desktop player starts it, headless and offline (no ad network present, the log
// silent), on a 768 x 1024 frame with the generated placeholder pictures, and the scenes
// of the story entered one at a time through the director. The game owns what it makes
// for the rest of the process. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace SceneLaunch {

constexpr int kWidth = 768, kHeight = 1024;
constexpr float kFrame = 1.0f / 60.0f;

// The scenes the benchmarks time, in the story's order.
const std::vector<std::string>& storyScenes();
// Starts the game on the map, its writable folder `writableFolder` in the system's
// temporary folder (one per benchmark binary, so two can run at once); later calls do
// nothing.
void launch(const std::string& writableFolder);
// Replaces the running scene with a new `name` (a scene of the player's catalogue) and
// lets it settle for two seconds of frames. Needs launch() first.
void enter(const std::string& name);

}  // namespace SceneLaunch
