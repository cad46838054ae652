// A node that shows one texture: its content size is the texture's pixel size divided
// by the director's content scale factor, its anchor is the centre. It draws one quad
// tinted by its colour and its inherited opacity, mirrored left to right by its flip flag, with the
// blend function that was set.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/common/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

class Sprite : public Node {
public:
    // Null when the file is missing or is not a picture we decode.
    static Sprite* create(const std::string& filename);
    // Null for a null texture.
    static Sprite* createWithTexture(Texture* texture);
    // A sprite without a picture (draws nothing until given a texture).
    static Sprite* create();

    Sprite();
    ~Sprite() override;
    using Node::init;
    bool init() override;
    bool init(const std::string& filename);
    bool init(Texture* texture);

    // Swaps the picture; position and anchor stay, the content size follows the new
    // texture. Null leaves the sprite without a picture.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // Loads the picture through the texture cache; false (and no change) when it fails.
    bool setTextureWithFile(const std::string& filename);

    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(DrawList& list, const AffineTransform& toWorld, float opacity) const override;

private:
    Retained<Texture> texture_;
    bool flipX_ = false;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
