// The upright progress bar of the care scenes' rub and wipe steps: a back picture that
// slides in from the left edge of the background and a bar inside it that fills from the
// bottom. One bar exists at a time; once removed, the next add makes a new back and bar,
// and the old back stays parked off the screen.
//
// A plain helper owned by its scene; the nodes belong to the scene graph.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ProgressBar;
class Sprite;
}  // namespace engine

class RubProgressBar {
public:
    // Shows a new bar at 0 percent on `background` (of size `size`) unless one is shown.
    void add(engine::Node* background, engine::Size size);
    // Slides the back away, empties the bar and forgets it; nothing when none is shown.
    void remove();

    bool isShown() const { return progressBar != nullptr; }
    // 0 when no bar is shown.
    float percentage() const;
    void setPercentage(float percent);

    engine::Sprite* progressBack = nullptr;
    engine::ProgressBar* progressBar = nullptr;

private:
    engine::Size size_;
};
