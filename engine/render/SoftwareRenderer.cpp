#include "engine/render/SoftwareRenderer.h"

#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/PixelFormat.h"
#include "engine/common/Texture.h"
#include "engine/render/BlendMapping.h"

namespace engine {

namespace {

// Frames an unused cache entry survives.
constexpr unsigned kKeepFrames = 120;
// Render targets drawn inside render targets, at most this deep.
constexpr int kMaxNesting = 4;
// Solid colours kept as pixman images between frames, at most.
constexpr std::size_t kMaxSolids = 256;

struct ImageDeleter {
    void operator()(pixman_image_t* image) const {
        if (image) pixman_image_unref(image);
    }
};
using ImagePtr = std::unique_ptr<pixman_image_t, ImageDeleter>;

struct RegionDeleter {
    void operator()(pixman_region32_t* region) const {
        pixman_region32_fini(region);
        delete region;
    }
};
using RegionPtr = std::unique_ptr<pixman_region32_t, RegionDeleter>;

// Pixels owned by the renderer with the pixman image that points at them.
struct Picture {
    std::vector<std::uint32_t> pixels;
    ImagePtr image;
    int width = 0;
    int height = 0;
    unsigned lastUsed = 0;
    std::size_t bytes() const { return pixels.size() * sizeof(std::uint32_t); }
};

Picture makePicture(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(std::size_t(width) * std::size_t(height), 0);
    p.image.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, p.pixels.data(), width * 4));
    return p;
}

pixman_color_t premultipliedColor(Color4B c) {
    auto channel = [&](unsigned v) { return static_cast<std::uint16_t>((v * c.a + 127) / 255 * 257); };
    return pixman_color_t{channel(c.r), channel(c.g), channel(c.b), static_cast<std::uint16_t>(c.a * 257)};
}

std::uint32_t colorKey(Color4B c) {
    return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

// A 2D affine map in doubles: x' = a x + c y + tx, y' = b x + d y + ty.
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
};

Affine fromEngine(const AffineTransform& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }

// Where drawing lands: a pixman image, its pixel size and its pixels per point.
struct Target {
    pixman_image_t* image = nullptr;
    int width = 0;
    int height = 0;
    double scale = 1;
    // Window points (y up) to target pixels (rows top down).
    Affine fromWindow() const { return {scale, 0, 0, -scale, 0, double(height)}; }
};

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    Box intersected(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// The four corners of the node-space rectangle in target pixels.
struct Corners {
    double x[4], y[4];
};

Corners corners(const Affine& toTarget, Vec2 offset, Size size) {
    const double xs[4] = {offset.x, double(offset.x) + size.width, double(offset.x) + size.width, offset.x};
    const double ys[4] = {offset.y, offset.y, double(offset.y) + size.height, double(offset.y) + size.height};
    Corners out;
    for (int i = 0; i < 4; ++i) toTarget.apply(xs[i], ys[i], out.x[i], out.y[i]);
    return out;
}

bool wholePixels(const Corners& k) {
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(k.x[i] - std::round(k.x[i])) > 1e-6 || std::fabs(k.y[i] - std::round(k.y[i])) > 1e-6)
            return false;
    }
    return true;
}

Box bounds(const Corners& k, const Target& target, bool roundEdges) {
    double minX = k.x[0], maxX = k.x[0], minY = k.y[0], maxY = k.y[0];
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, k.x[i]);
        maxX = std::max(maxX, k.x[i]);
        minY = std::min(minY, k.y[i]);
        maxY = std::max(maxY, k.y[i]);
    }
    // Far outside the target: nothing to draw (and no overflow converting to int).
    if (maxX <= 0 || maxY <= 0 || minX >= target.width || minY >= target.height) return {};
    minX = std::max(minX, -1.0);
    minY = std::max(minY, -1.0);
    maxX = std::min(maxX, double(target.width) + 1);
    maxY = std::min(maxY, double(target.height) + 1);
    // Nudged inwards so a picture placed at whole pixels does not spill into the next one.
    constexpr double kSlack = 1e-4;
    Box box;
    if (roundEdges) {
        box = {int(std::lround(minX)), int(std::lround(minY)), int(std::lround(maxX)), int(std::lround(maxY))};
    } else {
        box = {int(std::floor(minX + kSlack)), int(std::floor(minY + kSlack)), int(std::ceil(maxX - kSlack)),
               int(std::ceil(maxY - kSlack))};
    }
    return box.intersected({0, 0, target.width, target.height});
}

