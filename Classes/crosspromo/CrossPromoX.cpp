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

// No icons banner is built yet, so there is nothing on screen to take down.
void CrossPromoX::CPX_hideHouseIconsBanner() {}

// Counted until the loading scene, which waits for the sign-in, is connected to it.
void CrossPromoX::CPX_onSignedInResponse() { ++m_signedInResponses; }
