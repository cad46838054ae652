/*
 * Computes the centred rectangle once, in the constructor; touches are then mapped back through it
 * and draw lists forward. Rectangle and touches count y from the top, draw lists from the bottom,
 * so toSurface works out its own bottom offset.
 */
#include "Letterbox.h"

#include <algorithm>
#include <cmath>

using namespace engine;

Letterbox::Letterbox(Size frame, int surfaceWidth, int surfaceHeight)
    : frame_(frame), surfaceWidth_(surfaceWidth), surfaceHeight_(surfaceHeight) {
    width_ = surfaceWidth;
    height_ = surfaceHeight;
    if (frame.width <= 0 || frame.height <= 0 || surfaceWidth <= 0 || surfaceHeight <= 0) return;
    // The smaller ratio fits both sides: an 800x480 frame on 1920x1200 gives min(2.4, 2.5) = 2.4,
    // so 1920x1152 with y_ = 24. The clamps keep rounding from passing the surface or reaching
    // zero, which toFrame divides by.
    const double scale = std::min(surfaceWidth / double(frame.width), surfaceHeight / double(frame.height));
    width_ = std::clamp(int(std::lround(frame.width * scale)), 1, surfaceWidth);
    height_ = std::clamp(int(std::lround(frame.height * scale)), 1, surfaceHeight);
    x_ = (surfaceWidth - width_) / 2;
    y_ = (surfaceHeight - height_) / 2;
}

Vec2 Letterbox::toFrame(Vec2 surface) const {
    if (frame_.width <= 0 || frame_.height <= 0 || width_ <= 0 || height_ <= 0) return surface;
    return Vec2((surface.x - x_) * frame_.width / width_, (surface.y - y_) * frame_.height / height_);
}

void Letterbox::toSurface(const DrawList& frame, DrawList& surface) const {
    // Clearing comes first, so `frame` and `surface` must be different lists.
    surface.clear();
    if (frame_.width <= 0 || frame_.height <= 0) return;
    // Frame points (y up) to surface pixels (y up): the bar below is what the rectangle
    // leaves under itself.
    const float bottom = float(surfaceHeight_ - y_ - height_);
    const AffineTransform place = AffineTransform::translation(float(x_), bottom) *
                                  AffineTransform::scaling(width_ / frame_.width, height_ / frame_.height);
    DrawCommand clip;
    clip.kind = DrawCommand::Kind::ClipPush;
    clip.clip = Rect(float(x_), bottom, float(width_), float(height_));
    surface.add(clip);
    for (DrawCommand command : frame.commands()) {
        // `place` goes on the left so that it acts after the command's own transform. Clip
        // rectangles are stored apart from toWorld and need mapping separately.
        command.toWorld = place * command.toWorld;
        if (command.kind == DrawCommand::Kind::ClipPush) command.clip = place.apply(command.clip);
        surface.add(command);
    }
    DrawCommand unclip;
    unclip.kind = DrawCommand::Kind::ClipPop;
    surface.add(unclip);
}
