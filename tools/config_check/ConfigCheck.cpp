/*
 * Runs a document through the game's parser, with this class as both the parser's environment and
 * its delegate, then prints a report from what the callbacks left in the members. Parsing fills
 * placements_, games_, fallbacks_ and the flags, while a log sink gathers the error lines; the
 * print functions read them only afterwards. The verdict joins the parser's answer, the save, the
 * icon names and, for a children's audience, the uncertified networks. run does not clear these
 * members, so each document needs a new object.
 */
#include "ConfigCheck.h"

#include "ConfigLint.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "ads/AdNetworkTable.h"
#include "ads/AdPlacements.h"
#include "ads/VandoAdServiceX.h"
#include "engine/base/Log.h"
#include "service/CrossPromo.h"
#include "service/GameImplementationParser.h"
#include "service/NetworkAdObj.h"

namespace {

// The network the game serves for a configuration entry, in the ad service's words.
std::string describeNetwork(const NetworkAdObj& entry) {
    // The id comes from the ad service's own lookup, so a name the table lacks still prints the
    // network served in its place. The table is asked separately, only to add the note about the
    // unknown name.
    std::ostringstream text;
    const char* name = entry.getAdName();
    VandoAdServiceX* ads = VandoAdServiceX::sharedVandoAdServiceX();
    const int id = ads->IntegerValueforString(name);
    text << ads->getNetworkName(id) << " (" << id << ")";
    if (!AdNetworkTable::byConfigurationName(name)) text << " for unknown name \"" << (name ? name : "") << "\"";
    text << " priority " << entry.getAdPriority();
    return text.str();
}

// Which of the game's placements a configuration tag feeds, and whether its networks are
// taken in priority order or in document order.
struct TagUse {
    // `sorted` governs the interstitials alone; banners, where a placement takes them, are sorted
    // in any case.
    const char* tag;
    const char* placement;
    bool sorted;
    bool banners;
};
// Both the report and the count of uncertified networks follow this table. A "Banner" entry under
// at_end is therefore listed as unused and left out of the count, since only at_launch has
// `banners` set. The tags must stay the same as kTags in ConfigLint.cpp.
constexpr TagUse kTagUses[] = {
    {"at_launch", AdPlacements::kGameStart, true, true},
    {"at_mid", AdPlacements::kGameMid, false, false},
    {"at_end", AdPlacements::kGameEnd, true, false},
};

// The entries of one type in document order, or in the order the game sorts them into.
std::vector<NetworkAdObj*> entriesOfType(engine::Array* entries, const std::string& type, bool sorted) {
    // Entries are gathered in an array of their own, so sorting leaves the document order in
    // `entries` untouched. The result holds bare pointers: the caller must keep `entries` alive
    // while using them.
    engine::Retained<engine::Array> chosen(engine::Array::create());
    for (engine::Object* object : *entries) {
        auto* entry = dynamic_cast<NetworkAdObj*>(object);
        if (entry && type == entry->getAdType()) chosen->addObject(entry);
    }
    // Sorting with the ad service's own routine makes the printed ranks follow its rule for
    // priorities and ties, with no second copy of that rule here.
    if (sorted) VandoAdServiceX::sharedVandoAdServiceX()->bubble_sort(chosen.get());
    std::vector<NetworkAdObj*> list;
    // Only objects that passed the dynamic_cast above were added, so a static_cast is enough.
    for (engine::Object* object : *chosen) list.push_back(static_cast<NetworkAdObj*>(object));
    return list;
}

void printList(std::ostream& out, const char* title, const std::vector<NetworkAdObj*>& entries) {
    out << "    " << title << ":";
    if (entries.empty()) out << " none";
    out << "\n";
    int rank = 1;
    for (const NetworkAdObj* entry : entries) out << "      " << rank++ << ". " << describeNetwork(*entry) << "\n";
}

std::string textOf(const engine::String* text) { return text ? text->text() : std::string(); }

// Jansson names the line of a syntax error as "error: on line N: ...".
std::optional<int> errorLineNumber(const std::string& error) {
    int line = 0;
    if (std::sscanf(error.c_str(), "error: on line %d:", &line) == 1 && line > 0) return line;
    return std::nullopt;
}

// Returns an empty string when `number` lies past the last line. Lines are split at the newline
// alone, so a carriage return before it stays in the result.
std::string documentLine(const std::string& document, int number) {
    std::istringstream lines(document);
    std::string line;
    for (int i = 1; std::getline(lines, line); ++i) {
        if (i == number) return line;
    }
    return std::string();
}

}  // namespace

