/*
 * Walks a draw list once, in order, and resolves its commands into target-pixel geometry. The
 * constructor tracks the open clips and hands quads and solids to addPicture and addFill, which
 * map the corners, take their pixel box, cut it to the clip and append a step only if something is
 * left. Steps refer to clips by index, so clips_ only grows, even when a clip is popped. Texture
 * pointers are borrowed: the textures must outlive the plan.
 */
#include "bench/FloorPlan.h"

#include <algorithm>
#include <cmath>

#include "engine/common/Texture.h"
#include "engine/render/software/BlendMapping.h"

using namespace engine;

namespace {

// Node space to target pixels for a node-to-window transform.
void toTarget(const AffineTransform& t, double scale, int height, double m[6]) {
    // Node y counts up while target rows count down, hence the negated second row: at scale 1 and
    // height 1024, y 100 lands on 924. The result reads x' = m0 x + m2 y + m4 and y' = m1 x + m3 y
    // + m5.
    m[0] = scale * t.a;
    m[1] = -scale * t.b;
    m[2] = scale * t.c;
    m[3] = -scale * t.d;
    m[4] = scale * t.tx;
    m[5] = height - scale * t.ty;
}

FloorBox boxOf(const double k[4][2], int width, int height, bool round) {
    double x0 = k[0][0], x1 = k[0][0], y0 = k[0][1], y1 = k[0][1];
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, k[i][0]);
        x1 = std::max(x1, k[i][0]);
        y0 = std::min(y0, k[i][1]);
        y1 = std::max(y1, k[i][1]);
    }
    if (x1 <= 0 || y1 <= 0 || x0 >= width || y0 >= height) return {};
    // Clamping to one pixel past the target comes before the conversion to int, which the corners
    // of a huge quad could overflow.
    x0 = std::max(x0, -1.0);
    y0 = std::max(y0, -1.0);
    x1 = std::min(x1, width + 1.0);
    y1 = std::min(y1, height + 1.0);
    FloorBox b;
    if (round) {
        b = {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1))};
    } else {
        // The slack keeps rounding noise from adding a row or column: 10.00005 to 20.00005 gives
        // 10 to 20, where a bare ceil would give 21.
        const double slack = 1e-4;
        b = {int(std::floor(x0 + slack)), int(std::floor(y0 + slack)), int(std::ceil(x1 - slack)),
             int(std::ceil(y1 - slack))};
    }
    return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
}

// Disjoint boxes come out inverted (x1 below x0), which empty() also reports as empty.
FloorBox intersect(const FloorBox& a, const FloorBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

void cornersOf(const double m[6], Vec2 offset, Size size, double k[4][2]) {
    const double xs[4] = {offset.x, double(offset.x) + size.width, double(offset.x) + size.width, offset.x};
    const double ys[4] = {offset.y, offset.y, double(offset.y) + size.height, double(offset.y) + size.height};
    for (int i = 0; i < 4; ++i) {
        k[i][0] = m[0] * xs[i] + m[2] * ys[i] + m[4];
        k[i][1] = m[1] * xs[i] + m[3] * ys[i] + m[5];
    }
}

// pixman's nearest sampling of the first pixel, as a texel offset (see the renderer).
int nearestOffset(double inverseTranslation) {
    // Works in 16.16 fixed point; taking off the smallest step sends ties down. A picture at tx
    // 10.5 passes -10.5 and gets -11, so pixel 11 reads texel 0.
    const pixman_fixed_t t = pixman_fixed_t(std::floor(inverseTranslation * 65536.0 + 0.5));
    return pixman_fixed_to_int(pixman_fixed_1 / 2 + t - pixman_fixed_e);
}

}  // namespace

FloorPlan::FloorPlan(const DrawList& list, int width, int height, double scale)
    : width_(width), height_(height), scale_(scale) {
    std::vector<int> stack;
    for (const DrawCommand& c : list.commands()) {
        const int clip = stack.empty() ? -1 : stack.back();
        switch (c.kind) {
            case DrawCommand::Kind::Quad: addPicture(c, clip); break;
            case DrawCommand::Kind::Solid: addFill(c, clip); break;
            case DrawCommand::Kind::ClipPush: {
                const Rect& r = c.clip;
                FloorBox box{int(std::lround(r.minX() * scale)), int(std::lround(height - r.maxY() * scale)),
                             int(std::lround(r.maxX() * scale)), int(std::lround(height - r.minY() * scale))};
                if (box.x1 < box.x0) box.x1 = box.x0;
                if (box.y1 < box.y0) box.y1 = box.y0;
                // Cutting to the enclosing clip here means a step needs only its innermost one.
                if (clip >= 0) box = intersect(box, clips_[std::size_t(clip)]);
                clips_.push_back(box);
                stack.push_back(int(clips_.size()) - 1);
                break;
            }
            case DrawCommand::Kind::ClipPop:
                if (!stack.empty()) stack.pop_back();
                break;
        }
    }
    if (!steps_.empty() && list.commands().size() > 0) {
        const FloorStep& s = steps_.front();
        const DrawCommand& first = list.commands().front();
        const bool full = s.clip < 0 && s.box.x0 == 0 && s.box.y0 == 0 && s.box.x1 == width && s.box.y1 == height;
        const bool replaces = (s.op == PIXMAN_OP_OVER || s.op == PIXMAN_OP_SRC) && s.color.a == 255;
        // The box of a turned fill can span the frame while its outline leaves corners bare, so
        // only an aligned fill counts.
        if (full && replaces && first.kind == DrawCommand::Kind::Solid) covers_ = s.aligned;
        if (full && replaces && first.kind == DrawCommand::Kind::Quad && s.texture->isOpaque() && s.shifted) {
            covers_ = s.offsetX >= 0 && s.offsetY >= 0 && s.offsetX + width <= s.sw && s.offsetY + height <= s.sh;
        }
    }
}

