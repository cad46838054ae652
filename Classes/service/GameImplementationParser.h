// Reads game-implementation documents (the game service's JSON answer, its cached copy,
// or the configuration shipped with the app) into the ad placement dictionary and the
// cross-promotion list, and answers the delegate once per section, ad placements first.
//
// Two ways in: parseResponseFromNetwork() for an answer of the service, where a bad
// section is read again from the cache; and getGameImplementationFromFile() /
// parseResponseFromFile() for the cache, where a bad section is answered with the null
// dictionary or an empty list, so no failure can loop. Main thread only.
#pragma once

#include <jansson.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"

class GameImplementationEnvironment;
class VandoServiceDelegate;

class GameImplementationParser {
public:
    // Which sections of a document to read.
    enum Selector { kAllSections = 0, kAdPlacementsOnly = 1, kCrossPromoOnly = 2 };

    explicit GameImplementationParser(GameImplementationEnvironment& environment);

    void setDelegate(VandoServiceDelegate* delegate) { delegate_ = delegate; }
    VandoServiceDelegate* getDelegate() const { return delegate_; }

    // Placement tag to an Array of NetworkAdObj; parsing adds and replaces by tag.
    engine::Dictionary* getAdPlacementDictionay() const { return adPlacements_.get(); }
    // CrossPromo records of the last good cross-promotion section, in priority order.
    engine::Array* getCrossPromoList() const { return crossPromoList_.get(); }
    // A null argument stands for an empty dictionary or list, so the getters never
    // answer null.
    void setAdPlacementDictionay(engine::Dictionary* placements);
    void setCrossPromoList(engine::Array* list);
    bool getSuperCrossPromoMode() const { return superCrossPromoMode_; }
    void setSuperCrossPromoMode(bool mode) { superCrossPromoMode_ = mode; }

    // An answer of the game service. Returns true when both sections were good, in which
    // case the text has been handed to the environment as the new cache. With `source`
    // (what the body is, "the game service's answer (HTTP 200, 0 bytes)"), a body that is
    // not one JSON object is named so on the error stream before the parser's own error.
    bool parseResponseFromNetwork(const std::string& body, const std::string& source = std::string());
    // A cached document; null `text` means there is none. Returns true when every
    // section named by `selector` was good.
    bool parseResponseFromFile(const char* text, int selector);
    // Reads the cache (or the shipped configuration) and parses it for `selector`.
    void getGameImplementationFromFile(int selector);

    bool parseAdPlacementPriorities(json_t* placements, bool fromCache);
    bool parseCrossPromo(json_t* crossPromo, bool fromCache);
    void sendCrossromoDelegate(engine::Array* list);
    void sendResponseCallBacksInCaseOfFailure(int selector);

    // Stable ascending sort of CrossPromo records by priority, in place.
    static engine::Array* sortPriorities(engine::Array* list);
    // Whether a game name can name its icon file: not empty, not "." or "..", and
    // without a path separator.
    static bool isIconFileName(std::string_view gameName);

private:
    // The cache when it holds a JSON object (to the file's end), else the shipped
    // configuration.
    std::optional<std::string> readDocument();
    // parseResponseFromFile for `length` bytes of `text`, which must hold one document
    // and nothing after it.
    bool parseCachedDocument(const char* text, std::size_t length, int selector);
    void applyCrossPromoMode(json_t* root);
    void applyChildrenAdPacing(json_t* root);

    GameImplementationEnvironment& environment_;
    VandoServiceDelegate* delegate_ = nullptr;
    engine::Retained<engine::Dictionary> adPlacements_;
    engine::Retained<engine::Array> crossPromoList_;
    bool superCrossPromoMode_ = false;
};
