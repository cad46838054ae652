// The maker's own banner: a black strip a tenth of the window high with a burst of stars
// and up to four icons of the maker's games that are not installed, each opening its
// store page. When no game is left to show, one wide publisher picture opens the store's
// search for the publisher's games instead. For a children's audience the strip carries
// the "Ad" mark and shows one game at a time, the next every kSecondsPerOffer.
//
// An icon's tag is its game's index in the full list, so skipped games never shift the
// links. The strip belongs to the scene that adds it; the controller slides it in. The
// downloaded icons' pictures leave the texture cache with the strip.
#pragma once

#include <cstddef>

#include "crosspromo/DownloadedIcons.h"
#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/scene/ColorLayer.h"

class HouseIconsBannerLayer : public engine::ColorLayer {
public:
    static constexpr std::size_t kMostIcons = 4;
    static constexpr float kSecondsPerOffer = 6.0f;

    // Retains `games` (an array of CrossPromo records); null when the strip cannot be made.
    static HouseIconsBannerLayer* create(engine::Array* games);
    ~HouseIconsBannerLayer() override;

    using engine::ColorLayer::init;
    bool init() override;

    void setContent();
    void addstars();
    void addGameItems();
    void gameItemCallBack(engine::Object* sender);
    void publisherURLCallBack();
    void showNextOffer();

private:
    engine::Size m_winSize;
    engine::Retained<engine::Array> m_games;
    engine::Retained<engine::Array> m_icons;
    DownloadedIcons m_downloadedIcons;
    std::size_t m_shownOffer = 0;
};
