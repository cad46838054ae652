// Where a draw command lands on a target of pixels: the affine maps between texels, node
// space, window points and target pixels (rows from the target's first row down), the
// four corners of a quad there and the box of whole pixels a renderer touches for it.
// The rules are the software renderer's (a box of whole pixels around the corners,
// nudged inwards so a picture placed at whole pixels does not spill into the next one;
// axis-aligned fills rounded to the nearest pixel edge), so every back end touches the
// same pixels for the same command. Plain values, no state.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// x' = a x + c y + tx, y' = b x + d y + ty, in doubles.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    double determinant() const { return a * d - b * c; }
    bool axisAligned() const { return b == 0 && c == 0; }
    // The inverse map; only for a non-zero determinant.
    Affine inverse() const;
    static Affine fromEngine(const AffineTransform& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }
};

// Whole pixels [x0, x1) x [y0, y1) of a target.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// The corners of a node-space rectangle on the target, in the order lower-left,
// lower-right, upper-right, upper-left of the rectangle.
struct QuadCorners {
    double x[4], y[4];
};

QuadCorners quadCorners(const Affine& nodeToTarget, Vec2 offset, Size size);
// The pixels the corners cover, within a target of width x height: whole pixels
// around them, or (roundEdges) each edge rounded to the nearest pixel boundary; empty
// when a corner is not a number.
PixelBox quadBox(const QuadCorners& corners, int width, int height, bool roundEdges);
// A quad's texels (rows from the top of its picture) onto node space.
Affine texelToNode(const Rect& source, Vec2 offset, Size size);

}  // namespace engine
