/*
 * Turns a draw list into a flat list of pixman calls once, in the constructor, and replays it for
 * each frame. Preparation walks the plan's steps in order, fetches or makes the picture each one
 * reads, and records calls that hold plain pointers to images kept until the destructor. Clip
 * changes are entries in the same list, and some calls read what the call before them wrote, so
 * the order of the list must be kept. A render target is drawn during preparation by a nested
 * floor.
 */
#include "bench/PixmanFloor.h"

#include <algorithm>
#include <cmath>

#include "engine/base/PixelFormat.h"
#include "engine/common/Texture.h"

using namespace engine;

namespace {

// Rounds to 8 bits first, then widens to pixman's 16 by 257, so that 255 becomes 65535. For 200 at
// alpha 128: (25600 + 127) / 255 = 100, then 100 * 257 = 25700.
pixman_color_t premultipliedColor(Color4B c) {
    auto channel = [&](unsigned v) { return static_cast<std::uint16_t>((v * c.a + 127) / 255 * 257); };
    return pixman_color_t{channel(c.r), channel(c.g), channel(c.b), static_cast<std::uint16_t>(c.a * 257)};
}

}  // namespace

PixmanFloor::PixmanFloor(const DrawList& list, int width, int height, Color4B clear, double scale, bool picturesAtScale)
    : frame_(width, height), clear_(clear), picturesAtScale_(picturesAtScale) {
    // Wraps the pixels of frame_ without copying, so what is composited into target_ is what
    // frame() returns.
    target_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, frame_.data(), frame_.stride());
    const FloorPlan plan(list, width, height, scale);
    prepare(plan);
}

// The images go here, before the members are destroyed, so none outlives the pixels in buffers_ or
// frame_ that it points to.
PixmanFloor::~PixmanFloor() {
    for (pixman_image_t* image : owned_) pixman_image_unref(image);
    for (pixman_region32_t& region : clips_) pixman_region32_fini(&region);
    pixman_image_unref(target_);
}

pixman_image_t* PixmanFloor::own(pixman_image_t* image) {
    owned_.push_back(image);
    return image;
}

// Each block is an allocation of its own, so the pointer stays good while buffers_ grows. The
// words start at zero, which is transparent.
std::uint32_t* PixmanFloor::buffer(std::size_t words) {
    buffers_.push_back(std::make_unique<std::vector<std::uint32_t>>(words, 0));
    return buffers_.back()->data();
}

pixman_image_t* PixmanFloor::pictureOf(const FloorPlan& plan, const FloorStep& step) {
    const Texture* texture = step.texture;
    const Color4B c = step.color;
    // Alpha is left out of the key: steps that differ only in opacity share one picture, and
    // prepare() applies the opacity as a mask.
    const std::uint32_t tint = (c.r == 255 && c.g == 255 && c.b == 255) ? 0xffffffu : (c.r << 16 | c.g << 8 | c.b);
    pixman_image_t*& slot = pictures_[{texture, tint}];
    if (slot) return slot;
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    pixman_image_t* base = nullptr;
    if (texture->isRenderTarget()) {
        // Drawn once, here, by a floor of its own over its recording.
        for (const FloorPlan::Target& t : plan.renderTargets()) {
            if (t.texture != texture) continue;
            const Size points = texture->getContentSize();
            // Scale is pixels per point: a target 512 pixels wide and 256 points wide gives 2. A
            // width of zero points falls back to 1.
            PixmanFloor inner(*texture->getRecordedCommands(), w, h, texture->getClearColor(),
                              points.width > 0 ? w / double(points.width) : 1.0);
            inner.composite();
            std::uint32_t* bits = buffer(std::size_t(w) * h);
            // The inner floor's frame dies with it at the end of this pass, so its pixels must be
            // copied out.
            std::copy(inner.frame().data(), inner.frame().data() + std::size_t(w) * h, bits);
            // Read as opaque when it is, so drawing it exactly is a copy.
            const bool opaque =
                std::all_of(bits, bits + std::size_t(w) * h, [](std::uint32_t p) { return p >> 24 == 255; });
            base = own(pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h, bits, w * 4));
        }
    } else {
        // The cast only meets pixman's signature: images over these pixels serve as sources, never
        // as destinations.
        auto* bits = const_cast<std::uint32_t*>(texture->getPixels().data());
        const pixman_format_code_t format = texture->isOpaque() ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
        base = own(pixman_image_create_bits(format, w, h, bits, w * 4));
    }
    if (base && tint != 0xffffffu) {
        std::uint32_t* bits = buffer(std::size_t(w) * h);
        pixman_image_t* tinted = own(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits, w * 4));
        const pixman_color_t factor{std::uint16_t(c.r * 257), std::uint16_t(c.g * 257), std::uint16_t(c.b * 257), 0xffff};
        pixman_image_t* mask = pixman_image_create_solid_fill(&factor);
        // Makes each channel of the mask multiply the same channel of the picture. Without it only
        // the mask's alpha, here full, would count and the tint would be lost.
        pixman_image_set_component_alpha(mask, 1);
        pixman_image_composite32(PIXMAN_OP_SRC, base, mask, tinted, 0, 0, 0, 0, 0, 0, w, h);
        pixman_image_unref(mask);
        base = tinted;
    }
    slot = base;
    return slot;
}

