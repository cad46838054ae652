#include "engine/render/SoftwareRenderer.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "engine/common/Texture.h"
#include "engine/render/BlendMapping.h"

namespace engine {

namespace {

// Frames an unused cache entry survives.
constexpr unsigned kKeepFrames = 120;
// Render targets drawn inside render targets, at most this deep.
constexpr int kMaxNesting = 4;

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

// Premultiplied pixels owned alongside the pixman image that points at them.
struct Picture {
    std::vector<std::uint32_t> pixels;
    ImagePtr image;
    int width = 0;
    int height = 0;
};

Picture makePicture(int width, int height, pixman_format_code_t format = PIXMAN_a8b8g8r8) {
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(std::size_t(width) * std::size_t(height), 0);
    p.image.reset(pixman_image_create_bits(format, width, height, p.pixels.data(), width * 4));
    return p;
}

// A picture without any transparent texel is marked opaque (unless it is drawn into),
// which lets pixman turn OVER into a plain copy.
Picture premultiplied(const Image& image, bool drawnInto) {
    std::vector<std::uint32_t> pixels(std::size_t(image.width) * std::size_t(image.height));
    auto* out = reinterpret_cast<unsigned char*>(pixels.data());
    const unsigned char* in = image.pixels.data();
    const std::size_t bytes = image.pixels.size();
    bool opaque = !drawnInto;
    for (std::size_t i = 0; i < bytes; i += 4) {
        const unsigned a = in[i + 3];
        if (a == 255) {
            std::memcpy(out + i, in + i, 4);
            continue;
        }
        opaque = false;
        for (int c = 0; c < 3; ++c) out[i + c] = static_cast<unsigned char>((in[i + c] * a + 127) / 255);
        out[i + 3] = static_cast<unsigned char>(a);
    }
    Picture p;
    p.width = image.width;
    p.height = image.height;
    p.pixels = std::move(pixels);
    p.image.reset(pixman_image_create_bits(opaque ? PIXMAN_x8b8g8r8 : PIXMAN_a8b8g8r8, p.width, p.height,
                                           p.pixels.data(), p.width * 4));
    return p;
}

pixman_color_t premultipliedColor(Color4B c) {
    auto channel = [&](unsigned v) { return static_cast<std::uint16_t>((v * c.a + 127) / 255 * 257); };
    return pixman_color_t{channel(c.r), channel(c.g), channel(c.b), static_cast<std::uint16_t>(c.a * 257)};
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

// Where drawing lands: a pixman image, its pixel height and its pixels per point.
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

Box bounds(const Corners& k, const Target& target, bool roundEdges) {
    double minX = k.x[0], maxX = k.x[0], minY = k.y[0], maxY = k.y[0];
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, k.x[i]);
        maxX = std::max(maxX, k.x[i]);
        minY = std::min(minY, k.y[i]);
        maxY = std::max(maxY, k.y[i]);
    }
    // Nudged inwards so a picture placed at whole pixels does not spill into the next one.
    constexpr double kSlack = 1e-4;
    Box box;
    if (roundEdges) {
        box = {int(std::lround(minX)), int(std::lround(minY)), int(std::lround(maxX)), int(std::lround(maxY))};
    } else {
        box = {int(std::floor(minX + kSlack)), int(std::floor(minY + kSlack)), int(std::ceil(maxX - kSlack)),
               int(std::ceil(maxY - kSlack))};
    }
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, target.width);
    box.y1 = std::min(box.y1, target.height);
    return box;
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

}  // namespace

struct SoftwareRenderer::Impl {
    struct Entry {
        std::uint64_t version = 0;
        std::uint64_t contentsKey = 0;  // render targets: the versions of what they record
        Picture picture;
        std::map<std::uint32_t, Picture> tinted;
        unsigned lastUsed = 0;
    };

    std::map<const Texture*, Entry> cache;
    unsigned frame = 0;
    std::vector<RegionPtr> clips;

    // Premultiplied pixels of the texture (its recording composited for render targets).
    Entry* entryFor(const Texture* texture, int depth) {
        Entry& e = cache[texture];
        const DrawList* recorded = texture->getRecordedCommands();
        std::uint64_t contents = 0;
        if (recorded) {
            for (const DrawCommand& c : recorded->commands())
                if (c.texture) contents = contents * 1000003u + c.texture->getVersion();
        }
        if (!e.picture.image || e.version != texture->getVersion() || e.contentsKey != contents) {
            e.picture = premultiplied(texture->getImage(), recorded != nullptr);
            e.tinted.clear();
            e.version = texture->getVersion();
            e.contentsKey = contents;
            if (!e.picture.image) {
                cache.erase(texture);
                return nullptr;
            }
            if (recorded && depth < kMaxNesting) {
                // Draw the recording in the texture's own space: points at the content scale.
                const Size points = texture->getContentSize();
                Target offscreen{e.picture.image.get(), e.picture.width, e.picture.height,
                                 points.width > 0 ? double(e.picture.width) / points.width : 1.0};
                drawList(*recorded, offscreen, depth + 1);
            }
        }
        e.lastUsed = frame;
        return &e;
    }

