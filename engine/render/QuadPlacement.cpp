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

PixelBox PixelBox::intersected(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox quadBox(const QuadCorners& k, int width, int height, bool roundEdges) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(k.x[i]) || !std::isfinite(k.y[i])) return {};
    double minX = k.x[0], maxX = k.x[0], minY = k.y[0], maxY = k.y[0];
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, k.x[i]);
        maxX = std::max(maxX, k.x[i]);
        minY = std::min(minY, k.y[i]);
        maxY = std::max(maxY, k.y[i]);
    }
    if (maxX <= 0 || maxY <= 0 || minX >= width || minY >= height) return {};
    // Within a pixel of the target, so the conversions below stay in range.
    minX = std::max(minX, -1.0);
    minY = std::max(minY, -1.0);
    maxX = std::min(maxX, double(width) + 1);
    maxY = std::min(maxY, double(height) + 1);
    // Nudged inwards so a picture placed at whole pixels does not spill into the next one.
    constexpr double kSlack = 1e-4;
    PixelBox box;
    if (roundEdges) {
        box = {int(std::lround(minX)), int(std::lround(minY)), int(std::lround(maxX)), int(std::lround(maxY))};
    } else {
        box = {int(std::floor(minX + kSlack)), int(std::floor(minY + kSlack)), int(std::ceil(maxX - kSlack)),
               int(std::ceil(maxY - kSlack))};
    }
    return box.intersected({0, 0, width, height});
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
