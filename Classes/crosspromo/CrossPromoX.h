// The cross-promotion controller: it keeps the list of the maker's games that the game
// service delivered, decides between that list and the built-in one, wraps the first
// screen of the app in the loading scene and builds the play-game scene and the house
// icons banner on request.
//
// A server list counts only once the icon of every game a screen may show (not
// installed, within the promotion's number) is a usable saved picture (the icons are
// downloaded after the answer); until then, and when the service never answers, the
// ten built-in games of the settings are shown. The controller knows the loading scene
// only while it exists (it tells the controller when it goes), so a list arriving late
// is kept for the next banner and moves no scene.
#pragma once

#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/scene/Scene.h"

class BaseScene;
class CrossPromo;
class HouseIconsBannerLayer;
class LoadingScene;

class CrossPromoX : public engine::Object {
public:
    static CrossPromoX* sharedCrossPromoX();
    ~CrossPromoX() override;

    // The engine scene holding a new loading scene that leads to `scene` (the main
    // menu); the caller runs it.
    engine::Scene* CPX_showLoadingScene(BaseScene* scene);
    void CPX_releaseLoading();

    // Keeps (retains) the list and moves the loading scene on when it is still shown.
    void CPX_setGamesItemsOnResponse(engine::Array* list);
    engine::Array* getServerGames() const { return m_serverGames.get(); }
    void CPX_onSignedInResponse();
    bool CPX_isSignedInAnswered() const { return m_isSignedInAnswered; }

    // The server list when the icons of the games it would show are there, else null.
    engine::Array* getGameItemsFromServer();
    // The games of a server list that a screen can show, in the list's order: those not
    // installed now, as many as the promotion shows (the banner shows the first of them).
    // Only their icons are fetched, however long the list.
    static std::vector<CrossPromo*> gamesTheScreensCanShow(engine::Array* games);
    // A new autoreleased array of the built-in games.
    engine::Array* getGameItemsFromLocal();

    // The engine scene holding a new play-game scene that leads to `nextScene`.
    engine::Scene* CPX_showPlayGameScene(BaseScene* nextScene);
    engine::Scene* CPX_showPlayGameSceneFromServer(BaseScene* nextScene);

    // In place of the running screen, the promotion of the maker's games, whose play button
    // leads back to the main menu when the main menu is what runs, else to the map.
    void CPX_showMoreGames();

    // A new icon strip, sliding in at the window's edge; the caller adds it to its scene.
    engine::Node* CPX_showHouseIconsBanner();
    engine::Node* CPX_showHouseIconsBannerFromServer();
    void CPX_hideHouseIconsBanner();

private:
    HouseIconsBannerLayer* placeBanner(engine::Array* games);

    engine::Retained<engine::Array> m_serverGames;
    LoadingScene* m_loadingScene = nullptr;
    engine::Retained<HouseIconsBannerLayer> m_banner;
    bool m_isSignedInAnswered = false;
};
