// A layer filled with one colour: the camera flash, the transparent panels that hold
// a scene's widgets, the backing of a scrolled text.
//
// The layer's opacity (the colour's alpha, changed by fades) tints only its own fill:
// its children are drawn with the opacity of the layer's parent, because the game hangs
// visible widgets on fully transparent colour layers.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    // The size of the window.
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, float width, float height);
    bool init(Color4B color, float width, float height);
    bool init() override;

    Color4B getColor4B() const;

    void draw(DrawList& list, const AffineTransform& toWorld, float opacity) const override;
};

}  // namespace engine
