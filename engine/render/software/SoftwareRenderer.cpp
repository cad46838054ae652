#include "engine/render/software/SoftwareRenderer.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/PixelFormat.h"
#include "engine/common/DrawListDiff.h"
#include "engine/common/Texture.h"
#include "engine/render/QuadPlacement.h"
#include "engine/render/software/BlendMapping.h"
#include "engine/render/software/PictureCache.h"
#include "engine/render/software/PixmanPicture.h"

namespace engine {

namespace {

// Render targets drawn inside render targets, at most this deep.
constexpr int kMaxNesting = 4;
// The damage of a frame is merged down to at most this many rectangles.
constexpr std::size_t kMaxDamageBoxes = 32;

// Where drawing lands: a pixman image, its pixel size and its pixels per point.
struct Target {
    pixman_image_t* image = nullptr;
    int width = 0;
    int height = 0;
    double scale = 1;
    // Window points (y up) to target pixels (rows top down).
    Affine fromWindow() const { return {scale, 0, 0, -scale, 0, double(height)}; }
    PixelBox whole() const { return {0, 0, width, height}; }
};

bool wholePixels(const QuadCorners& k) {
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(k.x[i] - std::round(k.x[i])) > 1e-6 || std::fabs(k.y[i] - std::round(k.y[i])) > 1e-6)
            return false;
    }
    return true;
}

// The quad's outline cut to the box widened by a pixel (Sutherland-Hodgman): for quads
// so large that their corners lie beyond what pixman's 16.16 fixed point holds.
std::vector<pixman_point_fixed_t> cutToBox(const QuadCorners& k, const PixelBox& box) {
    struct Point {
        double x, y;
    };
    std::vector<Point> polygon;
    for (int i = 0; i < 4; ++i) polygon.push_back({k.x[i] - box.x0, k.y[i] - box.y0});
    const double edges[4] = {-1.0, -1.0, box.width() + 1.0, box.height() + 1.0};
    for (int side = 0; side < 4; ++side) {
        auto inside = [&](const Point& p) {
            const double v = side % 2 ? p.y : p.x;
            return side < 2 ? v >= edges[side] : v <= edges[side];
        };
        std::vector<Point> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point& a = polygon[i];
            const Point& b = polygon[(i + 1) % polygon.size()];
            if (inside(a)) kept.push_back(a);
            if (inside(a) != inside(b)) {
                const double av = side % 2 ? a.y : a.x, bv = side % 2 ? b.y : b.x;
                const double t = (edges[side] - av) / (bv - av);
                kept.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
            }
        }
        polygon.swap(kept);
    }
    std::vector<pixman_point_fixed_t> points;
    for (const Point& p : polygon) points.push_back({pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)});
    return points;
}

// An a8 mask of the box holding the quad's coverage (antialiased edges).
ImagePtr coverageMask(const QuadCorners& k, const PixelBox& box) {
    ImagePtr mask(pixman_image_create_bits(PIXMAN_a8, box.width(), box.height(), nullptr, 0));
    if (!mask) return mask;
    // Corners within this many pixels of the box fit pixman's fixed point as they are.
    constexpr double kNear = 8192;
    bool near = true;
    for (int i = 0; i < 4; ++i) near = near && std::fabs(k.x[i] - box.x0) < kNear && std::fabs(k.y[i] - box.y0) < kNear;
    if (near) {
        auto point = [&](int i) {
            return pixman_point_fixed_t{pixman_double_to_fixed(k.x[i] - box.x0), pixman_double_to_fixed(k.y[i] - box.y0)};
        };
        const pixman_triangle_t triangles[2] = {{point(0), point(1), point(2)}, {point(0), point(2), point(3)}};
        pixman_add_triangles(mask.get(), 0, 0, 2, triangles);
        return mask;
    }
    const std::vector<pixman_point_fixed_t> outline = cutToBox(k, box);
    std::vector<pixman_triangle_t> fan;
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) fan.push_back({outline[0], outline[i], outline[i + 1]});
    if (!fan.empty()) pixman_add_triangles(mask.get(), 0, 0, int(fan.size()), fan.data());
    return mask;
}