pixman_fixed_t fixed(double v) { return pixman_double_to_fixed(v); }

// An a8 mask of the box holding the quad's coverage (antialiased edges).
ImagePtr coverageMask(const Corners& k, const Box& box) {
    ImagePtr mask(pixman_image_create_bits(PIXMAN_a8, box.width(), box.height(), nullptr, 0));
    if (!mask) return mask;
    auto point = [&](int i) { return pixman_point_fixed_t{fixed(k.x[i] - box.x0), fixed(k.y[i] - box.y0)}; };
    const pixman_triangle_t triangles[2] = {{point(0), point(1), point(2)}, {point(0), point(2), point(3)}};
    pixman_add_triangles(mask.get(), 0, 0, 2, triangles);
    return mask;
}

bool sameTint(Color4B c) { return c.r == 255 && c.g == 255 && c.b == 255; }
std::uint32_t tintKey(Color4B c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; }

// The texel that pixman's nearest sampling reads for the first pixel of a row or column,
// as an offset from that pixel: the same fixed-point steps it takes itself, so an
// untransformed composite lands on exactly the texels a transformed one would.
int nearestOffset(double inverseTranslation) {
    const pixman_fixed_t t = pixman_fixed_t(std::floor(inverseTranslation * 65536.0 + 0.5));
    return pixman_fixed_to_int(pixman_fixed_1 / 2 + t - pixman_fixed_e);
}

}  // namespace

struct SoftwareRenderer::Impl {
    // A sub-rectangle of a picture, read in a given format.
    using ViewKey = std::tuple<const pixman_image_t*, int, int, int, int, pixman_format_code_t>;

    struct Entry {
        std::uint64_t serial = 0;  // of the texture it was made for
        std::uint64_t version = 0;
        ImagePtr image;  // the texture's own pixels (render targets: `owned`)
        Picture owned;
        bool opaque = false;
        std::map<std::uint32_t, Picture> tinted;
        std::map<ViewKey, ImagePtr> views;
        unsigned lastUsed = 0;
        // Render targets: what the owned pixels show, to draw only what changed next time.
        Color4B clear;
        std::vector<DrawCommand> drawn;
        std::vector<std::uint64_t> drawnVersions;  // of each drawn command's texture
        std::size_t bytes() const {
            std::size_t n = owned.bytes();
            for (const auto& [key, picture] : tinted) n += picture.bytes();
            return n;
        }
        void forgetCopies() {
            tinted.clear();
            views.clear();
        }
    };

    std::unordered_map<const Texture*, Entry> cache;
    std::unordered_map<std::uint32_t, ImagePtr> solids;
    std::array<ImagePtr, 256> opacities;
    unsigned frame = 0;
    std::size_t budget = kDefaultCacheBudget;
    std::vector<RegionPtr> clips;
    ImagePtr frameImage;
    const std::uint32_t* frameBits = nullptr;
    int frameWidth = 0, frameHeight = 0;

