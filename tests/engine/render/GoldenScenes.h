// The small synthetic scenes of the renderer's golden pictures (golden/), one builder per
// golden, by the golden's name, and the pictures they are painted with. The software
// renderer's golden tests draw each scene, check a few of its pixels exactly and compare
// it with the committed picture; the GL back end's tests draw the same scenes and compare
// them with the same pictures. A golden without a builder here is a test failure, so a
// new golden cannot slip past the GL comparison.
//
// A builder adds engine nodes to a scene, which owns them, on the main thread of a
// started engine with a 64 x 64 window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scene;
class Texture;
}  // namespace engine

constexpr int kGoldenSide = 64;

struct GoldenScene {
    std::string name;
    // Adds the scene's nodes and returns the one whose drawing the scene is about, for
    // checks that read where it lies.
    std::function<engine::Node*(engine::Scene*)> build;
};

const std::vector<GoldenScene>& goldenScenes();
// The scene of the golden `name`, or null.
const GoldenScene* findGoldenScene(const std::string& name);

namespace golden {

constexpr engine::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};

// Four coloured quadrants (top-left red, top-right green, bottom-left blue, bottom-right
// yellow), so that turns and mirrors show. Auto-released.
engine::Texture* quadrants(int width, int height);
// One colour all over. Auto-released.
engine::Texture* plain(int width, int height, engine::Color4B colour);

}  // namespace golden