// The texel that pixman's nearest sampling reads for the first pixel of a row or column,
// as an offset from that pixel: the same fixed-point steps it takes itself, so an
// untransformed composite lands on exactly the texels a transformed one would.
int nearestOffset(double inverseTranslation) {
    const pixman_fixed_t t = pixman_fixed_t(std::floor(inverseTranslation * 65536.0 + 0.5));
    return pixman_fixed_to_int(pixman_fixed_1 / 2 + t - pixman_fixed_e);
}

// A clip edge in target pixels, rounded as the clip stack rounds it; far values are held
// within reach of int.
int clipEdge(double v) {
    constexpr double kFar = 1 << 28;
    if (std::isnan(v)) return 0;
    return int(std::lround(std::clamp(v, -kFar, kFar)));
}

// A window rectangle's edges (y up) as target pixels.
PixelBox clipPixels(double minX, double minY, double maxX, double maxY, const Target& target) {
    const double s = target.scale;
    return {clipEdge(minX * s), clipEdge(target.height - maxY * s), clipEdge(maxX * s),
            clipEdge(target.height - minY * s)};
}

long area(const PixelBox& b) { return b.empty() ? 0 : long(b.width()) * long(b.height()); }

PixelBox hull(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// A few rectangles covering all of `boxes`: boxes whose hull wastes little are merged, and
// then the cheapest pairs until there are at most kMaxDamageBoxes.
std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes) {
    std::vector<PixelBox> merged;
    for (PixelBox b : boxes) {
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < merged.size(); ++i) {
                const PixelBox h = hull(merged[i], b);
                // Overlapping or touching boxes, or close ones: a little more area drawn
                // is cheaper than another pass over the list.
                if (area(h) <= area(merged[i]) + area(b) + 256) {
                    b = h;
                    merged.erase(merged.begin() + std::ptrdiff_t(i));
                    grew = true;
                    break;
                }
            }
        }
        merged.push_back(b);
    }
    while (merged.size() > kMaxDamageBoxes) {
        std::size_t bestI = 0, bestJ = 1;
        long bestWaste = -1;
        for (std::size_t i = 0; i < merged.size(); ++i)
            for (std::size_t j = i + 1; j < merged.size(); ++j) {
                const long waste = area(hull(merged[i], merged[j])) - area(merged[i]) - area(merged[j]);
                if (bestWaste < 0 || waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        merged[bestI] = hull(merged[bestI], merged[bestJ]);
        merged.erase(merged.begin() + std::ptrdiff_t(bestJ));
    }
    return merged;
}

}  // namespace

struct SoftwareRenderer::Impl {
    using Entry = PictureCache::Entry;

    PictureCache cache;
    std::vector<RegionPtr> clips;
    ImagePtr frameImage;
    const std::uint32_t* frameBits = nullptr;
    int frameWidth = 0, frameHeight = 0;
    // What the framebuffer shows: the list drawn into it last, its identity and clear colour.
    DrawListDiff shown;
    bool shownValid = false;
    std::uint64_t shownIdentity = 0;
    Color4B shownClear;

    // Where a quad lands, worked out before any picture is looked at.
    struct Placement {
        QuadCorners corners;
        PixelBox box;
        Affine placed;  // texels of the view on the source rectangle to target pixels
        int sx = 0, sy = 0, sw = 0, sh = 0;
        bool exact = false;    // one texel per pixel, no turn
        bool shifted = false;  // exact and unmirrored: a plain offset, no transform at all
        int offsetX = 0, offsetY = 0;
    };