    // The texture's pixels as a pixman image (its recording composited for render targets).
    Entry* entryFor(const Texture* texture, int depth) {
        Entry& e = cache[texture];
        if (e.serial != texture->getSerial()) {
            // A texture made where a freed one lived: nothing of the old one's entry holds,
            // least of all a render target's pixels drawn so far.
            e = Entry();
            e.serial = texture->getSerial();
        }
        e.lastUsed = frame;
        if (texture->isRenderTarget()) {
            if (!refreshTarget(e, texture, depth)) {
                cache.erase(texture);
                return nullptr;
            }
            return &e;
        }
        if (e.image && e.version == texture->getVersion()) return &e;
        e.forgetCopies();
        e.image.reset();
        e.version = texture->getVersion();
        const std::vector<std::uint32_t>& pixels = texture->getPixels();
        if (!pixels.empty()) {
            // The texture's own pixels, not a copy: the entry is only used while the
            // texture's version matches, so never after those pixels are gone.
            const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
            e.opaque = texture->isOpaque();
            e.image.reset(pixman_image_create_bits(e.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
                                                   const_cast<std::uint32_t*>(pixels.data()), w * 4));
        }
        if (!e.image) {
            cache.erase(texture);
            return nullptr;
        }
        return &e;
    }

    static bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
        const AffineTransform &m = a.toWorld, &n = b.toWorld;
        return a.kind == b.kind && a.texture == b.texture && a.source == b.source && a.size == b.size &&
               a.offset == b.offset && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx &&
               m.ty == n.ty && a.color == b.color && a.blend == b.blend && a.clip == b.clip;
    }

    // The pixels a command may change in the target.
    Box reach(const DrawCommand& c, const Target& target) const {
        if (c.kind == DrawCommand::Kind::Quad) {
            Placement p;
            return place(c, target, p) ? p.box : Box{};
        }
        if (c.kind == DrawCommand::Kind::Solid) {
            const Affine nodeToTarget = target.fromWindow() * fromEngine(c.toWorld);
            return bounds(corners(nodeToTarget, c.offset, c.size), target, nodeToTarget.axisAligned());
        }
        return Box{};  // clips draw nothing
    }

    // Brings a render target's pixels up to its recording, drawing as little as it can:
    // only the commands added since last time when the recording grew, or only the boxes
    // that changed when it starts with the same picture covering the target (the clinic's
    // window: the room again, then the screen somewhere else).
    bool refreshTarget(Entry& e, const Texture* texture, int depth) {
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        const std::vector<DrawCommand>& now = texture->getRecordedCommands()->commands();
        std::vector<std::uint64_t> versions(now.size(), 0);
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i].texture) versions[i] = now[i].texture->getVersion();
        if (e.image && e.version == texture->getVersion() && versions == e.drawnVersions) return true;
        const Size points = texture->getContentSize();
        Target offscreen{nullptr, w, h, points.width > 0 ? double(w) / points.width : 1.0};

        const bool sameBase =
            e.owned.image && e.owned.width == w && e.owned.height == h && e.clear == texture->getClearColor();
        auto unchanged = [&](std::size_t i) {
            return i < e.drawn.size() && i < now.size() && sameCommand(e.drawn[i], now[i]) &&
                   e.drawnVersions[i] == versions[i];
        };
        std::size_t kept = 0;
        while (sameBase && unchanged(kept)) ++kept;

        if (!sameBase) {
            e.forgetCopies();
            e.owned = makePicture(w, h);
            if (!e.owned.image) return false;
        }
        offscreen.image = e.owned.image.get();
        const bool nested = depth < kMaxNesting;
        if (sameBase && kept == e.drawn.size()) {
            // The recording grew: draw what was added.
            if (nested) drawCommands(now, kept, offscreen, depth + 1, nullptr);
        } else if (sameBase && kept >= 1 && coversFrame(now.front(), offscreen)) {
            // The same opaque picture first, over the whole target: outside the boxes of what
            // came after it, then and now, the pixels are that picture's already.
            pixman_region32_t damage;
            pixman_region32_init(&damage);
            auto add = [&](const DrawCommand& c) {
                const Box b = reach(c, offscreen);
                if (b.empty()) return;
                pixman_region32_union_rect(&damage, &damage, b.x0, b.y0, unsigned(b.width()), unsigned(b.height()));
            };
            for (std::size_t i = 1; i < e.drawn.size(); ++i) add(e.drawn[i]);
            for (std::size_t i = 1; i < now.size(); ++i) add(now[i]);
            if (nested && pixman_region32_not_empty(&damage)) drawCommands(now, 0, offscreen, depth + 1, &damage);
            pixman_region32_fini(&damage);
        } else {
            const std::uint32_t clear = premultipliedPixel(texture->getClearColor());
            pixman_fill(e.owned.pixels.data(), w, 32, 0, 0, w, h, clear);
            if (nested) drawCommands(now, 0, offscreen, depth + 1, nullptr);
        }
        e.clear = texture->getClearColor();
        e.drawn = now;
        e.drawnVersions = versions;
        e.version = texture->getVersion();
        // Opaque when an opaque picture covers it and nothing after it lets anything through.
        bool opaque = !now.empty() && coversFrame(now.front(), offscreen);
        for (std::size_t i = 1; opaque && i < now.size(); ++i) {
            const pixman_op_t op = compositeOperator(now[i].blend);
            opaque = now[i].kind == DrawCommand::Kind::ClipPush || now[i].kind == DrawCommand::Kind::ClipPop ||
                     op == PIXMAN_OP_OVER || op == PIXMAN_OP_ADD;
        }
        if (!e.image || opaque != e.opaque) {
            e.views.clear();
            e.opaque = opaque;
            e.image.reset(pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
                                                   e.owned.pixels.data(), w * 4));
        }
        // Tinted copies were made of the old pixels.
        e.tinted.clear();
        for (auto v = e.views.begin(); v != e.views.end();) {
            if (std::get<0>(v->first) != e.image.get()) v = e.views.erase(v);
            else ++v;
        }
        return e.image != nullptr;
    }

    pixman_image_t* tintedImage(Entry& e, Color4B color) {
        if (sameTint(color)) return e.image.get();
        auto it = e.tinted.find(tintKey(color));
        if (it == e.tinted.end()) {
            const int w = pixman_image_get_width(e.image.get()), h = pixman_image_get_height(e.image.get());
            // Always with an alpha channel: the copy may be filtered.
            Picture tinted = makePicture(w, h);
            if (!tinted.image) return nullptr;
            const pixman_color_t factor{std::uint16_t(color.r * 257), std::uint16_t(color.g * 257),
                                        std::uint16_t(color.b * 257), 0xffff};
            ImagePtr mask(pixman_image_create_solid_fill(&factor));
            pixman_image_set_component_alpha(mask.get(), 1);
            pixman_image_set_transform(e.image.get(), nullptr);
            pixman_image_set_filter(e.image.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
            pixman_image_composite32(PIXMAN_OP_SRC, e.image.get(), mask.get(), tinted.image.get(), 0, 0, 0, 0, 0, 0, w,
                                     h);
            it = e.tinted.emplace(tintKey(color), std::move(tinted)).first;
        }
        it->second.lastUsed = frame;
        return it->second.image.get();
    }

    // The picture's texels in the rectangle, read as `format` (a view on the same pixels,
    // so filtering never reaches the texels around it).
    pixman_image_t* view(Entry& e, pixman_image_t* picture, int sx, int sy, int sw, int sh, pixman_format_code_t format) {
        const int width = pixman_image_get_width(picture), height = pixman_image_get_height(picture);
        if (sx == 0 && sy == 0 && sw == width && sh == height && format == pixman_image_get_format(picture))
            return picture;
        if (sx < 0 || sy < 0 || sx + sw > width || sy + sh > height) return nullptr;
        ImagePtr& slot = e.views[ViewKey{picture, sx, sy, sw, sh, format}];
        if (!slot) {
            auto* bits = pixman_image_get_data(picture) + std::size_t(sy) * std::size_t(width) + std::size_t(sx);
            slot.reset(pixman_image_create_bits(format, sw, sh, bits, width * 4));
        }
        return slot.get();
    }

    pixman_image_t* solid(Color4B color) {
        ImagePtr& slot = solids[colorKey(color)];
        if (!slot) {
            const pixman_color_t c = premultipliedColor(color);
            slot.reset(pixman_image_create_solid_fill(&c));
        }
        return slot.get();
    }

    pixman_image_t* opacity(std::uint8_t alpha) {
        if (alpha == 255) return nullptr;
        ImagePtr& slot = opacities[alpha];
        if (!slot) {
            const pixman_color_t c{0, 0, 0, std::uint16_t(alpha * 257)};
            slot.reset(pixman_image_create_solid_fill(&c));
        }
        return slot.get();
    }

    Box clipBox(const Target& target) const {
        if (clips.empty()) return {0, 0, target.width, target.height};
        const pixman_box32_t* e = pixman_region32_extents(clips.back().get());
        return Box{e->x1, e->y1, e->x2, e->y2}.intersected({0, 0, target.width, target.height});
    }

    void drawList(const DrawList& list, const Target& target, int depth) {
        drawCommands(list.commands(), 0, target, depth, nullptr);
    }

    // The commands from `first` on, inside `within` when given.
    void drawCommands(const std::vector<DrawCommand>& commands, std::size_t first, const Target& target, int depth,
                      const pixman_region32_t* within) {
        std::vector<RegionPtr> saved;
        saved.swap(clips);
        if (within) {
            RegionPtr region(new pixman_region32_t);
            pixman_region32_init(region.get());
            pixman_region32_copy(region.get(), within);
            clips.push_back(std::move(region));
        }
        pixman_image_set_clip_region32(target.image, clips.empty() ? nullptr : clips.back().get());
        for (std::size_t i = first; i < commands.size(); ++i) {
            const DrawCommand& command = commands[i];
            switch (command.kind) {
                case DrawCommand::Kind::Quad: drawQuad(command, target, depth); break;
                case DrawCommand::Kind::Solid: drawSolid(command, target); break;
                case DrawCommand::Kind::ClipPush: pushClip(command.clip, target); break;
                case DrawCommand::Kind::ClipPop: popClip(target, within ? 1 : 0); break;
            }
        }
        clips.swap(saved);
        // The caller's clips belong to its own target; this one is left unclipped.
        pixman_image_set_clip_region32(target.image, nullptr);
    }

    void pushClip(const Rect& rect, const Target& target) {
        const double s = target.scale;
        const int x0 = int(std::lround(rect.minX() * s)), x1 = int(std::lround(rect.maxX() * s));
        const int y0 = int(std::lround(target.height - rect.maxY() * s));
        const int y1 = int(std::lround(target.height - rect.minY() * s));
        RegionPtr region(new pixman_region32_t);
        pixman_region32_init_rect(region.get(), x0, y0, unsigned(std::max(0, x1 - x0)), unsigned(std::max(0, y1 - y0)));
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
                   const Corners& k, const Box& box, const Target& target, bool needsCoverage) {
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
        Picture placed, blended;
        if (opacity || op != PIXMAN_OP_SRC) {
            placed = makePicture(w, h);
            if (!placed.image) return;
            pixman_image_composite32(PIXMAN_OP_SRC, source, opacity, placed.image.get(), srcX, srcY, 0, 0, 0, 0, w, h);
            source = placed.image.get();
            srcX = srcY = 0;
        }
        if (op != PIXMAN_OP_SRC) {
            blended = makePicture(w, h);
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

    // Where a quad lands, worked out before any picture is looked at.
    struct Placement {
        Corners corners;
        Box box;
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
        const Affine texelToNode{command.size.width / src.size.width,
                                 0,
                                 0,
                                 -command.size.height / src.size.height,
                                 command.offset.x - src.origin.x * command.size.width / src.size.width,
                                 command.offset.y +
                                     (src.origin.y + src.size.height) * command.size.height / src.size.height};
        const Affine nodeToTarget = target.fromWindow() * fromEngine(command.toWorld);
        const Affine texelToTarget = nodeToTarget * texelToNode;
        if (std::fabs(texelToTarget.determinant()) < 1e-12) return false;
        p.corners = corners(nodeToTarget, command.offset, command.size);
        p.box = bounds(p.corners, target, false);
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

    // The first command paints every pixel of the frame opaquely, so clearing first would
    // be wasted.
    bool coversFrame(const DrawCommand& command, const Target& target) {
        if (command.color.a != 255) return false;
        const pixman_op_t op = compositeOperator(command.blend);
        if (op != PIXMAN_OP_OVER && op != PIXMAN_OP_SRC) return false;
        const Box frame{0, 0, target.width, target.height};
        auto same = [&](const Box& b) { return b.x0 == 0 && b.y0 == 0 && b.x1 == frame.x1 && b.y1 == frame.y1; };
        if (command.kind == DrawCommand::Kind::Solid) {
            const Affine nodeToTarget = target.fromWindow() * fromEngine(command.toWorld);
            if (!nodeToTarget.axisAligned() || command.size.width == 0 || command.size.height == 0) return false;
            return same(bounds(corners(nodeToTarget, command.offset, command.size), target, true));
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
        const Box box = p.box.intersected(clipBox(target));
        if (box.empty()) return;

        Entry* entry = entryFor(command.texture, depth);
        if (!entry) return;
        pixman_image_t* picture = tintedImage(*entry, command.color);
        if (!picture) return;

        // pixman has no fast bilinear path for an x8 source: a filtered opaque picture is
        // read as a8 (its alpha bytes are all 255), which takes one.
        pixman_format_code_t format = pixman_image_get_format(picture);
        if (!p.exact && format == PIXMAN_x8r8g8b8) format = PIXMAN_a8r8g8b8;
        pixman_image_t* source = view(*entry, picture, p.sx, p.sy, p.sw, p.sh, format);
        if (!source) return;

        int srcX = box.x0, srcY = box.y0;
        if (p.shifted) {
            pixman_image_set_transform(source, nullptr);
            pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
            srcX += p.offsetX;
            srcY += p.offsetY;
        } else {
            // pixman maps target pixels back to texels.
            const Affine& m = p.placed;
            const double det = m.determinant();
            pixman_f_transform_t inverse;
            inverse.m[0][0] = m.d / det;
            inverse.m[0][1] = -m.c / det;
            inverse.m[0][2] = (m.c * m.ty - m.d * m.tx) / det;
            inverse.m[1][0] = -m.b / det;
            inverse.m[1][1] = m.a / det;
            inverse.m[1][2] = (m.b * m.tx - m.a * m.ty) / det;
            inverse.m[2][0] = 0;
            inverse.m[2][1] = 0;
            inverse.m[2][2] = 1;
            pixman_transform_t transform;
            if (!pixman_transform_from_pixman_f_transform(&transform, &inverse)) return;
            pixman_image_set_transform(source, &transform);
            pixman_image_set_filter(source, p.exact ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
        }
        // An exact placement at whole pixels covers its box fully: no coverage mask even for
        // the operators that would touch pixels outside the picture.
        const bool covered = p.exact && wholePixels(p.corners);
        if (!isBoundedOperator(op) && covered) {
            pixman_image_composite32(op, source, opacity(command.color.a), target.image, srcX, srcY, 0, 0, box.x0,
                                     box.y0, box.width(), box.height());
            return;
        }
        composite(op, source, srcX, srcY, opacity(command.color.a), p.corners, box, target, false);
    }

    void drawSolid(const DrawCommand& command, const Target& target) {
        if (command.size.width == 0 || command.size.height == 0) return;
        const pixman_op_t op = compositeOperator(command.blend);
        if (command.color.a == 0 && isBoundedOperator(op)) return;
        const Affine nodeToTarget = target.fromWindow() * fromEngine(command.toWorld);
        const Corners k = corners(nodeToTarget, command.offset, command.size);
        const bool aligned = nodeToTarget.axisAligned();
        const Box full = bounds(k, target, aligned);
        const Box box = full.intersected(clipBox(target));
        if (box.empty()) return;
        pixman_image_t* fill = solid(command.color);
        if (!fill) return;
        if (aligned) {
            // Whole-pixel edges: the box itself is the coverage.
            pixman_image_composite32(op, fill, nullptr, target.image, 0, 0, 0, 0, box.x0, box.y0, box.width(),
                                     box.height());
            return;
        }
        composite(op, fill, 0, 0, nullptr, k, box, target, true);
    }

    void evictUnused() {
        std::size_t total = 0;
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame - it->second.lastUsed > kKeepFrames) {
                it = cache.erase(it);
            } else {
                total += it->second.bytes();
                ++it;
            }
        }
        if (total > budget) shrinkTo(total);
        if (solids.size() > kMaxSolids) solids.clear();
    }

    // Over the budget: what was drawn least recently goes first (whole entries, or tinted
    // copies of entries still in use), never anything this frame drew.
    void shrinkTo(std::size_t total) {
        struct Candidate {
            unsigned lastUsed;
            const Texture* texture;
            bool whole;
            std::uint32_t tint;
        };
        std::vector<Candidate> candidates;
        for (const auto& [texture, e] : cache) {
            if (e.lastUsed != frame) {
                if (e.bytes() > 0) candidates.push_back({e.lastUsed, texture, true, 0});
                continue;
            }
            for (const auto& [tint, picture] : e.tinted)
                if (picture.lastUsed != frame) candidates.push_back({picture.lastUsed, texture, false, tint});
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
        for (const Candidate& c : candidates) {
            if (total <= budget) break;
            auto it = cache.find(c.texture);
            if (c.whole) {
                total -= it->second.bytes();
                cache.erase(it);
                continue;
            }
            Entry& e = it->second;
            auto tinted = e.tinted.find(c.tint);
            total -= tinted->second.bytes();
            // Views may point into the copy.
            for (auto v = e.views.begin(); v != e.views.end();) {
                if (std::get<0>(v->first) == tinted->second.image.get()) v = e.views.erase(v);
                else ++v;
            }
            e.tinted.erase(tinted);
        }
    }

    pixman_image_t* imageOf(Framebuffer& framebuffer) {
        if (!frameImage || frameBits != framebuffer.data() || frameWidth != framebuffer.width() ||
            frameHeight != framebuffer.height()) {
            frameImage.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, framebuffer.width(), framebuffer.height(),
                                                      framebuffer.data(), framebuffer.stride()));
            frameBits = framebuffer.data();
            frameWidth = framebuffer.width();
            frameHeight = framebuffer.height();
        }
        return frameImage.get();
    }
};

SoftwareRenderer::SoftwareRenderer() : impl_(std::make_unique<Impl>()) {}
SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::render(const DrawList& list, Framebuffer& framebuffer) {
    if (framebuffer.empty()) return;
    pixman_image_t* image = impl_->imageOf(framebuffer);
    if (!image) return;
    ++impl_->frame;
    Target target{image, framebuffer.width(), framebuffer.height(), 1.0};
    if (list.commands().empty() || !impl_->coversFrame(list.commands().front(), target)) {
        pixman_fill(framebuffer.data(), framebuffer.stride() / 4, 32, 0, 0, framebuffer.width(), framebuffer.height(),
                    premultipliedPixel(clearColor_));
    }
    impl_->drawList(list, target, 0);
    impl_->evictUnused();
}

std::size_t SoftwareRenderer::cachedPictureCount() const {
    std::size_t count = 0;
    for (const auto& [texture, entry] : impl_->cache) count += 1 + entry.tinted.size();
    return count;
}

std::size_t SoftwareRenderer::cachedBytes() const {
    std::size_t total = 0;
    for (const auto& [texture, entry] : impl_->cache) total += entry.bytes();
    return total;
}

void SoftwareRenderer::setCacheBudget(std::size_t bytes) { impl_->budget = bytes; }

}  // namespace engine