bool ConfigCheck::run(const std::string& document, std::ostream& out) {
    // Lines are kept in the order they are logged, which printErrors relies on to match them with
    // the refused entries.
    engine::setLogSink([this](engine::LogStream stream, const std::string& line) {
        if (stream == engine::LogStream::Error) errors_.push_back(line);
    });
    bool accepted = false;
    {
        // The parser lives only in this block, so it is destroyed while the sink is still set.
        GameImplementationParser parser(*this);
        parser.setDelegate(this);
        accepted = parser.parseResponseFromNetwork(document);
    }
    // The sink captured `this`, so it must be removed before this object goes away.
    engine::setLogSink(nullptr);

    out << "super cross-promotion mode: " << (superMode_ ? "on" : "off") << "\n";
    printPlacements(out);
    printGames(out);
    const ConfigLint::Notes notes = ConfigLint::read(document);
    printErrors(document, notes.badEntries, out);
    for (const std::string& warning : notes.warnings) out << warning << "\n";
    warnings_ = notes.warnings.size();
    for (const std::string& fallback : fallbacks_) out << "fallback: " << fallback << "\n";
    // Called whatever the audience is, because it also prints the list; the count affects the
    // verdict only for a children's audience.
    const std::size_t uncertified = printUncertified(out);
    // Acceptance alone is not enough: the parser must also have asked to save the document, and no
    // icon name may have been refused. Warnings leave this value alone; main weighs them under
    // --strict.
    bool whole = accepted && saved_ && !refusedName_;
    if (childrenAudience_ && uncertified > 0) {
        out << "children's audience: " << uncertified
            << " placed network(s) outside the Families program, which the game skips\n";
        whole = false;
    }
    out << (whole ? "result: the game takes this configuration and caches it"
                  : "result: the game would not fully accept this configuration");
    if (warnings_ > 0) out << " (" << warnings_ << (warnings_ == 1 ? " warning" : " warnings") << " above)";
    out << "\n";
    return whole;
}

// With neither a cached nor a shipped document to offer, the report can only show what came from
// the checked text.
std::optional<std::string> ConfigCheck::readCachedDocument() { return std::nullopt; }
std::optional<std::string> ConfigCheck::readShippedDocument() { return std::nullopt; }
// Nothing is written; that the parser asked for a save is all the verdict needs.
void ConfigCheck::saveDocument(const std::string&) { saved_ = true; }
std::string ConfigCheck::writableDirectory() const { return std::string(); }

// The URL is ignored. A single name that cannot be a file name is enough to turn the whole verdict
// negative, and printGames marks the game concerned with the same test.
void ConfigCheck::downloadIcon(const std::string&, const std::string& gameName) {
    if (!GameImplementationParser::isIconFileName(gameName)) refusedName_ = true;
}

void ConfigCheck::onAdMediationResponse(engine::Dictionary* placements) {
    // The first answer counts and later ones are ignored, so a second call can neither replace the
    // placements nor add the fallback line twice.
    if (adAnswered_) return;
    adAnswered_ = true;
    // Held in a member because printing starts after the parser is gone.
    placements_.reset(placements);
    if (!placements) {
        fallbacks_.push_back("ad placements come from the cache, else the game's built-in priorities");
    }
}

void ConfigCheck::onCrossPromoResponse(engine::Array* list, bool superMode) {
    if (crossPromoAnswered_) return;
    crossPromoAnswered_ = true;
    games_.reset(list);
    superMode_ = superMode;
    // An empty list counts as a fallback just as a null one does, unlike the placements, where
    // only null does. The empty list is still kept, and printGames then reports 0 games.
    if (!list || list->empty()) {
        fallbacks_.push_back("promoted games come from the cache, else the game's built-in list");
    }
}

