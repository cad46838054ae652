// What a walk over the scene graph asks to be drawn, in order. Nodes append commands;
// the renderer is the only code that turns them into pixels, so tests can read the list.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;
class Texture;

// Source and destination factors of the usual blending equation.
enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha, SrcColor, DstColor };

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    static BlendFunc alphaPremultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    static BlendFunc alphaNonPremultiplied() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
};

struct DrawCommand {
    enum class Kind { Quad, Solid, ClipPush, ClipPop } kind = Kind::Quad;
    const Node* node = nullptr;
    const Texture* texture = nullptr;   // Quad: the picture; null for Solid
    Rect source;                        // Quad: texels of the texture to draw, in pixels
    Size size;                          // the quad's size in node space (points)
    Vec2 offset;                        // the quad's lower-left corner in node space
    AffineTransform toWorld;            // node space to window (points, y up)
    Color4B color{255, 255, 255, 255};  // tint and opacity (a = opacity)
    BlendFunc blend;
    Rect clip;  // ClipPush: window rectangle
};

class DrawList {
public:
    void add(const DrawCommand& command) { commands_.push_back(command); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    void clear() { commands_.clear(); }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
