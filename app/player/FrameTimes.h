// Wall-clock times of the frames of a run, per scene, for --frame-times: how long each
// frame took from the end of the one before (so the input it handled, the scenes that
// input built, the frame's logic, its rendering and, in a window, its present all count),
// filed under the scene that was running, or, for the frames of a change (a transition,
// and the first frame after it), as the change into the scene that arrives. A scene
// visited twice is one line. Main thread only.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

class FrameTimes {
public:
    // One frame of `milliseconds` that ended with `running` as the running scene.
    void record(const engine::Scene* running, double milliseconds);
    // A table: per scene the frames, median, 99th percentile and worst, and the worst
    // frame of the changes into it.
    void print(std::FILE* out) const;

    struct Figures {
        std::size_t frames = 0;
        double median = 0, p99 = 0, worst = 0, changeWorst = 0;
    };
    // By scene, in the order they first ran.
    std::vector<std::pair<std::string, Figures>> figures() const;

private:
    struct Scene {
        std::vector<double> frames;
        std::vector<double> changes;
    };
    std::vector<std::string> order_;
    std::map<std::string, Scene> scenes_;
    const engine::Scene* last_ = nullptr;
    bool lastWasTransition_ = false;

    Scene& slot(const std::string& name);
};
