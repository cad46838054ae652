// The ten games of the maker that the cross-promotion screens show when the game service
// has not (yet) delivered a usable list: title, icon picture under "CrossPromoX/" and
// Android package. Placeholders of the right form, to be replaced by the real games when
// the app is published.
#pragma once

#include <array>

struct CrossPromoGameSetting {
    const char* title;
    const char* icon;
    const char* packageName;
};

struct CrossPromoSettings {
    static constexpr std::array<CrossPromoGameSetting, 10> kBuiltInGames = {{
        {"Pony Salon", "CrossPromoX/game_01.png", "com.vandoapps.ponysalon"},
        {"Kitty Doctor", "CrossPromoX/game_02.png", "com.vandoapps.kittydoctor"},
        {"Ice Cream Maker", "CrossPromoX/game_03.png", "com.vandoapps.icecreammaker"},
        {"Princess Wedding", "CrossPromoX/game_04.png", "com.vandoapps.princesswedding"},
        {"Puppy Care", "CrossPromoX/game_05.png", "com.vandoapps.puppycare"},
        {"Cake Bakery", "CrossPromoX/game_06.png", "com.vandoapps.cakebakery"},
        {"Dentist Day", "CrossPromoX/game_07.png", "com.vandoapps.dentistday"},
        {"Fashion Studio", "CrossPromoX/game_08.png", "com.vandoapps.fashionstudio"},
        {"Garden Friends", "CrossPromoX/game_09.png", "com.vandoapps.gardenfriends"},
        {"Tiny Chef", "CrossPromoX/game_10.png", "com.vandoapps.tinychef"},
    }};
};