void PixmanFloor::prepare(const FloorPlan& plan) {
    clearFirst_ = !plan.coversFrame();
    clips_.resize(plan.clips().size());
    for (std::size_t i = 0; i < plan.clips().size(); ++i) {
        const FloorBox& b = plan.clips()[i];
        pixman_region32_init_rect(&clips_[i], b.x0, b.y0, unsigned(b.width()), unsigned(b.height()));
    }
    std::map<std::uint8_t, pixman_image_t*> opacities;
    auto opacity = [&](std::uint8_t a) -> pixman_image_t* {
        // Null stands for no mask at all, so full opacity costs nothing.
        if (a == 255) return nullptr;
        pixman_image_t*& slot = opacities[a];
        if (!slot) {
            const pixman_color_t c{0, 0, 0, std::uint16_t(a * 257)};
            slot = own(pixman_image_create_solid_fill(&c));
        }
        return slot;
    };
    auto coverage = [&](const FloorStep& s) {
        const FloorBox& b = s.box;
        pixman_image_t* mask = own(pixman_image_create_bits(PIXMAN_a8, b.width(), b.height(), nullptr, 0));
        auto point = [&](int i) {
            return pixman_point_fixed_t{pixman_double_to_fixed(s.corners[i][0] - b.x0),
                                        pixman_double_to_fixed(s.corners[i][1] - b.y0)};
        };
        // The quad is split along the diagonal from corner 0 to corner 2. Coverage adds up, so
        // pixels on that diagonal get their share from both triangles.
        const pixman_triangle_t triangles[2] = {{point(0), point(1), point(2)}, {point(0), point(2), point(3)}};
        pixman_add_triangles(mask, 0, 0, 2, triangles);
        return mask;
    };
    // Matches the unclipped state composite() leaves behind, so steps without a clip at the start
    // need no change recorded.
    int clip = -1;
    for (const FloorStep& s : plan.steps()) {
        if (s.clip != clip) {
            clip = s.clip;
            calls_.push_back({kClipChange, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, clip});
        }
        const FloorBox& b = s.box;
        pixman_image_t* source = nullptr;
        // Source coordinates start out equal to target coordinates; a shift or the inverse
        // transform then leads from there to texels.
        int srcX = b.x0, srcY = b.y0;
        bool covered = false;
        if (s.kind == FloorStep::Kind::Fill) {
            const pixman_color_t color = premultipliedColor(s.color);
            source = own(pixman_image_create_solid_fill(&color));
            covered = s.aligned;
        } else {
            pixman_image_t* picture = pictureOf(plan, s);
            if (!picture) continue;
            pixman_format_code_t format = pixman_image_get_format(picture);
            // The x8r8g8b8 format reads alpha as 255 whatever the byte holds. Placements that are
            // not exact read the stored alpha instead.
            if (!s.exact && format == PIXMAN_x8r8g8b8) format = PIXMAN_a8r8g8b8;
            const int width = pixman_image_get_width(picture);
            // The part drawn becomes an image of its own, so filtering cannot pick up texels
            // beside it, while rows still step by the whole picture's width. With width 100, sx 5
            // and sy 2 it starts at word 205.
            auto* bits = pixman_image_get_data(picture) + std::size_t(s.sy) * width + s.sx;
            source = own(pixman_image_create_bits(format, s.sw, s.sh, bits, width * 4));
            if (s.shifted) {
                srcX += s.offsetX;
                srcY += s.offsetY;
            } else {
                // Target pixels back to texels.
                pixman_f_transform_t inverse;
                // Inverts x' = a*x + c*y + tx, y' = b*x + d*y + ty. With a = d = 2, b = c = 0 and
                // tx = 10, det is 4 and target x 14 maps to 14 * 0.5 - 5 = 2.
                const double det = s.a * s.d - s.b * s.c;
                inverse.m[0][0] = s.d / det, inverse.m[0][1] = -s.c / det;
                inverse.m[0][2] = (s.c * s.ty - s.d * s.tx) / det;
                inverse.m[1][0] = -s.b / det, inverse.m[1][1] = s.a / det;
                inverse.m[1][2] = (s.b * s.tx - s.a * s.ty) / det;
                inverse.m[2][0] = inverse.m[2][1] = 0, inverse.m[2][2] = 1;
                pixman_transform_t t;
                // Fails when an entry does not fit 16.16 fixed point; the step is then left out of
                // the frame.
                if (!pixman_transform_from_pixman_f_transform(&t, &inverse)) continue;
                pixman_image_set_transform(source, &t);
                pixman_image_set_filter(source, s.exact ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
            }
            // Outside the picture pixman samples transparent, which a bounded operator leaves
            // without effect, so the whole box can be composited with no coverage mask.
            covered = s.bounded || (s.exact && s.wholeCorners);
            if (picturesAtScale_ && !s.shifted && s.bounded) {
                const int w = b.width(), h = b.height();
                pixman_image_t* copy =
                    own(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, buffer(std::size_t(w) * h), w * 4));
                pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, copy, srcX, srcY, 0, 0, 0, 0, w, h);
                source = copy;
                srcX = srcY = 0;
            }
        }
        // A fill has its alpha in its premultiplied colour already, so a mask here would apply it
        // twice.
        pixman_image_t* alpha = s.kind == FloorStep::Kind::Picture ? opacity(s.color.a) : nullptr;
        const int w = b.width(), h = b.height();
        if (covered) {
            calls_.push_back({s.op, source, alpha, nullptr, srcX, srcY, b.x0, b.y0, w, h, clip});
            continue;
        }
        pixman_image_t* mask = coverage(s);
        // Only fills get here, since a bounded picture counts as covered above. Their alpha is
        // null, so the coverage can take the mask's place.
        if (s.bounded) {
            calls_.push_back({s.op, source, mask, nullptr, srcX, srcY, b.x0, b.y0, w, h, clip});
            continue;
        }
        // SRC and its kin only inside the quad: op(source, what is there) through the
        // coverage, what is there outside it. For SRC that is erasing by the coverage and
        // adding the source through it.
        auto scratch = [&] {
            return own(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, buffer(std::size_t(w) * h), w * 4));
        };
        // A call takes one mask, and coverage needs it below, so opacity is worked into a copy of
        // the source first. This runs now because it does not depend on the frame.
        if (alpha || s.op != PIXMAN_OP_SRC) {
            pixman_image_t* placed = scratch();
            pixman_image_composite32(PIXMAN_OP_SRC, source, alpha, placed, srcX, srcY, 0, 0, 0, 0, w, h);
            source = placed;
            srcX = srcY = 0;
        }
        if (s.op != PIXMAN_OP_SRC) {
            pixman_image_t* blended = scratch();
            // Recorded, not run, because it reads the frame as the earlier calls have left it. The
            // clip is set on target_ alone, so it takes effect in the two calls that write back.
            calls_.push_back({PIXMAN_OP_SRC, target_, nullptr, blended, b.x0, b.y0, 0, 0, w, h, clip});
            calls_.push_back({s.op, source, nullptr, blended, 0, 0, 0, 0, w, h, clip});
            source = blended;
        }
        // Erasing must come before adding. At a coverage of one quarter, three quarters of the old
        // pixel stay and a quarter of the new one is added.
        calls_.push_back({PIXMAN_OP_OUT_REVERSE, mask, nullptr, nullptr, 0, 0, b.x0, b.y0, w, h, clip});
        calls_.push_back({PIXMAN_OP_ADD, source, mask, nullptr, srcX, srcY, b.x0, b.y0, w, h, clip});
    }
}

void PixmanFloor::composite() {
    // Without the clear, the last frame's pixels stay until the first picture covers them.
    if (clearFirst_) {
        pixman_fill(frame_.data(), frame_.stride() / 4, 32, 0, 0, frame_.width(), frame_.height(),
                    premultipliedPixel(clear_));
    }
    for (const Call& c : calls_) {
        if (c.op == kClipChange) {
            pixman_image_set_clip_region32(target_, c.clip < 0 ? nullptr : &clips_[std::size_t(c.clip)]);
            continue;
        }
        // Masks are solid or cover the call's box from its corner.
        pixman_image_composite32(c.op, c.src, c.mask, c.dst ? c.dst : target_, c.srcX, c.srcY, 0, 0, c.dstX, c.dstY,
                                 c.w, c.h);
    }
    // The next frame replays from the start, where no clip is assumed; the last clip would
    // otherwise cut its first steps.
    pixman_image_set_clip_region32(target_, nullptr);
}
