/*
 * Replays a draw list with direct pixman calls. Construction does the costly work: it
 * premultiplies a texture the first time a quad uses it, inverts the quad's transform, clips the
 * step to the frame and keeps the steps in draw order. Compositing then only clears the frame and
 * walks those steps. Steps borrow picture images from a map keyed by texture but own their masks
 * and solid fills, and the destructor releases the two groups differently.
 */
#include "bench/BarePixman.h"

#include <algorithm>
#include <cmath>

#include "engine/common/Texture.h"

using namespace engine;

BarePixman::BarePixman(const DrawList& list, int width, int height)
    : width_(width), height_(height), fb_(width, height) {
    for (const DrawCommand& c : list.commands()) {
        Prepared p;
        // Node space -> framebuffer rows.
        const AffineTransform& t = c.toWorld;
        const double sx = c.size.width, sy = c.size.height;
        if (c.kind == DrawCommand::Kind::Quad) {
            if (!c.texture || c.texture->getImage().pixels.empty()) continue;
            auto& slot = pictures_[c.texture];
            if (!slot.exact) {
                const Image& img = c.texture->getImage();
                slot.pixels.resize(std::size_t(img.width) * img.height);
                auto* out = reinterpret_cast<unsigned char*>(slot.pixels.data());
                bool opaque = true;
                for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
                    const unsigned a = img.pixels[i + 3];
                    opaque = opaque && a == 255;
                    // OVER works on premultiplied texels. Adding 127 rounds to nearest: 200 at
                    // alpha 128 gives (25600 + 127) / 255 = 100.
                    for (int k = 0; k < 3; ++k) out[i + k] = (unsigned char)((img.pixels[i + k] * a + 127) / 255);
                    out[i + 3] = (unsigned char)a;
                }
                slot.exact = pixman_image_create_bits(opaque ? PIXMAN_x8b8g8r8 : PIXMAN_a8b8g8r8, img.width, img.height,
                                                      slot.pixels.data(), img.width * 4);
                slot.filtered =
                    pixman_image_create_bits(PIXMAN_a8b8g8r8, img.width, img.height, slot.pixels.data(), img.width * 4);
            }
            const double tw = c.source.size.width, th = c.source.size.height;
            // texel -> framebuffer: (u, v) -> node (ox + u sx/tw, oy + (th - v) sy/th) -> world -> (x, H - y)
            const double a0 = sx / tw, d0 = -sy / th, tx0 = c.offset.x, ty0 = c.offset.y + sy;
            double m[6] = {t.a * a0,
                           -(t.b * a0),
                           t.c * d0,
                           -(t.d * d0),
                           t.a * tx0 + t.c * ty0 + t.tx,
                           height_ - (t.b * tx0 + t.d * ty0 + t.ty)};
            pixman_f_transform_t f{};
            f.m[0][0] = m[0], f.m[0][1] = m[2], f.m[0][2] = m[4];
            f.m[1][0] = m[1], f.m[1][1] = m[3], f.m[1][2] = m[5];
            f.m[2][2] = 1;
            // pixman looks up a source position for each destination pixel, so it needs
            // framebuffer to texel, the inverse of f.
            pixman_f_transform_t inv;
            pixman_f_transform_invert(&inv, &f);
            pixman_transform_from_pixman_f_transform(&p.transform, &inv);
            // A 200-texel picture on a node 100 wide has a0 = 0.5: under a scale of 2 m[0] is 1
            // and nearest is taken, under a scale of 1 it is 0.5 and bilinear is taken.
            const bool exact = m[1] == 0 && m[2] == 0 && std::fabs(std::fabs(m[0]) - 1) < 1e-9;
            p.filter = exact ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR;
            p.source = exact ? slot.exact : slot.filtered;
            if (c.color.a < 255) {
                // Multiplying by 257 widens 8 bits to 16 over the full range: 255 becomes 65535
                // and 128 becomes 32896.
                const pixman_color_t alpha{0, 0, 0, std::uint16_t(c.color.a * 257)};
                p.mask = pixman_image_create_solid_fill(&alpha);
            }
        } else if (c.kind == DrawCommand::Kind::Solid) {
            const unsigned a = c.color.a;
            const pixman_color_t color{std::uint16_t(c.color.r * a / 255 * 257), std::uint16_t(c.color.g * a / 255 * 257),
                                       std::uint16_t(c.color.b * a / 255 * 257), std::uint16_t(a * 257)};
            p.source = pixman_image_create_solid_fill(&color);
        } else {
            continue;
        }
        const Rect box = t.apply(Rect(c.offset, c.size));
        p.x = std::max(0, int(std::floor(box.minX())));
        // Framebuffer rows count down from the top, so the box's highest y gives the first row:
        // 1000 in a frame 1024 high is row 24. A box outside the frame ends with a width or height
        // of zero or less, which composite() skips.
        p.y = std::max(0, int(std::floor(height_ - box.maxY())));
        p.w = std::min(width_, int(std::ceil(box.maxX()))) - p.x;
        p.h = std::min(height_, int(std::ceil(height_ - box.minY()))) - p.y;
        // This filter value doubles as the mark of a solid fill: composite() sets no transform for
        // it and the destructor releases its source along with the step.
        if (c.kind == DrawCommand::Kind::Solid) p.filter = PIXMAN_FILTER_FAST;
        steps_.push_back(p);
    }
    target_ = pixman_image_create_bits(PIXMAN_a8b8g8r8, width_, height_, fb_.data(), fb_.stride());
}

BarePixman::~BarePixman() {
    pixman_image_unref(target_);
    for (Prepared& p : steps_) {
        if (p.mask) pixman_image_unref(p.mask);
        if (p.filter == PIXMAN_FILTER_FAST) pixman_image_unref(p.source);
    }
    for (auto& [texture, slot] : pictures_) {
        pixman_image_unref(slot.exact);
        pixman_image_unref(slot.filtered);
    }
}

void BarePixman::composite() {
    fb_.clear(Color4B(0, 0, 0, 255));
    for (const Prepared& p : steps_) {
        if (p.w <= 0 || p.h <= 0) continue;
        // Steps may share one picture image, which holds a single transform and filter, so both
        // are set again before each draw.
        if (p.filter != PIXMAN_FILTER_FAST) {
            pixman_image_set_transform(p.source, &p.transform);
            pixman_image_set_filter(p.source, p.filter, nullptr, 0);
        }
        pixman_image_composite32(PIXMAN_OP_OVER, p.source, p.mask, target_, p.x, p.y, 0, 0, p.x, p.y, p.w, p.h);
    }
}
