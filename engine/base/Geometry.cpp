/*
 * Implements distances, hit tests and affine maths as functions that return new values and leave
 * their operands unchanged. The transform builders start from the identity and overwrite only the
 * fields they need. Both apply() overloads, operator* and inverted() share the column-vector
 * layout, so the order of a product matters.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::distance(Vec2 o) const { return (*this - o).length(); }
float Vec2::length() const { return std::sqrt(x * x + y * y); }

bool Rect::containsPoint(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }

bool Rect::intersectsRect(const Rect& o) const {
    // Written as overlaps rather than "not apart", so that NaN edges meet nothing.
    return maxX() >= o.minX() && o.maxX() >= minX() && maxY() >= o.minY() && o.maxY() >= minY();
}

AffineTransform AffineTransform::translation(float x, float y) {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    // The minus sign turns the usual counterclockwise matrix clockwise: at 90 degrees b is -1 and
    // c is 1, so (1, 0) lands on (0, -1), up to rounding.
    const double r = -static_cast<double>(degrees) * M_PI / 180.0;
    AffineTransform t;
    t.a = static_cast<float>(std::cos(r));
    t.b = static_cast<float>(std::sin(r));
    t.c = -t.b;
    t.d = t.a;
    return t;
}

Vec2 AffineTransform::apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Rect AffineTransform::apply(const Rect& r) const {
    // Under a rotation or a negative scale a different corner can become the lowest or highest, so
    // the box is taken over all four.
    const Vec2 corners[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                             apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::operator*(const AffineTransform& o) const {
    AffineTransform t;
    t.a = a * o.a + c * o.b;
    t.b = b * o.a + d * o.b;
    t.c = a * o.c + c * o.d;
    t.d = b * o.c + d * o.d;
    // The right-hand offset passes through this transform's linear part: scaling(2, 2) *
    // translation(3, 0) gives tx 6, while the opposite order gives 3.
    t.tx = a * o.tx + c * o.ty + tx;
    t.ty = b * o.tx + d * o.ty + ty;
    return t;
}

std::optional<AffineTransform> AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    AffineTransform t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    // The offset is undone in the inverse's own scale: for a scale of 2 with tx 6, det is 4 and tx
    // becomes (0 - 2 * 6) / 4 = -3, so x = 6 maps back to 0.
    t.tx = (c * ty - d * tx) / det;
    t.ty = (b * tx - a * ty) / det;
    // A determinant that underflows towards 0 overflows the inverse.
    for (float v : {t.a, t.b, t.c, t.d, t.tx, t.ty})
        if (!std::isfinite(v)) return std::nullopt;
    return t;
}

}  // namespace engine
