// The heart of `brimble-config check`: runs a game-implementation document through the
// game's own parsers as if the game service had sent it, and writes what the game would
// do with it: per placement the order of the ad networks and the banner list, the super
// cross-promotion mode, and the promoted games in order with their links; or the errors
// the game would print, each with the document line it points at when the parser names
// one. Nothing is downloaded and no cache exists, so a section the game would not take
// shows as the fallback the game would use. ConfigLint adds the warnings and where the
// refused entries lie. Every network a placement names that is outside the Families
// program is listed; for a children's audience (the game's setting, or the tool's
// option) such a network makes the document one the game does not fully take.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "service/GameImplementationEnvironment.h"
#include "service/VandoServiceDelegate.h"

class ConfigCheck : private GameImplementationEnvironment, private VandoServiceDelegate {
public:
    // Checks `document`; returns true when the game would take every section of it.
    bool run(const std::string& document, std::ostream& out);
    // How many warnings the last run printed (what the game takes, but likely not as meant).
    std::size_t warnings() const { return warnings_; }
    void setChildrenAudience(bool on) { childrenAudience_ = on; }

private:
    std::optional<std::string> readCachedDocument() override;
    std::optional<std::string> readShippedDocument() override;
    void saveDocument(const std::string& text) override;
    void downloadIcon(const std::string& url, const std::string& gameName) override;
    std::string writableDirectory() const override;
    void onCrossPromoResponse(engine::Array* list, bool superMode) override;
    void onAdMediationResponse(engine::Dictionary* placements) override;

    void printPlacements(std::ostream& out) const;
    void printGames(std::ostream& out) const;
    void printErrors(const std::string& document, const std::vector<std::string>& badEntries, std::ostream& out) const;
    // The uncertified networks the placements use, one line each; how many.
    std::size_t printUncertified(std::ostream& out) const;

    std::vector<std::string> errors_;
    std::vector<std::string> fallbacks_;
    bool adAnswered_ = false;
    bool crossPromoAnswered_ = false;
    bool superMode_ = false;
    bool saved_ = false;
    bool refusedName_ = false;
    std::size_t warnings_ = 0;
    bool childrenAudience_ = false;
    engine::Retained<engine::Dictionary> placements_;
    engine::Retained<engine::Array> games_;
};