    static bool place(const DrawCommand& command, const Target& target, Placement& p) {
        const Rect& src = command.source;
        if (src.size.width <= 0 || src.size.height <= 0 || command.size.width == 0 || command.size.height == 0)
            return false;
        // Texels (rows from the top) -> node space -> window -> target pixels.
        const Affine nodeToTarget = target.fromWindow() * Affine::fromEngine(command.toWorld);
        const Affine texelToTarget = nodeToTarget * texelToNode(src, command.offset, command.size);
        if (!(std::fabs(texelToTarget.determinant()) >= 1e-12)) return false;
        p.corners = quadCorners(nodeToTarget, command.offset, command.size);
        p.box = quadBox(p.corners, target.width, target.height, false);
        if (p.box.empty()) return false;
        p.sx = int(src.origin.x);
        p.sy = int(src.origin.y);
        p.sw = int(std::ceil(src.size.width));
        p.sh = int(std::ceil(src.size.height));
        // Texels of the view (which starts at the whole texel sx, sy) to target pixels.
        p.placed = texelToTarget * Affine{1, 0, 0, 1, double(p.sx), double(p.sy)};
        p.exact = p.placed.axisAligned() && std::fabs(std::fabs(p.placed.a) - 1) < 1e-9 &&
                  std::fabs(std::fabs(p.placed.d) - 1) < 1e-9;
        p.shifted = p.exact && p.placed.a > 0 && p.placed.d > 0;
        if (p.shifted) {
            p.offsetX = nearestOffset(-p.placed.tx);
            p.offsetY = nearestOffset(-p.placed.ty);
            // Pixels whose texel falls outside the view read as transparent: for the bounded
            // operators they change nothing, and leaving them out keeps pixman on its
            // paths for sources read wholly inside their bounds (a plain copy for x8).
            if (isBoundedOperator(compositeOperator(command.blend))) {
                p.box = p.box.intersected({-p.offsetX, -p.offsetY, p.sw - p.offsetX, p.sh - p.offsetY});
                if (p.box.empty()) return false;
            }
        }
        return true;
    }

    // The pixels a fill may change in the target (whole-pixel edges when axis-aligned).
    static PixelBox fillBox(const DrawCommand& c, const Target& target, QuadCorners* corners, bool* aligned) {
        const Affine nodeToTarget = target.fromWindow() * Affine::fromEngine(c.toWorld);
        const QuadCorners k = quadCorners(nodeToTarget, c.offset, c.size);
        if (corners) *corners = k;
        if (aligned) *aligned = nodeToTarget.axisAligned();
        return quadBox(k, target.width, target.height, nodeToTarget.axisAligned());
    }

    // What a compared command does to the target: the pixels it may change (inside its
    // clip), and, when its pixels follow from whole numbers alone (a picture at one texel
    // per pixel, a fill with whole-pixel edges, with an operator that leaves what lies
    // outside alone), those numbers: two commands with equal ones draw the same pixels.
    struct Footprint {
        PixelBox box;
        bool exact = false;
        DrawCommand::Kind kind = DrawCommand::Kind::Quad;
        std::uint64_t serial = 0, stamp = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0, offsetX = 0, offsetY = 0;
        Color4B color;
        BlendFunc blend;
        bool sameDrawing(const Footprint& o) const {
            return exact && o.exact && kind == o.kind && serial == o.serial && stamp == o.stamp && sx == o.sx &&
                   sy == o.sy && sw == o.sw && sh == o.sh && offsetX == o.offsetX && offsetY == o.offsetY &&
                   color == o.color && blend == o.blend && box.x0 == o.box.x0 && box.y0 == o.box.y0 &&
                   box.x1 == o.box.x1 && box.y1 == o.box.y1;
        }
    };

    static Footprint footprint(const DrawnCommand& d, const Target& target) {
        const DrawCommand& c = d.command;
        Footprint f;
        f.kind = c.kind;
        f.serial = d.serial;
        f.stamp = d.stamp;
        f.color = c.color;
        f.blend = c.blend;
        const bool bounded = isBoundedOperator(compositeOperator(c.blend));
        // Transparent drawing that leaves what is under it alone changes no pixel.
        if (c.color.a == 0 && bounded) return f;
        if (c.kind == DrawCommand::Kind::Quad && c.texture) {
            Placement p;
            if (!place(c, target, p)) return f;
            f.box = p.box;
            f.exact = p.shifted && bounded;
            f.sx = p.sx, f.sy = p.sy, f.sw = p.sw, f.sh = p.sh;
            f.offsetX = p.offsetX, f.offsetY = p.offsetY;
        } else if (c.kind == DrawCommand::Kind::Solid && c.size.width != 0 && c.size.height != 0) {
            bool aligned = false;
            f.box = fillBox(c, target, nullptr, &aligned);
            f.exact = aligned && bounded;
        }
        if (d.clipped) f.box = f.box.intersected(clipPixels(d.clipMinX, d.clipMinY, d.clipMaxX, d.clipMaxY, target));
        if (f.box.empty()) f.box = {};
        return f;
    }

