// The first screen of every run: the publisher's splash with a turning circle while the
// Google Play sign-in gets a few seconds to finish and the game service is started.
//
// Online it waits 2 s for the sign-in to end, then starts the service, whose list moves
// the scene on to the play-game scene; after 8 s it moves on by itself, starting the
// service first if that has not happened, or without waiting any longer for an answer
// still on its way (which is used and cached when it comes). Offline it moves on after
// 3 s. The back key does nothing here.
#pragma once

#include "engine/base/Object.h"
#include "scenes/BaseScene.h"

class LoadingScene : public BaseScene {
public:
    // Retains `next`, the scene the play-game scene leads to.
    static LoadingScene* create(BaseScene* next);
    ~LoadingScene() override;

    bool init() override;
    void keyBackClicked() override;

    void setContents();
    void moveToNextScene();
    void onSignedInResponse();
    void moveWithoutLoadComplete();

    engine::Retained<BaseScene> m_nextScene;
};
