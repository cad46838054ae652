// The ad mediation service as the game leaves it after its launch, for the ad tests: the
// in-process host recording every call (AdHostJournal), an empty scene running, the game
// manager made (its first-session event is not the ads'), the service initialised with its
// built-in priorities and the journal emptied of what that did. Also the host calls with
// which Chartboost starts and caches an interstitial, which many waterfalls end in.
//
// The service is the game's singleton; each case runs in its own process, so it starts
// fresh. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "AdHostJournal.h"
#include "support/EngineFixture.h"

class VandoAdServiceX;

inline const std::vector<std::string> kChartboostStart = {
    "setAppId(5a1b2c3d4e5f6a7b8c9d0e1f)", "setAppSignature(0123456789abcdef0123456789abcdef01234567)", "install()"};

// Chartboost started, then its interstitial cached for `location`.
std::vector<std::string> chartboostCache(const char* location);

class AdServiceFixture : public EngineFixture {
protected:
    void SetUp() override;

    VandoAdServiceX* ads = nullptr;
    AdHostJournal journal;
};
