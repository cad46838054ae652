/*
 * Draws a draw list through cairo, with the preparation kept apart from the drawing so that the
 * latter can be repeated alone. A FloorPlan reduces the list to steps, prepare() turns these into
 * cairo patterns with their boxes, outlines and clips, and composite() replays them into the
 * frame's own memory. Picture surfaces are cached by texture and tint, and a render target is
 * drawn by a nested instance whose pixels are copied. Surfaces only point at pixels, so the
 * buffers and the textures must outlive them.
 */
#include "bench/CairoFloor.h"

#include <pixman.h>

#include <algorithm>

#include "engine/common/Texture.h"

using namespace engine;

namespace {

// Operators without a case of their own fall back to OVER.
cairo_operator_t cairoOperator(pixman_op_t op) {
    switch (op) {
        case PIXMAN_OP_SRC: return CAIRO_OPERATOR_SOURCE;
        case PIXMAN_OP_ADD: return CAIRO_OPERATOR_ADD;
        case PIXMAN_OP_IN: return CAIRO_OPERATOR_IN;
        case PIXMAN_OP_OUT: return CAIRO_OPERATOR_OUT;
        case PIXMAN_OP_ATOP: return CAIRO_OPERATOR_ATOP;
        case PIXMAN_OP_OVER_REVERSE: return CAIRO_OPERATOR_DEST_OVER;
        case PIXMAN_OP_IN_REVERSE: return CAIRO_OPERATOR_DEST_IN;
        case PIXMAN_OP_OUT_REVERSE: return CAIRO_OPERATOR_DEST_OUT;
        case PIXMAN_OP_CLEAR: return CAIRO_OPERATOR_CLEAR;
        case PIXMAN_OP_MULTIPLY: return CAIRO_OPERATOR_MULTIPLY;
        case PIXMAN_OP_SCREEN: return CAIRO_OPERATOR_SCREEN;
        default: return CAIRO_OPERATOR_OVER;
    }
}

// cairo takes plain, unpremultiplied components here and premultiplies them itself.
cairo_pattern_t* solidPattern(Color4B c) {
    return cairo_pattern_create_rgba(c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

}  // namespace

// The surface wraps frame_'s pixels, so drawing lands there without a copy. The plan is local:
// prepare() has to copy out whatever composite() needs later.
CairoFloor::CairoFloor(const DrawList& list, int width, int height, Color4B clear, double scale)
    : frame_(width, height), clear_(clear) {
    surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(frame_.data()), CAIRO_FORMAT_ARGB32,
                                                   width, height, frame_.stride());
    cr_ = cairo_create(surface_);
    clearPattern_ = solidPattern(clear);
    const FloorPlan plan(list, width, height, scale);
    prepare(plan);
}

// Only cairo objects are released by hand. The pixel vectors in buffers_ are members, destroyed
// after this body, so they are still there while the surfaces over them go.
CairoFloor::~CairoFloor() {
    for (cairo_pattern_t* p : patterns_) cairo_pattern_destroy(p);
    for (cairo_surface_t* s : surfaces_) cairo_surface_destroy(s);
    cairo_pattern_destroy(clearPattern_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Returns the surface for a step's texture in its tint, built on first use and owned by surfaces_.
// The result is null when the texture is a render target that the plan does not list; prepare()
// then drops the step.
cairo_surface_t* CairoFloor::surfaceOf(const FloorPlan& plan, const FloorStep& step) {
    const Texture* texture = step.texture;
    const Color4B c = step.color;
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255;
    // Alpha is left out of the key, so steps that differ only in opacity share a surface. Colour
    // (255, 128, 0) gives 0xff8000.
    const std::uint32_t tint = plain ? 0xffffffu : (c.r << 16 | c.g << 8 | c.b);
    cairo_surface_t*& slot = pictures_[{texture, tint}];
    if (slot) return slot;
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const int stride = w * 4;
    cairo_surface_t* base = nullptr;
    if (texture->isRenderTarget()) {
        for (const FloorPlan::Target& t : plan.renderTargets()) {
            if (t.texture != texture) continue;
            const Size points = texture->getContentSize();
            // The scale is pixels per point: a target 200 pixels wide with a content width of 100
            // is drawn at 2.0.
            CairoFloor inner(*texture->getRecordedCommands(), w, h, texture->getClearColor(),
                             points.width > 0 ? w / double(points.width) : 1.0);
            inner.composite();
            // The nested frame dies at the end of this block, so its pixels are copied into a
            // buffer that lives as long as this object.
            buffers_.push_back(std::make_unique<std::vector<std::uint32_t>>(inner.frame().data(),
                                                                            inner.frame().data() + std::size_t(w) * h));
            const std::vector<std::uint32_t>& bits = *buffers_.back();
            const bool opaque = std::all_of(bits.begin(), bits.end(), [](std::uint32_t p) { return p >> 24 == 255; });
            base = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(buffers_.back()->data()),
                                                       opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h, stride);
        }
    } else {
        // cairo asks for a writable pointer, but the surface is only ever read from, as a source.
        auto* bits = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(texture->getPixels().data()));
        base = cairo_image_surface_create_for_data(bits, texture->isOpaque() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                   w, h, stride);
    }
    if (!base) return nullptr;
    surfaces_.push_back(base);
    if (!plain) {
        // cairo multiplies colours by a pattern's alpha only: the tinted copy is made once
        // with pixman, as cairo itself would composite it.
        buffers_.push_back(std::make_unique<std::vector<std::uint32_t>>(std::size_t(w) * h, 0));
        auto* bits = buffers_.back()->data();
        pixman_image_t* from = pixman_image_create_bits(
            cairo_image_surface_get_format(base) == CAIRO_FORMAT_RGB24 ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
            reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(base)), stride);
        pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits, stride);
        const pixman_color_t factor{std::uint16_t(c.r * 257), std::uint16_t(c.g * 257), std::uint16_t(c.b * 257), 0xffff};
        pixman_image_t* mask = pixman_image_create_solid_fill(&factor);
        // With component alpha each mask channel scales its own colour channel: red 200 under a
        // tint of 128 becomes about 100. Without it only the mask's alpha, here full, would count
        // and the tint would be lost.
        pixman_image_set_component_alpha(mask, 1);
        pixman_image_composite32(PIXMAN_OP_SRC, from, mask, to, 0, 0, 0, 0, 0, 0, w, h);
        pixman_image_unref(mask);
        pixman_image_unref(to);
        pixman_image_unref(from);
        base = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bits), CAIRO_FORMAT_ARGB32, w, h,
                                                   stride);
        surfaces_.push_back(base);
    }
    slot = base;
    return slot;
}