    pixman_image_t* tintedImage(Entry& e, Color4B color) {
        if (sameTint(color)) return e.picture.image.get();
        auto it = e.tinted.find(tintKey(color));
        if (it == e.tinted.end()) {
            // Always with an alpha channel: the copy may be read back as a8 below.
            Picture tinted = makePicture(e.picture.width, e.picture.height);
            if (!tinted.image) return nullptr;
            const pixman_color_t factor{std::uint16_t(color.r * 257), std::uint16_t(color.g * 257),
                                        std::uint16_t(color.b * 257), 0xffff};
            ImagePtr mask(pixman_image_create_solid_fill(&factor));
            pixman_image_set_component_alpha(mask.get(), 1);
            pixman_image_composite32(PIXMAN_OP_SRC, e.picture.image.get(), mask.get(), tinted.image.get(), 0, 0, 0, 0,
                                     0, 0, tinted.width, tinted.height);
            it = e.tinted.emplace(tintKey(color), std::move(tinted)).first;
        }
        return it->second.image.get();
    }

    void drawList(const DrawList& list, const Target& target, int depth) {
        std::vector<RegionPtr> saved;
        saved.swap(clips);
        pixman_image_set_clip_region32(target.image, nullptr);
        for (const DrawCommand& command : list.commands()) {
            switch (command.kind) {
                case DrawCommand::Kind::Quad: drawQuad(command, target, depth); break;
                case DrawCommand::Kind::Solid: drawSolid(command, target); break;
                case DrawCommand::Kind::ClipPush: pushClip(command.clip, target); break;
                case DrawCommand::Kind::ClipPop: popClip(target); break;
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

    void popClip(const Target& target) {
        if (clips.empty()) return;
        clips.pop_back();
        pixman_image_set_clip_region32(target.image, clips.empty() ? nullptr : clips.back().get());
    }

    // Composites `source` (already placed by its transform) through the quad's area.
    void composite(pixman_op_t op, pixman_image_t* source, pixman_image_t* opacity, const Corners& k, const Box& box,
                   const Target& target, bool needsCoverage) {
        if (isBoundedOperator(op) && !needsCoverage) {
            pixman_image_composite32(op, source, opacity, target.image, box.x0, box.y0, box.x0, box.y0, box.x0, box.y0,
                                     box.width(), box.height());
            return;
        }
        ImagePtr coverage = coverageMask(k, box);
        if (!coverage) return;
        if (isBoundedOperator(op)) {
            if (opacity) {
                pixman_image_composite32(PIXMAN_OP_IN, opacity, nullptr, coverage.get(), 0, 0, 0, 0, 0, 0, box.width(),
                                         box.height());
            }
            pixman_image_composite32(op, source, coverage.get(), target.image, box.x0, box.y0, 0, 0, box.x0, box.y0,
                                     box.width(), box.height());
            return;
        }
        // result = op(source, destination) inside the quad, the destination as it was outside.
        Picture blended = makePicture(box.width(), box.height());
        if (!blended.image) return;
        pixman_image_composite32(PIXMAN_OP_SRC, target.image, nullptr, blended.image.get(), box.x0, box.y0, 0, 0, 0, 0,
                                 box.width(), box.height());
        Picture placed = makePicture(box.width(), box.height());
        if (!placed.image) return;
        pixman_image_composite32(PIXMAN_OP_SRC, source, opacity, placed.image.get(), box.x0, box.y0, 0, 0, 0, 0,
                                 box.width(), box.height());
        pixman_image_composite32(op, placed.image.get(), nullptr, blended.image.get(), 0, 0, 0, 0, 0, 0, box.width(),
                                 box.height());
        pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, coverage.get(), nullptr, target.image, 0, 0, 0, 0, box.x0,
                                 box.y0, box.width(), box.height());
        pixman_image_composite32(PIXMAN_OP_ADD, blended.image.get(), coverage.get(), target.image, 0, 0, 0, 0, box.x0,
                                 box.y0, box.width(), box.height());
    }

    void drawQuad(const DrawCommand& command, const Target& target, int depth) {
        if (!command.texture || (command.color.a == 0 && isBoundedOperator(compositeOperator(command.blend)))) return;
        const Rect& src = command.source;
        if (src.size.width <= 0 || src.size.height <= 0 || command.size.width == 0 || command.size.height == 0) return;
        Entry* entry = entryFor(command.texture, depth);
        if (!entry) return;
        pixman_image_t* picture = tintedImage(*entry, command.color);
        if (!picture) return;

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
        if (std::fabs(texelToTarget.determinant()) < 1e-12) return;

        const Corners k = corners(nodeToTarget, command.offset, command.size);
        const Box box = bounds(k, target, false);
        if (box.empty()) return;

        const int sx = int(src.origin.x), sy = int(src.origin.y);
        const int sw = int(std::ceil(src.size.width)), sh = int(std::ceil(src.size.height));
        const Affine placed = texelToTarget * Affine{1, 0, 0, 1, double(sx) - src.origin.x, double(sy) - src.origin.y};
        const bool exact = placed.axisAligned() && std::fabs(std::fabs(placed.a) - 1) < 1e-9 &&
                           std::fabs(std::fabs(placed.d) - 1) < 1e-9;

        // pixman has no fast bilinear path for an x8 source: a filtered opaque picture is
        // read as a8 (its alpha bytes are all 255), which takes one.
        pixman_format_code_t format = pixman_image_get_format(picture);
        if (!exact && format == PIXMAN_x8b8g8r8) format = PIXMAN_a8b8g8r8;

        // A source rectangle smaller than the texture is a view on its pixels, so
        // filtering never reaches the neighbouring texels.
        ImagePtr view;
        pixman_image_t* source = picture;
        const bool whole = sx == 0 && sy == 0 && sw == entry->picture.width && sh == entry->picture.height;
        if (!whole || format != pixman_image_get_format(picture)) {
            if (sx < 0 || sy < 0 || sx + sw > entry->picture.width || sy + sh > entry->picture.height) return;
            auto* bits = pixman_image_get_data(picture) + std::size_t(sy) * std::size_t(entry->picture.width) + sx;
            view.reset(pixman_image_create_bits(format, sw, sh, bits, entry->picture.width * 4));
            if (!view) return;
            source = view.get();
        }

        // pixman maps target pixels back to texels.
        const double det = placed.determinant();
        pixman_f_transform_t inverse;
        inverse.m[0][0] = placed.d / det;
        inverse.m[0][1] = -placed.c / det;
        inverse.m[0][2] = (placed.c * placed.ty - placed.d * placed.tx) / det;
        inverse.m[1][0] = -placed.b / det;
        inverse.m[1][1] = placed.a / det;
        inverse.m[1][2] = (placed.b * placed.tx - placed.a * placed.ty) / det;
        inverse.m[2][0] = 0;
        inverse.m[2][1] = 0;
        inverse.m[2][2] = 1;
        pixman_transform_t transform;
        if (!pixman_transform_from_pixman_f_transform(&transform, &inverse)) return;
        pixman_image_set_transform(source, &transform);
        pixman_image_set_filter(source, exact ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);

        ImagePtr opacity;
        if (command.color.a < 255) {
            const pixman_color_t alpha{0, 0, 0, std::uint16_t(command.color.a * 257)};
            opacity.reset(pixman_image_create_solid_fill(&alpha));
        }
        composite(compositeOperator(command.blend), source, opacity.get(), k, box, target, false);
        pixman_image_set_transform(source, nullptr);
    }

    void drawSolid(const DrawCommand& command, const Target& target) {
        if (command.size.width == 0 || command.size.height == 0) return;
        const pixman_op_t op = compositeOperator(command.blend);
        if (command.color.a == 0 && isBoundedOperator(op)) return;
        const Affine nodeToTarget = target.fromWindow() * fromEngine(command.toWorld);
        const Corners k = corners(nodeToTarget, command.offset, command.size);
        const bool aligned = nodeToTarget.axisAligned();
        const Box box = bounds(k, target, aligned);
        if (box.empty()) return;
        const pixman_color_t color = premultipliedColor(command.color);
        ImagePtr fill(pixman_image_create_solid_fill(&color));
        if (!fill) return;
        if (aligned && isBoundedOperator(op)) {
            composite(op, fill.get(), nullptr, k, box, target, false);
            return;
        }
        if (aligned) {
            // Whole-pixel edges: the coverage is the box itself.
            Corners edges;
            const double xs[4] = {double(box.x0), double(box.x1), double(box.x1), double(box.x0)};
            const double ys[4] = {double(box.y0), double(box.y0), double(box.y1), double(box.y1)};
            std::copy(xs, xs + 4, edges.x);
            std::copy(ys, ys + 4, edges.y);
            composite(op, fill.get(), nullptr, edges, box, target, true);
            return;
        }
        composite(op, fill.get(), nullptr, k, box, target, true);
    }

    void evictUnused() {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame - it->second.lastUsed > kKeepFrames) it = cache.erase(it);
            else ++it;
        }
    }
};

SoftwareRenderer::SoftwareRenderer() : impl_(std::make_unique<Impl>()) {}
SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::render(const DrawList& list, Framebuffer& framebuffer) {
    if (framebuffer.empty()) return;
    framebuffer.clear(Color4B(0, 0, 0, 255));
    ImagePtr image(pixman_image_create_bits(PIXMAN_a8b8g8r8, framebuffer.width(), framebuffer.height(),
                                            framebuffer.data(), framebuffer.stride()));
    if (!image) return;
    ++impl_->frame;
    Target target{image.get(), framebuffer.width(), framebuffer.height(), 1.0};
    impl_->drawList(list, target, 0);
    impl_->evictUnused();
}

}  // namespace engine
