// Timings of one busy 768 x 1024 frame (a full-window background, 40 sprites of which
// some are rotated and scaled, labels, a translucent colour layer):
//   BM_SoftwareRenderer: SoftwareRenderer::render of the scene's draw list;
//   BM_BarePixman: the same list composited by bare pixman calls, with every picture
//   premultiplied and every transform worked out beforehand (the floor to compare with).
// Run: build/default/tests/bench/render_bench (median over repetitions is printed).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "bench/BarePixman.h"
#include "engine/base/Object.h"
#include "engine/common/DrawList.h"
#include "engine/common/Texture.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kWidth = 768, kHeight = 1024;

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
    static DrawList list;
    static bool built = false;
    if (built) return list;
    built = true;
    Director::shared().setGLView(GLView::create(Size(kWidth, kHeight)));
    Scene* scene = Scene::create();
    scene->retain();
    Sprite* background = Sprite::createWithTexture(picture(kWidth, kHeight, 120, 180, 220, false));
    background->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(background);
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

void BM_BarePixman(benchmark::State& state) {
    BarePixman bare(busyList(), kWidth, kHeight);
    for (auto _ : state) {
        bare.composite();
        benchmark::DoNotOptimize(bare.frame().data());
    }
}

}  // namespace

BENCHMARK(BM_SoftwareRenderer)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_BarePixman)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
