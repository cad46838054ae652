#include "engine/render/QuadPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine Affine::inverse() const {
    const double det = determinant();
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

QuadCorners quadCorners(const Affine& nodeToTarget, Vec2 offset, Size size) {
    const double xs[4] = {offset.x, double(offset.x) + size.width, double(offset.x) + size.width, offset.x};
    const double ys[4] = {offset.y, offset.y, double(offset.y) + size.height, double(offset.y) + size.height};
    QuadCorners out;
    for (int i = 0; i < 4; ++i) nodeToTarget.apply(xs[i], ys[i], out.x[i], out.y[i]);
    return out;
}

PixelBox quadBox(const QuadCorners& k, int width, int height, bool roundEdges) {
    double minX = k.x[0], maxX = k.x[0], minY = k.y[0], maxY = k.y[0];
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, k.x[i]);
        maxX = std::max(maxX, k.x[i]);
        minY = std::min(minY, k.y[i]);
        maxY = std::max(maxY, k.y[i]);
    }
    // A quad far outside the target (or not a number at all) must not reach the int
    // conversions: clamped to just outside the target, the box comes out the same.
    if (std::isnan(minX) || std::isnan(maxX) || std::isnan(minY) || std::isnan(maxY)) return PixelBox();
    minX = std::clamp(minX, -1.0, width + 1.0);
    maxX = std::clamp(maxX, -1.0, width + 1.0);
    minY = std::clamp(minY, -1.0, height + 1.0);
    maxY = std::clamp(maxY, -1.0, height + 1.0);
    constexpr double kSlack = 1e-4;
    PixelBox box;
    if (roundEdges) {
        box = {int(std::lround(minX)), int(std::lround(minY)), int(std::lround(maxX)), int(std::lround(maxY))};
    } else {
        box = {int(std::floor(minX + kSlack)), int(std::floor(minY + kSlack)), int(std::ceil(maxX - kSlack)),
               int(std::ceil(maxY - kSlack))};
    }
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, width);
    box.y1 = std::min(box.y1, height);
    return box;
}

Affine texelToNode(const Rect& src, Vec2 offset, Size size) {
    // In float where the values are float, as the software renderer always worked it out.
    return {size.width / src.size.width,
            0,
            0,
            -size.height / src.size.height,
            offset.x - src.origin.x * size.width / src.size.width,
            offset.y + (src.origin.y + src.size.height) * size.height / src.size.height};
}

}  // namespace engine
