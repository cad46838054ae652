// Timings of one busy 768 x 1024 frame (a full-window background, 40 sprites of which
// some are rotated and scaled, labels, a translucent colour layer):
//   BM_SoftwareRenderer: SoftwareRenderer::render of the scene's draw list;
//   BM_BarePixman: the same list composited by bare pixman calls, with every picture
//   premultiplied and every transform worked out beforehand (the floor to compare with).
// Run: build/default/tests/render/render_bench (median over repetitions is printed).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

using namespace engine;

namespace {

constexpr int kWidth = 768, kHeight = 1024;

// The picture is opaque unless softEdge gives its outer four texels alpha 96, which forces real
// blending there. Every call makes its own texture, so sprites built from it share no pixels.
Texture* picture(int w, int h, unsigned char r, unsigned char g, unsigned char b, bool softEdge) {
    Image image = Image::filled(w, h, r, g, b, 255);
    if (softEdge)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < 4 || y < 4 || x >= w - 4 || y >= h - 4) image.pixels[(std::size_t(y) * w + x) * 4 + 3] = 96;
    return Texture::createWithImage(std::move(image));
}

// The busy scene's draw list; the scene stays alive while the list is used.
const DrawList& busyList() {
    // The static list is built on the first call and reused by both benchmarks and by repeated
    // runs of each.
    static DrawList list;
    static bool built = false;
    if (built) return list;
    built = true;
    Director::shared().setGLView(GLView::create(Size(kWidth, kHeight)));
    Scene* scene = Scene::create();
    // Commands in the static list point at textures, so this extra reference is held for the rest
    // of the run.
    scene->retain();
    Sprite* background = Sprite::createWithTexture(picture(kWidth, kHeight, 120, 180, 220, false));
    background->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(background);
    // The remainders mix the cases. Sprite 5, for example, is 88 x 128, turned by 35 and scaled by
    // 1.3, while sprite 3 is upright with opacity 180. The largest colour step, 39 * 6 = 234,
    // still fits a byte.
    for (int i = 0; i < 40; ++i) {
        Sprite* s = Sprite::createWithTexture(picture(64 + (i % 4) * 24, 64 + (i % 3) * 32, (unsigned char)(i * 6),
                                                      (unsigned char)(255 - i * 6), 90, true));
        s->setPosition(float(60 + (i % 6) * 120), float(80 + (i / 6) * 130));
        if (i % 5 == 0) s->setRotation(float(i * 7));
        if (i % 4 == 1) s->setScale(1.3f);
        if (i % 7 == 3) s->setOpacity(180);
        scene->addChild(s);
    }
    ColorLayer* panel = ColorLayer::create(Color4B(0, 0, 0, 100), 600, 200);
    panel->setPosition(84, 400);
    scene->addChild(panel);
    for (int i = 0; i < 3; ++i) {
        Label* label = Label::create("Brush the teeth, one by one", "", 32);
        label->setPosition(kWidth / 2.0f, float(450 + i * 50));
        scene->addChild(label);
    }
    Director::shared().runWithScene(scene);
    Director::shared().stepFrame(1.0f / 60);
    Director::shared().buildDrawList(list);
    return list;
}

// Building the list and the first render happen before the loop, so neither is timed.
void BM_SoftwareRenderer(benchmark::State& state) {
    const DrawList& list = busyList();
    SoftwareRenderer renderer;
    Framebuffer fb(kWidth, kHeight);
    renderer.render(list, fb);  // fills the picture cache
    for (auto _ : state) {
        renderer.render(list, fb);
        benchmark::DoNotOptimize(fb.data());
    }
}

// One composite call worked out in advance. A quad borrows its source from the picture map; a
// solid fill owns its source, and a mask belongs to its step. PIXMAN_FILTER_FAST doubles as the
// mark of a solid fill, whose transform stays unset and must not be read.
struct Prepared {
    pixman_image_t* source = nullptr;
    pixman_image_t* mask = nullptr;
    pixman_transform_t transform;
    pixman_filter_t filter = PIXMAN_FILTER_NEAREST;
    int x = 0, y = 0, w = 0, h = 0;
};

