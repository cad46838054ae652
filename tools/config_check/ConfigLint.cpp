/*
 * Parses the document a second time with Jansson, apart from the game's parser, and returns notes
 * without printing. read hands the two lists to readPlacements and readGames, which run the small
 * checks on their entries and record at most one refused place per list. Placements must come
 * before games, because ConfigCheck matches badEntries to the parser's errors by position. Text
 * that does not parse, or whose root is not an object, gives empty notes.
 */
#include "ConfigLint.h"

#include <jansson.h>

#include <algorithm>
#include <iterator>

#include "ads/AdNetworkTable.h"
#include "ads/VandoAdServiceX.h"

namespace {

// The placement tags the game reads (the other tags are kept but never used).
constexpr const char* kTags[] = {"at_launch", "at_mid", "at_end"};

// Owns the one reference to the parsed tree, and copying is deleted because a second json_decref
// would release it twice. The values the functions below receive are borrowed from this tree and
// end with it. `root` is null when parsing fails, which json_decref accepts.
struct Document {
    explicit Document(const std::string& text) : root(json_loadb(text.data(), text.size(), 0, nullptr)) {}
    ~Document() { json_decref(root); }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    json_t* root;
};

std::string quoted(const char* text) { return std::string("\"") + (text ? text : "") + "\""; }

// Indexes count from 0 and the printed places from 1: i = 1 with the tag at_end gives
// adPlacementPriorities 2 (tag "at_end"). It may be called on an entry that is not an object, as
// json_object_get then returns null and the tag is left out.
std::string placementPlace(std::size_t i, json_t* placement) {
    std::string place = "adPlacementPriorities " + std::to_string(i + 1);
    const char* tag = json_string_value(json_object_get(placement, "adPlacementTag"));
    if (tag) place += " (tag " + quoted(tag) + ")";
    return place;
}

std::string gamePlace(std::size_t k, json_t* detail) {
    std::string place = "crossPromoDetails " + std::to_string(k + 1);
    const char* name =
        json_string_value(json_object_get(json_object_get(detail, "gameImpl"), "gameImplementationName"));
    if (name) place += " (" + quoted(name) + ")";
    return place;
}

// The game reads a priority that is not a whole number as 0.
void checkPriority(json_t* entry, const std::string& place, ConfigLint::Notes& notes) {
    json_t* priority = json_object_get(entry, "priority");
    // An absent priority passes without a warning. The test is on the JSON type, not the value, so
    // 5 passes while 5.0 and "5" are both reported.
    if (!priority || json_is_integer(priority)) return;
    std::string given =
        json_is_string(priority) ? "a string " + quoted(json_string_value(priority)) : "not a whole number";
    notes.warnings.push_back("warning: " + place + ": priority is " + given + ", which the game reads as 0");
}

void checkTag(json_t* placement, const std::string& place, ConfigLint::Notes& notes) {
    const char* tag = json_string_value(json_object_get(placement, "adPlacementTag"));
    // The null test must come first, since a std::string cannot be compared with a null pointer. A
    // missing tag is thus unknown too, and is shown as "".
    const bool known =
        tag && std::any_of(std::begin(kTags), std::end(kTags), [&](const char* t) { return std::string(t) == tag; });
    if (known) return;
    notes.warnings.push_back("warning: " + place + ": placement tag " + quoted(tag) +
                             " is none the game reads (at_launch, at_mid, at_end)");
}

void checkNetworkName(json_t* network, const std::string& place, ConfigLint::Notes& notes) {
    const char* name = json_string_value(json_object_get(network, "adNetworkName"));
    if (name && AdNetworkTable::byConfigurationName(name)) return;
    VandoAdServiceX* ads = VandoAdServiceX::sharedVandoAdServiceX();
    // Asks the ad service which network it falls back to, so the warning names the one really
    // served instead of a fixed default written here.
    const int id = ads->IntegerValueforString(name ? name : "");
    notes.warnings.push_back("warning: " + place + ": network name " + quoted(name) +
                             " is none of the network table's, so the game serves " + ads->getNetworkName(id) +
                             " there");
}

void readPlacements(json_t* placements, ConfigLint::Notes& notes) {
    if (!json_is_array(placements)) return;
    // One variable serves the outer list and the nested adPriorities, so only the first refused
    // place of either kind is kept. The walk goes on after it, to collect warnings from later
    // entries as well.
    std::string bad;
    for (std::size_t i = 0; i < json_array_size(placements); ++i) {
        json_t* placement = json_array_get(placements, i);
        const std::string place = placementPlace(i, placement);
        if (!json_is_object(placement)) {
            if (bad.empty()) bad = place;
            continue;
        }
        checkTag(placement, place, notes);
        json_t* networks = json_object_get(placement, "adPriorities");
        // json_array_size gives 0 for null or a value that is no array, so a placement without
        // adPriorities simply has no entries to check.
        for (std::size_t j = 0; j < json_array_size(networks); ++j) {
            json_t* network = json_array_get(networks, j);
            const std::string entry = place + ", adPriorities " + std::to_string(j + 1);
            if (!json_is_object(network)) {
                if (bad.empty()) bad = entry;
                continue;
            }
            checkNetworkName(network, entry, notes);
            checkPriority(network, entry, notes);
        }
    }
    if (!bad.empty()) notes.badEntries.push_back(bad);
}

void readGames(json_t* details, ConfigLint::Notes& notes) {
    if (!json_is_array(details)) return;
    std::string bad;
    for (std::size_t k = 0; k < json_array_size(details); ++k) {
        json_t* detail = json_array_get(details, k);
        const std::string place = gamePlace(k, detail);
        // A missing gameImpl is refused like one of the wrong type. The suffix tells the cases
        // apart: "crossPromoDetails 2" is itself no object, while "crossPromoDetails 2, its
        // gameImpl" has the fault one level down.
        if (!json_is_object(detail) || !json_is_object(json_object_get(detail, "gameImpl"))) {
            if (bad.empty()) bad = place + (json_is_object(detail) ? ", its gameImpl" : "");
            continue;
        }
        checkPriority(detail, place, notes);
    }
    if (!bad.empty()) notes.badEntries.push_back(bad);
}

}  // namespace

ConfigLint::Notes ConfigLint::read(const std::string& document) {
    Notes notes;
    const Document parsed(document);
    if (!json_is_object(parsed.root)) return notes;
    readPlacements(json_object_get(parsed.root, "adPlacementPriorities"), notes);
    // json_object_get passes null through, so a document without crossPromo reaches readGames as
    // null and adds no notes.
    readGames(json_object_get(json_object_get(parsed.root, "crossPromo"), "crossPromoDetails"), notes);
    return notes;
}
