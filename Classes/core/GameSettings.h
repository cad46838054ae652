// Values this game supplies to its kit: identifiers, keys and addresses. They live here
// and nowhere else; the values are placeholders of the right form, to be replaced by the
// real ones when the app is published.
#pragma once

#include "core/CrossPromoSettings.h"

struct GameSettings {
    // Analytics property: two capital letters, a hyphen, eight digits, a hyphen, two digits.
    static constexpr const char* kTrackingId = "UA-12345678-01";
    // Identifies this game to the game service: a GUID, 8-4-4-4-12 hexadecimal digits.
    static constexpr const char* kGameImplementationKey = "5f3c2a1e-9b4d-4e7a-8c21-0d6f1b2a3c4e";
    // The game service, scheme and port included, without a trailing slash. The
    // development address is taken only when the service client is put in development mode.
    static constexpr const char* kGameServiceProductionUrl = "https://games.service.example.com";
    static constexpr const char* kGameServiceDevelopmentUrl = "https://games-dev.service.example.com";
    // The host activity whose static openURL(String) opens web and store addresses.
    static constexpr const char* kHostActivityClass = "com/vandoapps/brimble/BrimbleActivity";
};
