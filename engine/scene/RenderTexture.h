// A node holding a picture that other nodes are drawn into: between begin() and end(),
// visitNode(node) records what the node and its children draw, placed by the node's own
// position, scale and rotation in the texture's space (points, origin bottom-left),
// and keeps it until the next clear. Each command keeps its blend function, so a node
// drawn with (source alpha, zero) replaces what lies under it. The recording lives in
// the texture (see Texture), which the renderer composites when the sprite is drawn.
//
// The node shows the texture through getSprite(), its child, covering its content box.
#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture;

class RenderTexture : public Node {
public:
    // A texture of width x height points; null when it is empty or over the picture limits.
    static RenderTexture* create(int width, int height);
    RenderTexture();
    ~RenderTexture() override;
    using Node::init;
    bool init(int width, int height);

    void begin();
    // begin() after clear(r, g, b, a).
    void beginWithClear(float r, float g, float b, float a);
    // Records `node` (visible or not is the node's own state) into the texture; only
    // between begin() and end(); false otherwise.
    bool visitNode(const Node* node);
    void end();
    bool isDrawing() const { return drawing_; }
    // Forgets everything drawn and fills the texture with the colour (components 0..1).
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const;

private:
    Sprite* sprite_ = nullptr;
    bool drawing_ = false;
};

}  // namespace engine