void FloorPlan::addPicture(const DrawCommand& c, int clip) {
    FloorStep s;
    s.kind = FloorStep::Kind::Picture;
    s.op = compositeOperator(c.blend);
    s.bounded = isBoundedOperator(s.op);
    // Full transparency drops the picture only under a bounded operator; others can change pixels
    // even where the source is empty.
    if (!c.texture || (c.color.a == 0 && s.bounded)) return;
    const Rect& src = c.source;
    if (src.size.width <= 0 || src.size.height <= 0 || c.size.width == 0 || c.size.height == 0) return;
    double m[6];
    toTarget(c.toWorld, scale_, height_, m);
    cornersOf(m, c.offset, c.size, s.corners);
    s.box = boxOf(s.corners, width_, height_, false);
    if (clip >= 0) s.box = intersect(s.box, clips_[std::size_t(clip)]);
    if (s.box.empty()) return;
    // Texel (u, v) of the whole source rectangle -> node -> target pixels.
    const double ku = c.size.width / src.size.width, kv = -c.size.height / src.size.height;
    s.sx = int(src.origin.x);
    s.sy = int(src.origin.y);
    s.sw = int(std::ceil(src.size.width));
    s.sh = int(std::ceil(src.size.height));
    // sx and sy lose the fraction of the source origin, so the anchor moves back by it: an origin
    // of 3.5 puts the edge of texel 3 half a texel left of c.offset.x. ny starts from the top edge
    // because texel rows run downwards.
    const double nx = c.offset.x - (src.origin.x - s.sx) * ku;
    const double ny = c.offset.y + (src.origin.y + src.size.height - s.sy) * c.size.height / src.size.height;
    s.a = m[0] * ku;
    s.b = m[1] * ku;
    s.c = m[2] * kv;
    s.d = m[3] * kv;
    s.tx = m[0] * nx + m[2] * ny + m[4];
    s.ty = m[1] * nx + m[3] * ny + m[5];
    // A map that collapses to a line has no inverse to sample through.
    if (std::fabs(s.a * s.d - s.b * s.c) < 1e-12) return;
    s.exact = s.b == 0 && s.c == 0 && std::fabs(std::fabs(s.a) - 1) < 1e-9 && std::fabs(std::fabs(s.d) - 1) < 1e-9;
    s.shifted = s.exact && s.a > 0 && s.d > 0;
    if (s.shifted) {
        // With a scale of 1 the inverse map is just pixel - tx, so -tx is its translation.
        s.offsetX = nearestOffset(-s.tx);
        s.offsetY = nearestOffset(-s.ty);
        // Texels outside the picture are transparent: nothing for the bounded operators.
        if (s.bounded) {
            // Texel 0 sits at pixel -offsetX: an offset of -10 and 64 texels leave pixels 10 to
            // 74.
            s.box = intersect(s.box, {-s.offsetX, -s.offsetY, s.sw - s.offsetX, s.sh - s.offsetY});
            if (s.box.empty()) return;
        }
    }
    s.wholeCorners = true;
    for (auto& k : s.corners)
        for (double v : k) s.wholeCorners = s.wholeCorners && std::fabs(v - std::round(v)) <= 1e-6;
    s.clip = clip;
    s.color = c.color;
    s.texture = c.texture;
    // A target drawn by several steps is planned once; its constructor call plans any targets
    // nested in the recording.
    if (c.texture->isRenderTarget() &&
        std::none_of(targets_.begin(), targets_.end(), [&](const Target& t) { return t.texture == c.texture; })) {
        const Size points = c.texture->getContentSize();
        const double inner = points.width > 0 ? c.texture->getPixelsWide() / double(points.width) : 1.0;
        targets_.push_back(
            {c.texture, std::make_unique<FloorPlan>(*c.texture->getRecordedCommands(), c.texture->getPixelsWide(),
                                                    c.texture->getPixelsHigh(), inner)});
    }
    steps_.push_back(s);
}

void FloorPlan::addFill(const DrawCommand& c, int clip) {
    FloorStep s;
    s.kind = FloorStep::Kind::Fill;
    s.op = compositeOperator(c.blend);
    s.bounded = isBoundedOperator(s.op);
    if (c.size.width == 0 || c.size.height == 0 || (c.color.a == 0 && s.bounded)) return;
    double m[6];
    toTarget(c.toWorld, scale_, height_, m);
    cornersOf(m, c.offset, c.size, s.corners);
    // Only aligned fills round their edges, so 10.4 to 20.6 becomes 10 to 21 and a sliver from
    // 10.1 to 10.4 vanishes. Other fills get the enclosing box and keep their shape in corners.
    s.aligned = m[1] == 0 && m[2] == 0;
    s.box = boxOf(s.corners, width_, height_, s.aligned);
    if (clip >= 0) s.box = intersect(s.box, clips_[std::size_t(clip)]);
    if (s.box.empty()) return;
    s.clip = clip;
    s.color = c.color;
    steps_.push_back(s);
}
