#include "crosspromo/CrossPromoX.h"

CrossPromoX* CrossPromoX::sharedCrossPromoX() {
    static CrossPromoX* instance = new CrossPromoX();
    return instance;
}

CrossPromoX::~CrossPromoX() {
    if (m_serverGames) m_serverGames->release();
}

void CrossPromoX::CPX_setGamesItemsOnResponse(engine::Array* list) {
    if (list) list->retain();
    if (m_serverGames) m_serverGames->release();
    m_serverGames = list;
}

engine::Scene* CrossPromoX::CPX_showLoadingScene(engine::Node* mainMenu) {
    engine::Scene* scene = engine::Scene::create();
    if (mainMenu) scene->addChild(mainMenu);
    return scene;
}

engine::Node* CrossPromoX::CPX_showHouseIconsBannerFromServer() { return nullptr; }
