// The two cache documents the killed-writer test alternates between: the same shape, a
// version number in the ad placement tag, and as many games as asked (the large one
// makes each write last long enough to be cut in the middle).
#pragma once

#include <string>

inline std::string cacheDocument(int version, int games) {
    std::string details;
    for (int i = 0; i < games; ++i) {
        details += std::string(i ? "," : "") + R"({"priority": )" + std::to_string(i) +
                   R"(, "gameImpl": {"gameImplementationName": "Game)" + std::to_string(i) +
                   R"(", "icon": "http://127.0.0.1:1/icon.png", "link": "market://details?id=a"}})";
    }
    return R"({"adPlacementPriorities": [{"adPlacementTag": "version)" + std::to_string(version) +
           R"(", "adPriorities": [{"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}],
             "crossPromo": {"crossPromoDetails": [)" +
           details + "]}}";
}
