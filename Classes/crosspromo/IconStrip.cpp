/*
 * Makes the icons for a list of games and later finds the game behind a tapped one. The link
 * between the two is the tag: make() writes the list index into it and gameOf() reads it back for
 * openStorePage(). Callers must therefore pass the same array, in unchanged order, to all three.
 */
#include "crosspromo/IconStrip.h"

#include <string>

#include "ads/VandoAdServiceX.h"
#include "engine/scene/Sprite.h"
#include "platform/GoogleAnalyticsX.h"
#include "platform/PlatformServices.h"
#include "privacy/WayOutGate.h"
#include "service/CrossPromo.h"

std::vector<engine::MenuItemSprite*> IconStrip::make(engine::Array* games, std::size_t most, DownloadedIcons& downloaded,
                                                     const engine::MenuItem::Callback& onTap) {
    std::vector<engine::MenuItemSprite*> icons;
    if (!games) return icons;
    // The limit counts icons made, not games looked at: with a limit of 4 and the first two games
    // installed, the icons carry tags 2 to 5.
    for (std::size_t i = 0; i < games->count() && icons.size() < most; ++i) {
        auto* game = games->at<CrossPromo>(i);
        if (!game) continue;
        engine::String* package = game->getPackageName();
        if (VandoAdServiceX::sharedVandoAdServiceX()->VAS_isApplicationInstalled(package ? package->c_str() : "")) {
            continue;
        }
        engine::String* path = game->getLocalImagePath();
        const std::string picture = path ? path->text() : "";
        engine::Sprite* normal = engine::Sprite::create(picture);
        if (!normal) continue;
        // The item needs a second sprite of the same picture, since one node cannot fill both
        // places.
        engine::MenuItemSprite* icon = engine::MenuItemSprite::create(normal, engine::Sprite::create(picture), onTap);
        if (!icon) continue;
        icon->setAnchorPoint(engine::Vec2(0, 0));
        icon->setTag(static_cast<int>(i));
        downloaded.add(icon);
        icons.push_back(icon);
    }
    return icons;
}

CrossPromo* IconStrip::gameOf(engine::Array* games, engine::Object* icon) {
    auto* item = dynamic_cast<engine::Node*>(icon);
    // A negative tag is refused here because the cast to std::size_t would turn -1 into a huge
    // index.
    if (!games || !item || item->getTag() < 0) return nullptr;
    return games->at<CrossPromo>(static_cast<std::size_t>(item->getTag()));
}

void IconStrip::openStorePage(engine::Array* games, engine::Object* icon, engine::Node* from, const char* eventAction) {
    CrossPromo* game = gameOf(games, icon);
    if (!game || !game->getMarketUrl()) return;
    engine::String* package = game->getPackageName();
    GoogleAnalyticsX::GA_sendEvent("CrossPromoX", eventAction, package ? package->c_str() : "");
    // The lambda owns a copy of the link, so it does not depend on the record still being there
    // when the gate runs it.
    WayOutGate::open(from, [link = std::string(game->getMarketUrl()->c_str())] { HostActivity::openURL(link.c_str()); });
}
