// The small scenes of the software renderer's golden pictures (tests/engine/render/golden), one
// builder per golden, by the golden's name: the GL back end draws each and is compared
// with the committed picture. A golden without a builder here is a test failure, so a
// new golden cannot slip past the GL comparison.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct GoldenScene {
    std::string name;
    std::function<void(engine::Scene*)> build;  // adds the scene's nodes (64 x 64 window)
};

const std::vector<GoldenScene>& goldenScenes();
constexpr int kGoldenSide = 64;
