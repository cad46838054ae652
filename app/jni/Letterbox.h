// Where the game's frame lies on a surface of another shape: scaled by one factor as
// large as fits, centred, with black bars on the two sides that are left (a pillarbox on
// a landscape surface, a letterbox on a taller one). The frame is the size the game was
// laid out for at its launch; a surface is what the host has now (a rotation, a split
// screen, a folding phone). Touches go back through the same transform, so a finger on
// a button's picture presses it wherever the picture is shown.
//
// A plain value; any thread.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/common/DrawList.h"

class Letterbox {
public:
    Letterbox() = default;
    // Sizes in pixels; an empty one gives the identity.
    Letterbox(engine::Size frame, int surfaceWidth, int surfaceHeight);

    // The frame's rectangle on the surface, in pixels from the top-left corner.
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The frame covers the whole surface: no bars, the plain stretch draws it.
    bool fillsSurface() const { return x_ == 0 && y_ == 0 && width_ == surfaceWidth_ && height_ == surfaceHeight_; }

    // A point of the surface (pixels from the top-left corner) in frame pixels from the
    // frame's top-left corner; a point on a bar lies outside the frame.
    engine::Vec2 toFrame(engine::Vec2 surface) const;
    // `frame`, drawn in frame points, as a list in surface pixels (y up, as draw lists
    // are), clipped to the frame's rectangle so nothing spills onto the bars.
    void toSurface(const engine::DrawList& frame, engine::DrawList& surface) const;

private:
    engine::Size frame_;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
};
