#include "scenes/BaseScene.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/runtime/Director.h"

bool BaseScene::init() {
    if (!engine::Layer::init()) return false;
    SoundManager::pauseBackgroundMusic();
    m_winSize = engine::Director::shared().getWinSize();
    setKeypadEnabled(true);
    GameManager::sharedGameManager()->m_canShowHouseBanner = true;
    return true;
}

void BaseScene::keyBackClicked() { engine::Director::shared().end(); }

void BaseScene::setBackground(engine::String* path) {
    m_background = engine::Sprite::create(path ? path->c_str() : "");
    if (!m_background) m_background = engine::Sprite::create();
    m_background->setPosition(0.5f * m_winSize.width, 0.5f * m_winSize.height);
    m_backgroundSize = m_background->getContentSize();
    addChild(m_background, 0);
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->m_canShowHouseBanner && manager->m_isHouseBannerShown) {
        engine::Node* banner = CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBannerFromServer();
        if (banner) addChild(banner, 100);
    }
}
