// The icons a cross-promotion screen offers (the promotion's row, the house icons
// banner): the maker's games of a list that are not installed, in list order, each a menu
// item of its saved icon. An icon's tag is its game's index in the full list, so skipped
// games never shift the links; a tap opens the game's store page behind the parental
// gate. The screens lay the icons out themselves. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "crosspromo/DownloadedIcons.h"
#include "engine/base/Array.h"
#include "engine/scene/MenuItem.h"

class CrossPromo;

class IconStrip {
public:
    // At most `most` icons, anchored at their lower-left corner; each icon's picture is
    // noted in `downloaded`. `onTap` is given the icon.
    static std::vector<engine::MenuItemSprite*> make(engine::Array* games, std::size_t most, DownloadedIcons& downloaded,
                                                     const engine::MenuItem::Callback& onTap);
    // The game of an icon made from `games`, or null.
    static CrossPromo* gameOf(engine::Array* games, engine::Object* icon);
    // The store page of the icon's game, counted in analytics as `eventAction` and opened
    // behind the parental gate over the scene that holds `from`.
    static void openStorePage(engine::Array* games, engine::Object* icon, engine::Node* from, const char* eventAction);
};