void ConfigCheck::printPlacements(std::ostream& out) const {
    if (!placements_) {
        out << "placements: none taken\n";
        return;
    }
    // This pass follows the tags the document has, including those the game does not read. It
    // cannot notice an absent tag, so a second pass over kTagUses below reports those.
    for (const std::string& tag : placements_->allKeys()) {
        auto* entries = placements_->get<engine::Array>(tag);
        if (!entries) continue;
        auto use = std::find_if(std::begin(kTagUses), std::end(kTagUses), [&](const TagUse& u) { return tag == u.tag; });
        if (use == std::end(kTagUses)) {
            out << "placement \"" << tag << "\": not read by the game (" << entries->count() << " entries)\n";
            continue;
        }
        out << "placement \"" << tag << "\" -> " << use->placement
            << (use->sorted ? " (by priority)" : " (in document order)") << "\n";
        printList(out, "interstitials", entriesOfType(entries, "Interstitial", use->sorted));
        if (use->banners) printList(out, "banners", entriesOfType(entries, "Banner", true));
        for (engine::Object* object : *entries) {
            auto* entry = dynamic_cast<NetworkAdObj*>(object);
            const std::string type = entry ? entry->getAdType() : "";
            // Skips what the lists above already showed. The rest is printed as unused: an unknown
            // type, an object that is no network entry, or a "Banner" under at_mid.
            if (type == "Interstitial" || (use->banners && type == "Banner")) continue;
            out << "    unused: " << (entry ? entry->getAdName() : "?") << " of type \"" << type << "\"\n";
        }
    }
    for (const TagUse& use : kTagUses) {
        if (!placements_->objectForKey(use.tag)) {
            out << "placement \"" << use.tag << "\": missing, " << use.placement << " gets no networks\n";
        }
    }
}

// Counts uses, not distinct networks: one uncertified network placed under at_launch and again
// under at_end gives two lines and a count of 2.
std::size_t ConfigCheck::printUncertified(std::ostream& out) const {
    if (!placements_) return 0;
    std::size_t count = 0;
    for (const TagUse& use : kTagUses) {
        auto* entries = placements_->get<engine::Array>(use.tag);
        if (!entries) continue;
        for (engine::Object* object : *entries) {
            auto* entry = dynamic_cast<NetworkAdObj*>(object);
            if (!entry) continue;
            const std::string type = entry->getAdType() ? entry->getAdType() : "";
            // The same rule as in printPlacements, so an entry listed there as unused does not
            // count against the document.
            const bool placed = type == "Interstitial" || (use.banners && type == "Banner");
            const AdNetwork* network = AdNetworkTable::byId(AdNetworkTable::idForConfigurationName(entry->getAdName()));
            // An entry whose name leads to no table row is passed over here; the lint warnings
            // deal with unknown names.
            if (!placed || !network || network->familiesCertified) continue;
            out << "not certified for children: " << network->name << " ("
                << (type == "Banner" ? "banner" : use.placement) << ")\n";
            ++count;
        }
    }
    return count;
}

void ConfigCheck::printGames(std::ostream& out) const {
    const size_t count = games_ ? games_->count() : 0;
    out << "promoted games: " << count << "\n";
    if (!games_) return;
    // `rank` advances only for the games printed, whereas `count` covers every object in the list.
    int rank = 1;
    for (engine::Object* object : *games_) {
        auto* game = dynamic_cast<CrossPromo*>(object);
        if (!game) continue;
        const std::string name = textOf(game->getName());
        out << "  " << rank++ << ". \"" << name << "\" priority " << game->getPriority() << "\n"
            << "      link: " << textOf(game->getMarketUrl()) << "\n"
            << "      package: " << textOf(game->getPackageName()) << "\n"
            << "      icon: " << textOf(game->getImageUrl()) << "\n";
        // Must be the same test as in downloadIcon, so that a refused name in the verdict can be
        // traced to a game in this list.
        if (!GameImplementationParser::isIconFileName(name)) {
            out << "      icon file: none, the name cannot be a file name\n";
        } else {
            out << "      icon file: " << name << ".png\n";
        }
    }
    if (count > 0) {
        out << "note: the promotion shows these games only once every icon above is saved in the writable "
               "folder; until then it shows the built-in list\n";
    }
}

void ConfigCheck::printErrors(const std::string& document, const std::vector<std::string>& badEntries,
                              std::ostream& out) const {
    // The game names a refused entry by its number alone; the lists are read in order and
    // each stops at its first such entry, so the n-th of these errors is the n-th list's.
    std::size_t located = 0;
    for (const std::string& error : errors_) {
        out << error << "\n";
        // Takes the next place only for errors of this kind. If the placements are sound and the
        // second game is refused, badEntries holds just that game's place and the first such error
        // gets it. The bound leaves an error without a place when the lint found none.
        if (error.find(" is not an object") != std::string::npos && located < badEntries.size()) {
            out << "  in " << badEntries[located++] << "\n";
        }
        // Applies to syntax errors. The lint cannot parse such a document either, so badEntries is
        // empty then and the line number is the only pointer.
        if (auto line = errorLineNumber(error)) {
            out << "  " << *line << " | " << documentLine(document, *line) << "\n";
        }
    }
}