void CairoFloor::prepare(const FloorPlan& plan) {
    clearFirst_ = !plan.coversFrame();
    clips_ = plan.clips();
    // Shares one pattern among fills of the same colour and alpha. The map only finds them;
    // patterns_ owns them.
    std::map<std::uint32_t, cairo_pattern_t*> solids;
    for (const FloorStep& s : plan.steps()) {
        Step step{};
        step.op = cairoOperator(s.op);
        step.box = s.box;
        step.clip = s.clip;
        std::copy(&s.corners[0][0], &s.corners[0][0] + 8, &step.corners[0][0]);
        step.alpha = 1;
        if (s.kind == FloorStep::Kind::Fill) {
            const std::uint32_t key = std::uint32_t(s.color.a) << 24 | s.color.r << 16 | s.color.g << 8 | s.color.b;
            cairo_pattern_t*& slot = solids[key];
            if (!slot) {
                slot = solidPattern(s.color);
                patterns_.push_back(slot);
            }
            step.pattern = slot;
            // The colour's alpha is already in the pattern, so step.alpha stays 1. A fill that
            // isn't aligned is drawn by its four corners instead of its box.
            step.outline = !s.aligned;
        } else {
            cairo_surface_t* picture = surfaceOf(plan, s);
            if (!picture) continue;
            // The texels read, as their own surface, so filtering stops at their edge. An
            // opaque picture is RGB24 (copies) when exact and ARGB32 when filtered: pixman,
            // under cairo, has fast bilinear paths only for the latter.
            cairo_surface_t* view = picture;
            cairo_format_t format = cairo_image_surface_get_format(picture);
            if (!s.exact) format = CAIRO_FORMAT_ARGB32;
            if (s.sx != 0 || s.sy != 0 || s.sw != cairo_image_surface_get_width(picture) ||
                s.sh != cairo_image_surface_get_height(picture) || format != cairo_image_surface_get_format(picture)) {
                const std::size_t stride = std::size_t(cairo_image_surface_get_stride(picture));
                // The view starts inside the picture's memory and keeps its stride, so no texels
                // are copied: sx = 3, sy = 2 with a stride of 400 starts at byte 2 * 400 + 3 * 4 =
                // 812.
                unsigned char* bits =
                    cairo_image_surface_get_data(picture) + std::size_t(s.sy) * stride + std::size_t(s.sx) * 4;
                view = cairo_image_surface_create_for_data(bits, format, s.sw, s.sh,
                                                           cairo_image_surface_get_stride(picture));
                surfaces_.push_back(view);
            }
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(view);
            patterns_.push_back(pattern);
            cairo_matrix_t placed;
            cairo_matrix_init(&placed, s.a, s.b, s.c, s.d, s.tx, s.ty);
            // A shifted step uses a pure translation in place of the full matrix. With offsetX =
            // -10 the picture is placed at x = 10.
            if (s.shifted) cairo_matrix_init_translate(&placed, -s.offsetX, -s.offsetY);
            // A pattern matrix maps from user space to the pattern, so the placement is inverted:
            // in that example x = 10 reads texel column 0.
            cairo_matrix_invert(&placed);
            cairo_pattern_set_matrix(pattern, &placed);
            cairo_pattern_set_filter(pattern, s.exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
            step.pattern = pattern;
            step.alpha = s.color.a / 255.0;
            // The box alone will do when the step is bounded, or when it is exact with whole
            // corners; otherwise the four corners are traced.
            step.outline = !s.bounded && !(s.exact && s.wholeCorners);
        }
        steps_.push_back(step);
    }
}

void CairoFloor::composite() {
    cairo_t* cr = cr_;
    // The context is kept between calls, so a clip left by the last step of the previous frame has
    // to go before the clear.
    cairo_reset_clip(cr);
    if (clearFirst_) {
        // SOURCE replaces what the previous call left; under OVER a translucent clear colour would
        // blend with it.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source(cr, clearPattern_);
        cairo_paint(cr);
    }
    // -1 stands for no clip. The clip is touched only when the index changes from one step to the
    // next.
    int clip = -1;
    for (const Step& s : steps_) {
        if (s.clip != clip) {
            // cairo_clip() intersects with the clip in force, so the old one is dropped before a
            // new one is set.
            cairo_reset_clip(cr);
            clip = s.clip;
            if (clip >= 0) {
                const FloorBox& b = clips_[std::size_t(clip)];
                cairo_rectangle(cr, b.x0, b.y0, b.width(), b.height());
                cairo_clip(cr);
            }
        }
        cairo_set_operator(cr, s.op);
        cairo_set_source(cr, s.pattern);
        if (s.outline) {
            cairo_move_to(cr, s.corners[0][0], s.corners[0][1]);
            for (int i = 1; i < 4; ++i) cairo_line_to(cr, s.corners[i][0], s.corners[i][1]);
            cairo_close_path(cr);
        } else {
            cairo_rectangle(cr, s.box.x0, s.box.y0, s.box.width(), s.box.height());
        }
        // cairo_fill() takes no opacity, so the path becomes a temporary clip for a paint with
        // alpha. The save and restore bring back the step's own clip, which the index above still
        // describes.
        if (s.alpha < 1) {
            cairo_save(cr);
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, s.alpha);
            cairo_restore(cr);
        } else {
            cairo_fill(cr);
        }
    }
    // Finishes pending drawing so that frame_ can be read directly, as surfaceOf() does with a
    // nested instance.
    cairo_surface_flush(surface_);
}
