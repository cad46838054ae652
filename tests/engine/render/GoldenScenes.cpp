/*
 * Builds the small scenes that the golden pictures show. Each builder makes its nodes, adds them
 * to the scene it is given and returns the node the picture is about. The table at the end ties
 * the builders to names, and a test finds its builder by looking up its own name there. Positions
 * and sizes are chosen so that edges and colours can be worked out by hand and checked at single
 * pixels.
 */
#include "GoldenScenes.h"

#include "engine/common/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using golden::kBlue;
using golden::kGreen;
using golden::plain;
using golden::quadrants;

// Image rows run from the top, so a small y is the upper half. At 24 by 16 the colours change at
// column 12 and row 8.
Texture* golden::quadrants(int width, int height) {
    Image image = Image::filled(width, height, 0, 0, 0, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool top = y < height / 2, left = x < width / 2;
            const Color4B c = top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow);
            unsigned char* p = &image.pixels[(std::size_t(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
        }
    return Texture::createWithImage(std::move(image));
}

Texture* golden::plain(int width, int height, Color4B colour) {
    return Texture::createWithImage(Image::filled(width, height, colour.r, colour.g, colour.b, colour.a));
}

namespace {

// The turn is clockwise about the lower-left corner, so node point (x, y) lands at (20 + y, 36 -
// x). The picture covers x 20 to 36 and y 12 to 36, and node point (16, 10) shows at (30, 20).
Node* rotationAboutAnchor(Scene* scene) {
    Sprite* sprite = Sprite::createWithTexture(quadrants(24, 16));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(20, 36);
    sprite->setRotation(90);
    scene->addChild(sprite);
    return sprite;
}

Node* rotationByAnOddAngle(Scene* scene) {
    Sprite* sprite = Sprite::createWithTexture(quadrants(32, 20));
    sprite->setPosition(32, 32);
    sprite->setRotation(30);
    scene->addChild(sprite);
    return sprite;
}

// The scales multiply: 8 * 1.5 * 2 = 24 wide and 8 * 0.5 * 2 = 8 high, from (8, 8) to (32, 16).
Node* nestedScale(Scene* scene) {
    Node* parent = Node::create();
    parent->setPosition(8, 8);
    parent->setScale(2);
    Sprite* sprite = Sprite::createWithTexture(quadrants(8, 8));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setScaleX(1.5f);
    sprite->setScaleY(0.5f);
    parent->addChild(sprite);
    scene->addChild(parent);
    return sprite;
}

// The white ground makes the blend visible: blue at 128 of 255 leaves about 127 of the ground's
// red and green. Tinting multiplies, so the white square takes on the tint itself.
Node* opacityAndTint(Scene* scene) {
    scene->addChild(ColorLayer::create(Color4B(255, 255, 255, 255), kGoldenSide, kGoldenSide));
    Sprite* faded = Sprite::createWithTexture(plain(20, 20, kBlue));
    faded->setPosition(16, 32);
    faded->setOpacity(128);
    scene->addChild(faded);
    Sprite* tinted = Sprite::createWithTexture(plain(20, 20, Color4B(255, 255, 255, 255)));
    tinted->setPosition(48, 32);
    tinted->setColor(Color3B(255, 128, 0));
    scene->addChild(tinted);
    return tinted;
}

// The layers overlap in x 20 to 44 and y 30 to 44, so the half-opaque red is seen over blue there
// and over the empty background elsewhere.
Node* colorLayers(Scene* scene) {
    ColorLayer* back = ColorLayer::create(Color4B(0, 0, 255, 255), 40, 40);
    back->setPosition(4, 4);
    scene->addChild(back);
    ColorLayer* front = ColorLayer::create(Color4B(255, 0, 0, 128), 40, 20);
    front->setPosition(20, 30);
    scene->addChild(front);
    return front;
}

// 37 % of 50 is 18.5, which puts the bar's end at x 25.5, in the middle of a pixel.
Node* barAt37Percent(Scene* scene) {
    ProgressBar* bar = ProgressBar::create(Sprite::createWithTexture(plain(50, 10, kGreen)));
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(7, 27);
    bar->setPercentage(37);
    scene->addChild(bar);
    return bar;
}

Node* holePunch(Scene* scene) {
    scene->addChild(ColorLayer::create(kGreen, kGoldenSide, kGoldenSide));
    RenderTexture* rt = RenderTexture::create(48, 48);
    rt->setPosition(32, 32);
    scene->addChild(rt);
    Image frame = Image::filled(24, 24, 0, 0, 255, 255);
    // Only the alpha byte is cleared, for the 12 by 12 middle of the frame.
    for (int y = 6; y < 18; ++y)
        for (int x = 6; x < 18; ++x) frame.pixels[(std::size_t(y) * 24 + x) * 4 + 3] = 0;
    Sprite* screen = Sprite::createWithTexture(Texture::createWithImage(std::move(frame)));
    screen->setPosition(24, 24);
    // The source replaces what is below it, alpha included. The transparent middle therefore cuts
    // a hole in the red instead of leaving it as it was.
    screen->setBlendFunc({BlendFactor::SrcAlpha, BlendFactor::Zero});
    rt->beginWithClear(1, 0, 0, 1);
    // The sprite is never added to the scene; it is drawn once, into the texture, between begin
    // and end.
    rt->visitNode(screen);
    rt->end();
    return rt;
}

// The turned square reaches 8 * 1.41 = 11.3 from the centre along the axes. The corners of its
// unturned box, such as (24, 24), lie outside it and must stay red.
Node* rotatedHolePunch(Scene* scene) {
    scene->addChild(ColorLayer::create(kGreen, kGoldenSide, kGoldenSide));
    RenderTexture* rt = RenderTexture::create(64, 64);
    rt->setPosition(32, 32);
    scene->addChild(rt);
    Sprite* clear = Sprite::createWithTexture(plain(16, 16, Color4B(0, 0, 0, 0)));
    clear->setPosition(32, 32);
    clear->setRotation(45);
    clear->setBlendFunc({BlendFactor::SrcAlpha, BlendFactor::Zero});
    rt->beginWithClear(1, 0, 0, 1);
    rt->visitNode(clear);
    rt->end();
    return rt;
}

Node* scrollViewClip(Scene* scene) {
    ScrollView* view = ScrollView::create(Size(32, 24));
    view->setPosition(16, 20);
    view->setContentSize(Size(64, 64));
    Sprite* content = Sprite::createWithTexture(quadrants(64, 64));
    content->setAnchorPoint(Vec2(0, 0));
    view->getContainer()->addChild(content);
    // Content point (32, 32), where the quadrants meet, lands at window (16 + 32 - 16, 20 + 32 -
    // 16) = (32, 36), the middle of the view.
    view->setContentOffset(Vec2(-16, -16));
    scene->addChild(view);
    return view;
}

Node* label(Scene* scene) {
    Label* label = Label::create("Hi!", "", 24);
    label->setPosition(32, 32);
    // Yellow has no blue, so text drawn in white by mistake would show in that channel.
    label->setColor(Color3B(255, 255, 0));
    scene->addChild(label);
    return label;
}

}  // namespace

const std::vector<GoldenScene>& goldenScenes() {
    // Built on the first call and kept from then on, so pointers into the table stay valid between
    // calls.
    static const std::vector<GoldenScene> scenes = {
        {"RotationAboutAnchor", rotationAboutAnchor},
        {"RotationByAnOddAngleIsFiltered", rotationByAnOddAngle},
        {"NestedScale", nestedScale},
        {"OpacityAndTint", opacityAndTint},
        {"ColorLayers", colorLayers},
        {"BarAt37Percent", barAt37Percent},
        {"HolePunchIntoRenderTexture", holePunch},
        {"RotatedHolePunchTouchesOnlyTheQuad", rotatedHolePunch},
        {"ScrollViewClipsItsContainer", scrollViewClip},
        {"LabelIsDrawnInItsColour", label},
    };
    return scenes;
}

const GoldenScene* findGoldenScene(const std::string& name) {
    for (const GoldenScene& scene : goldenScenes())
        if (scene.name == name) return &scene;
    return nullptr;
}
