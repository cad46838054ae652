// The game started as the headless, offline player starts it, for tests and benchmarks
// that play the story themselves: the log silent, a native host where no ad network is
// present, the random source seeded, and the renderer-initialisation entry run for a
// frame of the given size (the launch then runs as on a phone: loading screen first).
// Once per process; main thread.
#pragma once

#include <string>

namespace OfflineLaunch {

// `writablePath` ends with '/'; `resources` is the pictures' folder.
void start(int width, int height, const std::string& resources, const std::string& writablePath, unsigned long long seed);

}  // namespace OfflineLaunch