    static PixelBox reach(const DrawnCommand& d, const Target& target) { return footprint(d, target).box; }

    // The pixels that differ between the diff's two lists: the reach of every command gone
    // or new, merged into a few rectangles. Commands that draw nothing are passed over, and
    // so are a gone and a new command that draw the same pixels in the same place between
    // the commands both lists share (a move smaller than rounds to a pixel, say): at each
    // place, the runs of gone and new commands are paired from both ends while they match.
    static RegionPtr damage(const DrawListDiff& diff, const Target& target) {
        struct Reported {
            Footprint f;
            std::size_t rank;
        };
        auto collect = [&](const std::vector<DrawnCommand>& side) {
            std::vector<Reported> out;
            for (const DrawnCommand& d : side) {
                Reported r{footprint(d, target), d.rank};
                if (!r.f.box.empty()) out.push_back(r);
            }
            return out;
        };
        std::vector<Reported> gone = collect(diff.removed()), fresh = collect(diff.added());
        std::vector<PixelBox> boxes;
        std::size_t i = 0, j = 0;
        while (i < gone.size() || j < fresh.size()) {
            const std::size_t rank =
                std::min(i < gone.size() ? gone[i].rank : SIZE_MAX, j < fresh.size() ? fresh[j].rank : SIZE_MAX);
            std::size_t gi = i, fj = j;
            while (gi < gone.size() && gone[gi].rank == rank) ++gi;
            while (fj < fresh.size() && fresh[fj].rank == rank) ++fj;
            while (i < gi && j < fj && gone[i].f.sameDrawing(fresh[j].f)) ++i, ++j;
            while (i < gi && j < fj && gone[gi - 1].f.sameDrawing(fresh[fj - 1].f)) --gi, --fj;
            for (; i < gi; ++i) boxes.push_back(gone[i].f.box);
            for (; j < fj; ++j) boxes.push_back(fresh[j].f.box);
            while (i < gone.size() && gone[i].rank == rank) ++i;
            while (j < fresh.size() && fresh[j].rank == rank) ++j;
        }
        RegionPtr region = makeRegion();
        for (const PixelBox& b : mergeBoxes(std::move(boxes)))
            pixman_region32_union_rect(region.get(), region.get(), b.x0, b.y0, unsigned(b.width()), unsigned(b.height()));
        return region;
    }