void BM_BarePixman(benchmark::State& state) {
    const DrawList& list = busyList();
    // Pixman does not copy the pixels it is given, so each vector lives beside its image and must
    // keep its buffer until that image is released.
    std::map<const Texture*, std::pair<std::vector<std::uint32_t>, pixman_image_t*>> pictures;
    std::vector<Prepared> steps;
    for (const DrawCommand& c : list.commands()) {
        Prepared p;
        // Node space -> framebuffer rows.
        const AffineTransform& t = c.toWorld;
        const double sx = c.size.width, sy = c.size.height;
        if (c.kind == DrawCommand::Kind::Quad) {
            auto& slot = pictures[c.texture];
            if (!slot.second) {
                const Image& img = c.texture->getImage();
                slot.first.resize(std::size_t(img.width) * img.height);
                auto* out = reinterpret_cast<unsigned char*>(slot.first.data());
                bool opaque = true;
                for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
                    const unsigned a = img.pixels[i + 3];
                    opaque = opaque && a == 255;
                    // Pixman expects premultiplied colour. Adding 127 rounds to nearest: 90 at
                    // alpha 96 gives (8640 + 127) / 255 = 34.
                    for (int k = 0; k < 3; ++k) out[i + k] = (unsigned char)((img.pixels[i + k] * a + 127) / 255);
                    out[i + 3] = (unsigned char)a;
                }
                // The x8 format tells pixman that there is no alpha to blend, which allows cheaper
                // compositing of opaque pictures.
                slot.second = pixman_image_create_bits(opaque ? PIXMAN_x8b8g8r8 : PIXMAN_a8b8g8r8, img.width, img.height, slot.first.data(),
                                                       img.width * 4);
            }
            p.source = slot.second;
            const double tw = c.source.size.width, th = c.source.size.height;
            // texel -> framebuffer: (u, v) -> node (ox + u sx/tw, oy + (th - v) sy/th) -> world -> (x, H - y)
            const double a0 = sx / tw, d0 = -sy / th, tx0 = c.offset.x, ty0 = c.offset.y + sy;
            // Framebuffer x is m[0]u + m[2]v + m[4], and y is m[1]u + m[3]v + m[5]. A 64 x 64
            // picture drawn at its own size with zero offset and moved to (28, 48) gets scales of
            // 1, m[4] = 28 and m[5] = 1024 - (64 + 48) = 912.
            double m[6] = {t.a * a0, -(t.b * a0), t.c * d0, -(t.d * d0), t.a * tx0 + t.c * ty0 + t.tx,
                           kHeight - (t.b * tx0 + t.d * ty0 + t.ty)};
            pixman_f_transform_t f{};
            f.m[0][0] = m[0], f.m[0][1] = m[2], f.m[0][2] = m[4];
            f.m[1][0] = m[1], f.m[1][1] = m[3], f.m[1][2] = m[5];
            f.m[2][2] = 1;
            pixman_f_transform_t inv;
            // Pixman looks up a source position for each destination pixel, so it needs the
            // inverse, in fixed point.
            pixman_f_transform_invert(&inv, &f);
            pixman_transform_from_pixman_f_transform(&p.transform, &inv);
            const bool exact = m[1] == 0 && m[2] == 0 && std::fabs(std::fabs(m[0]) - 1) < 1e-9;
            p.filter = exact ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR;
            // Opacity goes into a solid mask that scales the whole picture. Multiplying by 257
            // widens 8 bits to 16 exactly: 255 becomes 65535 and 180 becomes 46260.
            if (c.color.a < 255) {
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
        // The box is flipped to rows counted from the top, widened to whole pixels and clipped to
        // the window. World y from 400 to 600 gives y = 424 and h = 200. A box outside the window
        // ends with a width or height of zero or less, which the timed loop skips.
        const Rect box = t.apply(Rect(c.offset, c.size));
        p.x = std::max(0, int(std::floor(box.minX())));
        p.y = std::max(0, int(std::floor(kHeight - box.maxY())));
        p.w = std::min(kWidth, int(std::ceil(box.maxX()))) - p.x;
        p.h = std::min(kHeight, int(std::ceil(kHeight - box.minY()))) - p.y;
        if (c.kind == DrawCommand::Kind::Solid) p.filter = PIXMAN_FILTER_FAST;
        steps.push_back(p);
    }
    Framebuffer fb(kWidth, kHeight);
    // The target draws straight into fb's memory, so it is released before fb goes out of scope.
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_a8b8g8r8, kWidth, kHeight, fb.data(), fb.stride());
    for (auto _ : state) {
        fb.clear(Color4B(0, 0, 0, 255));
        for (const Prepared& p : steps) {
            if (p.w <= 0 || p.h <= 0) continue;
            if (p.filter != PIXMAN_FILTER_FAST) {
                // Steps with the same texture share one source image, so transform and filter have
                // to be set again before each composite.
                pixman_image_set_transform(p.source, &p.transform);
                pixman_image_set_filter(p.source, p.filter, nullptr, 0);
            }
            // The source origin equals the destination origin because the transform maps absolute
            // framebuffer positions to texels.
            pixman_image_composite32(PIXMAN_OP_OVER, p.source, p.mask, target, p.x, p.y, 0, 0, p.x, p.y, p.w, p.h);
        }
        benchmark::DoNotOptimize(fb.data());
    }
    pixman_image_unref(target);
    // Masks and solid sources are released per step, but shared pictures only once, through the
    // map below.
    for (Prepared& p : steps) {
        if (p.mask) pixman_image_unref(p.mask);
        if (p.filter == PIXMAN_FILTER_FAST) pixman_image_unref(p.source);
    }
    for (auto& [texture, slot] : pictures) pixman_image_unref(slot.second);
}

}  // namespace

BENCHMARK(BM_SoftwareRenderer)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_BarePixman)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
