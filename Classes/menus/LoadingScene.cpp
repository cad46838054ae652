#include "menus/LoadingScene.h"

#include "ads/ChildAudience.h"
#include "ads/VandoAdServiceX.h"
#include "core/GameManager.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Fade.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Value.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Sprite.h"
#include "platform/GameCenter.h"

LoadingScene* LoadingScene::create(BaseScene* next) {
    LoadingScene* scene = engine::createAutoreleased<LoadingScene>();
    if (!scene) return nullptr;
    scene->m_nextScene.reset(next);
    return scene;
}

LoadingScene::~LoadingScene() {
    // The next scene is let go after the cross-promotion forgets this screen.
    CrossPromoX::sharedCrossPromoX()->CPX_releaseLoading();
}

bool LoadingScene::init() {
    if (!BaseScene::init()) return false;
    GameManager* manager = GameManager::sharedGameManager();
    manager->m_canShowHouseBanner = false;
    const char* splash =
        manager->brandedPicture("CrossPromoX/splash-vandoapps-portrait.png",
                                "CrossPromoX/splash-vandoapps-landscape.png", "CrossPromoX/splash-lirrow-portrait.png",
                                "CrossPromoX/splash-lirrow-landscape.png");
    setBackground(engine::String::create(splash));
    m_backgroundSize = m_background->getContentSize();
    setContents();
    return true;
}

void LoadingScene::setContents() {
    if (engine::Sprite* circle = engine::Sprite::create("CrossPromoX/loading_circle.png")) {
        circle->setPosition(0.5f * m_backgroundSize.width, 0.225f * m_backgroundSize.height);
        circle->setScale(0.65f);
        circle->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
        m_background->addChild(circle);
    }
    // The fades change nothing on screen (the scene is a plain layer): they are the timers.
    if (VandoAdServiceX::sharedVandoAdServiceX()->VAS_checkNetworkAvailability()) {
        runAction(engine::Sequence::create(engine::FadeTo::create(2.0f, 255),
                                           engine::CallFunc::create([this] { onSignedInResponse(); })));
        runAction(engine::Sequence::create(engine::FadeTo::create(8.0f, 255),
                                           engine::CallFunc::create([this] { moveWithoutLoadComplete(); })));
    } else {
        runAction(engine::Sequence::create(engine::FadeTo::create(3.0f, 255),
                                           engine::CallFunc::create([this] { moveWithoutLoadComplete(); })));
    }
}

void LoadingScene::keyBackClicked() {}

void LoadingScene::moveToNextScene() {
    // Moves asked for in one frame replace each other (the last, with the newest list,
    // wins); once the fade away from this screen has begun, an answer that arrives during
    // it must not start a second one.
    if (engine::Director::shared().getRunningScene() != getParent()) return;
    engine::Scene* next = CrossPromoX::sharedCrossPromoX()->CPX_showPlayGameSceneFromServer(m_nextScene.get());
    if (next)
        engine::Director::shared().replaceScene(engine::TransitionFade::create(0.5f, next, engine::Color3B::white()));
}

void LoadingScene::onSignedInResponse() {
    // A children's game waits for no sign-in: it uses no account.
    if (ChildAudience::isEnabled() || CrossPromoX::sharedCrossPromoX()->CPX_isSignedInAnswered())
        GameManager::sharedGameManager()->initiateVandoGRPSDK();
}

void LoadingScene::moveWithoutLoadComplete() {
    GameManager* manager = GameManager::sharedGameManager();
    if (!manager->m_isServicePending) {
        // The service was started at 2 s and its answer, which normally moves the scene
        // on, has not come: a slow or trickling service must not hold the child on the
        // splash. The answer is still used and cached when it arrives.
        moveToNextScene();
        return;
    }
    moveToNextScene();
    if (!ChildAudience::isEnabled() && GameCenter::isSignedIn()) {
        CrossPromoX::sharedCrossPromoX()->CPX_onSignedInResponse();
    } else {
        manager->initiateVandoGRPSDK();
        moveToNextScene();
    }
}