    // Fills the region's pixels with the word.
    static void fill(const Target& target, const pixman_region32_t* region, std::uint32_t word) {
        int count = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(region), &count);
        auto* bits = pixman_image_get_data(target.image);
        const int stride = pixman_image_get_stride(target.image) / 4;
        for (int i = 0; i < count; ++i) {
            const pixman_box32_t& b = boxes[i];
            pixman_fill(bits, stride, 32, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1, word);
        }
    }

    // Draws `list` into a target that shows the list `diff` compared it with (diff.update
    // has just run), as little as it can: the commands appended when the list only grew,
    // else the boxes that changed, the whole list clipped to them. `whole`: the target's
    // pixels are unknown, all is drawn. Returns the number of pixels drawn.
    long redraw(const DrawList& list, const DrawListDiff& diff, const Target& target, int depth, Color4B clear,
                bool whole) {
        const std::vector<DrawCommand>& commands = list.commands();
        const bool covered = !commands.empty() && coversFrame(commands.front(), target);
        const std::uint32_t word = premultipliedPixel(clear);
        if (whole) {
            auto* bits = pixman_image_get_data(target.image);
            if (!covered)
                pixman_fill(bits, pixman_image_get_stride(target.image) / 4, 32, 0, 0, target.width, target.height, word);
            drawCommands(commands, 0, target, depth, nullptr);
            return area(target.whole());
        }
        if (diff.grewOnly()) {
            // Drawing on top is what a full redraw would end with.
            drawCommands(commands, diff.added().front().index, target, depth, nullptr);
            long drawn = 0;
            for (const DrawnCommand& d : diff.added()) drawn += area(reach(d, target));
            return drawn;
        }
        RegionPtr region = damage(diff, target);
        if (!pixman_region32_not_empty(region.get())) return 0;
        if (!covered) fill(target, region.get(), word);
        drawCommands(commands, 0, target, depth, region.get());
        long drawn = 0;
        int count = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(region.get(), &count);
        for (int i = 0; i < count; ++i) drawn += long(boxes[i].x2 - boxes[i].x1) * long(boxes[i].y2 - boxes[i].y1);
        return drawn;
    }

    // The texture's pixels as a pixman image (its recording composited for render targets).
    Entry* entryFor(const Texture* texture, int depth) {
        if (!texture->isRenderTarget()) return cache.picture(texture);
        Entry& e = cache.entry(texture);
        if (!refreshTarget(e, texture, depth)) {
            cache.erase(texture);
            return nullptr;
        }
        return &e;
    }

    // Brings a render target's pixels up to its recording, drawing only what changed.
    bool refreshTarget(Entry& e, const Texture* texture, int depth) {
        const std::uint64_t stamp = DrawListDiff::contentStamp(texture);
        if (e.image && e.version == stamp) return true;
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        const DrawList& now = *texture->getRecordedCommands();
        const Size points = texture->getContentSize();
        Target offscreen{nullptr, w, h, points.width > 0 ? double(w) / points.width : 1.0};

        const bool sameBase =
            e.owned.image && e.owned.width == w && e.owned.height == h && e.clear == texture->getClearColor();
        if (!sameBase) {
            e.forgetCopies();
            e.owned = PixmanPicture::make(w, h);
            if (!e.owned.image) return false;
        }
        offscreen.image = e.owned.image.get();
        if (!sameBase) e.shown.forget();
        if (depth < kMaxNesting && (e.shown.update(now) || !sameBase)) {
            redraw(now, e.shown, offscreen, depth + 1, texture->getClearColor(), !sameBase);
        } else if (!sameBase) {
            pixman_fill(e.owned.pixels.data(), w, 32, 0, 0, w, h, premultipliedPixel(texture->getClearColor()));
        }
        e.clear = texture->getClearColor();
        e.version = stamp;
        // Opaque when an opaque picture covers it and nothing after it lets anything through.
        const std::vector<DrawCommand>& commands = now.commands();
        bool opaque = !commands.empty() && coversFrame(commands.front(), offscreen);
        for (std::size_t i = 1; opaque && i < commands.size(); ++i) {
            const pixman_op_t op = compositeOperator(commands[i].blend);
            opaque = commands[i].kind == DrawCommand::Kind::ClipPush ||
                     commands[i].kind == DrawCommand::Kind::ClipPop || op == PIXMAN_OP_OVER || op == PIXMAN_OP_ADD;
        }
        if (!e.image || opaque != e.opaque) {
            e.views.clear();
            e.opaque = opaque;
            e.image.reset(pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
                                                   e.owned.pixels.data(), w * 4));
        }
        // Tinted and resampled copies were made of the old pixels.
        e.tinted.clear();
        e.placed.clear();
        e.keepViewsOf(e.image.get());
        return e.image != nullptr;
    }

    PixelBox clipBox(const Target& target) const {
        if (clips.empty()) return target.whole();
        const pixman_box32_t* e = pixman_region32_extents(clips.back().get());
        return PixelBox{e->x1, e->y1, e->x2, e->y2}.intersected(target.whole());
    }

    // The part of `box` inside the clip's extents, empty when no rectangle of the clip
    // meets it (a damage of rectangles far apart has wide extents).
    PixelBox clipped(const PixelBox& box, const Target& target) const {
        const PixelBox inside = box.intersected(clipBox(target));
        if (inside.empty() || clips.empty()) return inside;
        pixman_box32_t b{inside.x0, inside.y0, inside.x1, inside.y1};
        if (pixman_region32_contains_rectangle(clips.back().get(), &b) == PIXMAN_REGION_OUT) return {};
        return inside;
    }

    // The commands from `first` on (in the clips the ones before it leave open), inside
    // `within` when given.
    void drawCommands(const std::vector<DrawCommand>& commands, std::size_t first, const Target& target, int depth,
                      const pixman_region32_t* within) {
        std::vector<RegionPtr> saved;
        saved.swap(clips);
        if (within) {
            RegionPtr region = makeRegion();
            pixman_region32_copy(region.get(), within);
            clips.push_back(std::move(region));
        }
        const std::size_t keep = within ? 1 : 0;
        for (std::size_t i = 0; i < first && i < commands.size(); ++i) {
            if (commands[i].kind == DrawCommand::Kind::ClipPush) pushClip(commands[i].clip, target);
            if (commands[i].kind == DrawCommand::Kind::ClipPop) popClip(target, keep);
        }
        pixman_image_set_clip_region32(target.image, clips.empty() ? nullptr : clips.back().get());
        for (std::size_t i = first; i < commands.size(); ++i) {
            const DrawCommand& command = commands[i];
            switch (command.kind) {
                case DrawCommand::Kind::Quad: drawQuad(command, target, depth); break;
                case DrawCommand::Kind::Solid: drawSolid(command, target); break;
                case DrawCommand::Kind::ClipPush: pushClip(command.clip, target); break;
                case DrawCommand::Kind::ClipPop: popClip(target, keep); break;
            }
        }
        clips.swap(saved);
        // The caller's clips belong to its own target; this one is left unclipped.
        pixman_image_set_clip_region32(target.image, nullptr);
    }

    void pushClip(const Rect& rect, const Target& target) {
        const PixelBox b = clipPixels(rect.minX(), rect.minY(), rect.maxX(), rect.maxY(), target);
        RegionPtr region(new pixman_region32_t);
        pixman_region32_init_rect(region.get(), b.x0, b.y0, unsigned(std::max(0, b.width())),
                                  unsigned(std::max(0, b.height())));
        if (!clips.empty()) pixman_region32_intersect(region.get(), region.get(), clips.back().get());
        clips.push_back(std::move(region));
        pixman_image_set_clip_region32(target.image, clips.back().get());
    }

    // The bottom `keep` clips are the caller's, not the list's to pop.
    void popClip(const Target& target, std::size_t keep) {
        if (clips.size() <= keep) return;
        clips.pop_back();
        pixman_image_set_clip_region32(target.image, clips.empty() ? nullptr : clips.back().get());
    }

    // Composites `source` (placed by its transform, or by the offset of its texels from
    // the target's pixels) through the quad's area.
    void composite(pixman_op_t op, pixman_image_t* source, int srcX, int srcY, pixman_image_t* opacity,
                   const QuadCorners& k, const PixelBox& box, const Target& target, bool needsCoverage) {
        if (isBoundedOperator(op) && !needsCoverage) {
            pixman_image_composite32(op, source, opacity, target.image, srcX, srcY, 0, 0, box.x0, box.y0, box.width(),
                                     box.height());
            return;
        }
        ImagePtr coverage = coverageMask(k, box);
        if (!coverage) return;
        if (isBoundedOperator(op)) {
            if (opacity) {
                pixman_image_composite32(PIXMAN_OP_IN, opacity, nullptr, coverage.get(), 0, 0, 0, 0, 0, 0, box.width(),
                                         box.height());
            }
            pixman_image_composite32(op, source, coverage.get(), target.image, srcX, srcY, 0, 0, box.x0, box.y0,
                                     box.width(), box.height());
            return;
        }
        // result = op(source, destination) inside the quad, the destination as it was
        // outside: erased by the coverage, then op's result added through it. For SRC the
        // result is the source itself, read straight from the picture.
        const int w = box.width(), h = box.height();
        PixmanPicture placed, blended;
        if (opacity || op != PIXMAN_OP_SRC) {
            placed = PixmanPicture::make(w, h);
            if (!placed.image) return;
            pixman_image_composite32(PIXMAN_OP_SRC, source, opacity, placed.image.get(), srcX, srcY, 0, 0, 0, 0, w, h);
            source = placed.image.get();
            srcX = srcY = 0;
        }
        if (op != PIXMAN_OP_SRC) {
            blended = PixmanPicture::make(w, h);
            if (!blended.image) return;
            pixman_image_composite32(PIXMAN_OP_SRC, target.image, nullptr, blended.image.get(), box.x0, box.y0, 0, 0, 0,
                                     0, w, h);
            pixman_image_composite32(op, source, nullptr, blended.image.get(), 0, 0, 0, 0, 0, 0, w, h);
            source = blended.image.get();
        }
        pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, coverage.get(), nullptr, target.image, 0, 0, 0, 0, box.x0,
                                 box.y0, w, h);
        pixman_image_composite32(PIXMAN_OP_ADD, source, coverage.get(), target.image, srcX, srcY, 0, 0, box.x0, box.y0,
                                 w, h);
    }

    // The first command paints every pixel of the frame opaquely, so clearing first would
    // be wasted.
    static bool coversFrame(const DrawCommand& command, const Target& target) {
        if (command.color.a != 255) return false;
        const pixman_op_t op = compositeOperator(command.blend);
        if (op != PIXMAN_OP_OVER && op != PIXMAN_OP_SRC) return false;
        auto same = [&](const PixelBox& b) {
            return b.x0 == 0 && b.y0 == 0 && b.x1 == target.width && b.y1 == target.height;
        };
        if (command.kind == DrawCommand::Kind::Solid) {
            bool aligned = false;
            if (command.size.width == 0 || command.size.height == 0) return false;
            const PixelBox box = fillBox(command, target, nullptr, &aligned);
            return aligned && same(box);
        }
        if (command.kind != DrawCommand::Kind::Quad || !command.texture || !command.texture->isOpaque()) return false;
        Placement p;
        if (!place(command, target, p) || !p.shifted || !same(p.box)) return false;
        const int x = p.offsetX, y = p.offsetY;
        return x >= 0 && y >= 0 && x + target.width <= p.sw && y + target.height <= p.sh && p.sx >= 0 && p.sy >= 0 &&
               p.sx + p.sw <= command.texture->getPixelsWide() && p.sy + p.sh <= command.texture->getPixelsHigh();
    }

    void drawQuad(const DrawCommand& command, const Target& target, int depth) {
        const pixman_op_t op = compositeOperator(command.blend);
        if (!command.texture || (command.color.a == 0 && isBoundedOperator(op))) return;
        Placement p;
        if (!place(command, target, p)) return;
        const PixelBox box = clipped(p.box, target);
        if (box.empty()) return;

        Entry* entry = entryFor(command.texture, depth);
        if (!entry) return;
        pixman_image_t* picture = cache.tinted(*entry, command.color);
        if (!picture) return;

        // pixman has no fast bilinear path for an x8 source: a filtered opaque picture is
        // read as a8 (its alpha bytes are all 255), which takes one.
        pixman_format_code_t format = pixman_image_get_format(picture);
        if (!p.exact && format == PIXMAN_x8r8g8b8) format = PIXMAN_a8r8g8b8;
        pixman_image_t* source = cache.view(*entry, picture, p.sx, p.sy, p.sw, p.sh, format);
        if (!source) return;

        int srcX = box.x0, srcY = box.y0;
        if (p.shifted) {
            pixman_image_set_transform(source, nullptr);
            pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
            srcX += p.offsetX;
            srcY += p.offsetY;
        } else {
            // pixman maps target pixels back to texels.
            const Affine inverse = p.placed.inverse();
            pixman_f_transform_t f;
            f.m[0][0] = inverse.a;
            f.m[0][1] = inverse.c;
            f.m[0][2] = inverse.tx;
            f.m[1][0] = inverse.b;
            f.m[1][1] = inverse.d;
            f.m[1][2] = inverse.ty;
            f.m[2][0] = 0;
            f.m[2][1] = 0;
            f.m[2][2] = 1;
            pixman_transform_t transform;
            if (!pixman_transform_from_pixman_f_transform(&transform, &f)) return;
            pixman_image_set_transform(source, &transform);
            pixman_image_set_filter(source, p.exact ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
            // Drawn the same way as in the frame before: from a copy resampled once.
            if (isBoundedOperator(op)) {
                PictureCache::PlacedKey key;
                key.tint = std::uint32_t(command.color.r) << 16 | std::uint32_t(command.color.g) << 8 | command.color.b;
                key.sx = p.sx, key.sy = p.sy, key.sw = p.sw, key.sh = p.sh;
                key.format = format;
                const Affine& m = p.placed;
                const double map[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
                std::copy(map, map + 6, key.map);
                key.x0 = p.box.x0, key.y0 = p.box.y0, key.x1 = p.box.x1, key.y1 = p.box.y1;
                if (pixman_image_t* copy = cache.placed(*entry, key, source)) {
                    pixman_image_composite32(op, copy, cache.opacity(command.color.a), target.image, box.x0 - p.box.x0,
                                             box.y0 - p.box.y0, 0, 0, box.x0, box.y0, box.width(), box.height());
                    return;
                }
            }
        }
        // An exact placement at whole pixels covers its box fully: no coverage mask even for
        // the operators that would touch pixels outside the picture.
        const bool covered = p.exact && wholePixels(p.corners);
        if (!isBoundedOperator(op) && covered) {
            pixman_image_composite32(op, source, cache.opacity(command.color.a), target.image, srcX, srcY, 0, 0, box.x0,
                                     box.y0, box.width(), box.height());
            return;
        }
        composite(op, source, srcX, srcY, cache.opacity(command.color.a), p.corners, box, target, false);
    }

    void drawSolid(const DrawCommand& command, const Target& target) {
        if (command.size.width == 0 || command.size.height == 0) return;
        const pixman_op_t op = compositeOperator(command.blend);
        if (command.color.a == 0 && isBoundedOperator(op)) return;
        QuadCorners k;
        bool aligned = false;
        const PixelBox box = clipped(fillBox(command, target, &k, &aligned), target);
        if (box.empty()) return;
        pixman_image_t* fill = cache.solid(command.color);
        if (!fill) return;
        if (aligned) {
            // Whole-pixel edges: the box itself is the coverage.
            pixman_image_composite32(op, fill, nullptr, target.image, 0, 0, 0, 0, box.x0, box.y0, box.width(),
                                     box.height());
            return;
        }
        composite(op, fill, 0, 0, nullptr, k, box, target, true);
    }

    pixman_image_t* imageOf(Framebuffer& framebuffer) {
        if (!frameImage || frameBits != framebuffer.data() || frameWidth != framebuffer.width() ||
            frameHeight != framebuffer.height()) {
            frameImage.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, framebuffer.width(), framebuffer.height(),
                                                      framebuffer.data(), framebuffer.stride()));
            frameBits = framebuffer.data();
            frameWidth = framebuffer.width();
            frameHeight = framebuffer.height();
            shownValid = false;
        }
        return frameImage.get();
    }
};

