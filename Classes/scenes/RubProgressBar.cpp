/*
 * Keeps one fill bar inside a back picture and moves the pair on and off the background. The bar
 * pointer alone tells whether a bar is shown, so the other methods test it and do nothing, or
 * report 0, without one.
 */
#include "scenes/RubProgressBar.h"

#include "engine/actions/Actions.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kBackPicture = "4_BabyScene/Treatments/Lotion/Progressbase.png";
constexpr const char* kBarPicture = "4_BabyScene/Treatments/Lotion/FilledProgressBar.png";
constexpr int kBackZ = 4;
}  // namespace

void RubProgressBar::add(Node* background, Size size) {
    if (progressBar || !background) return;
    // Without its pictures the bar still counts the rub, so the step can be finished.
    auto picture = [](const char* file) {
        Sprite* sprite = Sprite::create(file);
        return sprite ? sprite : Sprite::create();
    };
    // Both nodes are made before a member changes, so a failure leaves the helper as it was.
    Sprite* back = picture(kBackPicture);
    ProgressBar* bar = ProgressBar::create(picture(kBarPicture));
    if (!back || !bar) return;
    // Kept for remove(), which is given no size.
    size_ = size;
    progressBack = back;
    progressBack->setPosition(-0.25f * size.width, 0.4f * size.height);
    background->addChild(progressBack, kBackZ);

    progressBar = bar;
    progressBar->setMidpoint(Vec2(0, 0));
    progressBar->setBarChangeRate(Vec2(0, 1));
    progressBar->setPercentage(0);
    const Size backSize = progressBack->getContentSize();
    progressBar->setPosition(0.56f * backSize.width, 0.5f * backSize.height);
    progressBack->addChild(progressBar);

    // On a 1000 by 600 background the back slides from (-250, 240) to (200, 240); remove() sends
    // it to (-120, 240).
    progressBack->runAction(MoveTo::create(0.3f, Vec2(0.2f * size.width, 0.4f * size.height)));
}

void RubProgressBar::remove() {
    if (!progressBar) return;
    progressBack->runAction(MoveTo::create(0.3f, Vec2(-0.12f * size_.width, 0.4f * size_.height)));
    progressBar->setPercentage(0);
    // The bar vanishes at once while its empty back is still sliding out.
    progressBar->removeFromParent();
    progressBar = nullptr;
}

float RubProgressBar::percentage() const { return progressBar ? progressBar->getPercentage() : 0; }

void RubProgressBar::setPercentage(float percent) {
    if (progressBar) progressBar->setPercentage(percent);
}
