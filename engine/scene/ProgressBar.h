// A progress bar of the bar kind: shows the part of a picture that the percentage
// uncovers. The midpoint says where the bar grows from (x and y in 0..1 of the picture:
// (0, y) grows from the left edge, (x, 0) from the bottom, 0.5 from the centre outwards);
// the change rate says how much each axis shrinks with the percentage ((1, 0) fills left
// to right, (0, 1) bottom to top). Reversing mirrors the midpoint on the axes that change.
//
// The picture (normally a sprite) is owned by the bar and drawn in the bar's own space,
// whose content size is the picture's; it is not a child, so it is only drawn clipped.
// Clipping is a window rectangle, exact for bars that are not rotated.
#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Node.h"
#include "engine/scene/Percentage.h"

namespace engine {

class ProgressBar : public Node, public PercentageTarget {
public:
    // Null when the picture is null (a picture that failed to load).
    static ProgressBar* create(Node* picture);
    bool init(Node* picture);
    bool init() override { return false; }

    // Clamped to 0..100; NaN counts as 0.
    void setPercentage(float percent) override;
    float getPercentage() const override { return percentage_; }
    // Each coordinate clamped to 0..1.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return changeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    Node* getPicture() const { return picture_.get(); }
    // The shown part of the picture, in the picture's (and the bar's) node space.
    Rect visibleRect() const;

    // The tint reaches the picture; the bar's opacity reaches it through drawing.
    void setColor(Color3B color) override;

    void draw(DrawList& list, const AffineTransform& toWorld, float opacity) const override;

private:
    Retained<Node> picture_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
