// The cross-promotion controller's door: the game manager hands it the server's list of
// games, the launch asks it for the first scene, the scene base for the icons banner.
// The loading scene, the play-game scene and the icon strip come with the
// cross-promotion work; until then the list is kept and the main menu runs first.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

class CrossPromoX : public engine::Object {
public:
    static CrossPromoX* sharedCrossPromoX();
    ~CrossPromoX() override;

    // Keeps (retains) the list.
    void CPX_setGamesItemsOnResponse(engine::Array* list);
    engine::Array* getServerGames() const { return m_serverGames; }
    // The scene to run first, which leads to `mainMenu` (a layer of the game).
    engine::Scene* CPX_showLoadingScene(engine::Node* mainMenu);
    // The icons banner node, or null when there is none to show.
    engine::Node* CPX_showHouseIconsBannerFromServer();
    // The ad mediation service took the banner back from house ads.
    void CPX_hideHouseIconsBanner();
    // The Google Play sign-in settled (connected or failed).
    void CPX_onSignedInResponse();
    int getSignedInResponseCount() const { return m_signedInResponses; }

private:
    engine::Array* m_serverGames = nullptr;
    int m_signedInResponses = 0;
};