SoftwareRenderer::SoftwareRenderer() : impl_(std::make_unique<Impl>()) { impl_->cache.setBudget(kDefaultCacheBudget); }
SoftwareRenderer::~SoftwareRenderer() = default;

bool SoftwareRenderer::render(const DrawList& list, Framebuffer& framebuffer) {
    changed_ = false;
    drawnPixels_ = 0;
    if (framebuffer.empty()) return false;
    Impl& d = *impl_;
    pixman_image_t* image = d.imageOf(framebuffer);
    if (!image) return false;
    const bool whole =
        fullRedraw_ || !d.shownValid || d.shownIdentity != framebuffer.identity() || !(d.shownClear == clearColor_);
    if (whole) d.shown.forget();
    if (!d.shown.update(list) && !whole) return false;
    // The cache counts drawn frames only: a still picture keeps what it draws from.
    d.cache.beginFrame();
    const Target target{image, framebuffer.width(), framebuffer.height(), 1.0};
    drawnPixels_ = d.redraw(list, d.shown, target, 0, clearColor_, whole);
    d.cache.endFrame();
    d.shownValid = true;
    d.shownIdentity = framebuffer.identity();
    d.shownClear = clearColor_;
    changed_ = drawnPixels_ > 0;
    return changed_;
}

std::size_t SoftwareRenderer::cachedBytes() const { return impl_->cache.bytes(); }

void SoftwareRenderer::setCacheBudget(std::size_t bytes) { impl_->cache.setBudget(bytes); }

}  // namespace engine
