#include "service/GameImplementationParser.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

#include "crosspromo/CrossPromoX.h"
#include "engine/base/Log.h"
#include "service/CrossPromo.h"
#include "service/GameImplementationEnvironment.h"
#include "service/NetworkAdObj.h"
#include "service/VandoServiceDelegate.h"

namespace {

// A member by a literal name, whose length is known without counting.
template <std::size_t N>
json_t* member(json_t* object, const char (&key)[N]) {
    return json_object_getn(object, key, N - 1);
}

// A member that is missing or of another type reads as the empty text. The text stays
// the document's own (no copy) for as long as the document lives.
template <std::size_t N>
const char* stringMember(json_t* object, const char (&key)[N]) {
    json_t* value = member(object, key);
    return json_is_string(value) ? json_string_value(value) : "";
}

// A member that is missing or of another type reads as 0; values beyond int are clamped.
template <std::size_t N>
int integerMember(json_t* object, const char (&key)[N]) {
    json_t* value = member(object, key);
    if (!json_is_integer(value)) return 0;
    const json_int_t n = json_integer_value(value);
    return static_cast<int>(std::clamp<json_int_t>(n, INT_MIN, INT_MAX));
}

int ordinal(size_t index) { return static_cast<int>(std::min<size_t>(index, INT_MAX - 1)) + 1; }
int position(size_t index) { return static_cast<int>(std::min<size_t>(index, INT_MAX)); }

struct DocumentRoot {
    explicit DocumentRoot(json_t* root) : root(root) {}
    ~DocumentRoot() { json_decref(root); }
    DocumentRoot(const DocumentRoot&) = delete;
    DocumentRoot& operator=(const DocumentRoot&) = delete;
    json_t* root;
};

}  // namespace

GameImplementationParser::GameImplementationParser(GameImplementationEnvironment& environment)
    : environment_(environment), adPlacements_(engine::Dictionary::create()), crossPromoList_(engine::Array::create()) {}

void GameImplementationParser::setAdPlacementDictionay(engine::Dictionary* placements) {
    adPlacements_.reset(placements ? placements : engine::Dictionary::create());
}

void GameImplementationParser::setCrossPromoList(engine::Array* list) {
    crossPromoList_.reset(list ? list : engine::Array::create());
}

bool GameImplementationParser::parseResponseFromNetwork(const std::string& body, const std::string& source) {
    // The answer is text ended by its first zero byte (a C server may send one after its
    // document): what follows that byte is not read, and only the text before it is
    // cached. Without one, the document must fill the answer: anything after it makes
    // the whole answer unusable, so it can never reach the cache.
    const std::string_view text = std::string_view(body).substr(0, body.find('\0'));
    json_error_t error;
    DocumentRoot document(json_loadb(text.data(), text.size(), 0, &error));
    // Jansson's words alone ("'[' or '{' expected near end of file") do not say which
    // text they are about.
    if (!source.empty() && !json_is_object(document.root)) {
        engine::errorf("error: %s is not a JSON object; the game falls back to its cache", source.c_str());
    }
    if (!document.root) {
        getGameImplementationFromFile(kAllSections);
        engine::errorf("error: on line %d: %s", error.line, error.text);
        return false;
    }
    if (!json_is_object(document.root)) {
        getGameImplementationFromFile(kAllSections);
        engine::errorLine("error: root is not a valid JSON object");
        return false;
    }
    applyCrossPromoMode(document.root);
    applyChildrenAdPacing(document.root);

    engine::logLine("SDK::ADMEDIATION PARSING");
    bool adPlacementsGood = false;
    json_t* placements = json_object_get(document.root, "adPlacementPriorities");
    if (json_is_array(placements)) {
        adPlacementsGood = parseAdPlacementPriorities(placements, false);
    } else {
        engine::logLine("SDK::adPlacementPriorities data not find");
        engine::errorLine("error: Ad Placement Priorities is not a valid JSON Array");
        getGameImplementationFromFile(kAdPlacementsOnly);
    }

    engine::logLine("SDK::CROSS PROMO PARSING");
    bool crossPromoGood = false;
    json_t* crossPromo = json_object_get(document.root, "crossPromo");
    if (json_is_object(crossPromo)) {
        crossPromoGood = parseCrossPromo(crossPromo, false);
    } else {
        getGameImplementationFromFile(kCrossPromoOnly);
    }

    // Only a document that is good in every section may replace the cache: a partly bad
    // answer must not wipe out the good copy that its bad section was just read from.
    if (adPlacementsGood && crossPromoGood) environment_.saveDocument(std::string(text));
    return adPlacementsGood && crossPromoGood;
}

bool GameImplementationParser::parseResponseFromFile(const char* text, int selector) {
    return parseCachedDocument(text, text ? std::strlen(text) : 0, selector);
}

bool GameImplementationParser::parseCachedDocument(const char* text, std::size_t length, int selector) {
    if (!text) {
        sendResponseCallBacksInCaseOfFailure(selector);
        return false;
    }
    json_error_t error;
    DocumentRoot document(json_loadb(text, length, 0, &error));
    if (!document.root) {
        engine::errorf("error: on line %d: %s", error.line, error.text);
        sendResponseCallBacksInCaseOfFailure(selector);
        return false;
    }
    if (!json_is_object(document.root)) {
        engine::errorLine("error: root is not a valid JSON object");
        sendResponseCallBacksInCaseOfFailure(selector);
        return false;
    }
    applyCrossPromoMode(document.root);
    applyChildrenAdPacing(document.root);

    bool good = true;
    if (selector == kAllSections || selector == kAdPlacementsOnly) {
        json_t* placements = json_object_get(document.root, "adPlacementPriorities");
        if (json_is_array(placements)) {
            good = parseAdPlacementPriorities(placements, true) && good;
        } else {
            engine::errorLine("error: Ad Placement Priorities is not a valid JSON Array");
            if (delegate_) {
                engine::logLine("SDK::Sending Ad Mediation Delegate");
                delegate_->onAdMediationResponse(nullptr);
            }
            // The games of such a copy are still read: a delegate left without its
            // cross-promotion answer would keep the loading screen waiting for its time-out.
            good = false;
        }
    }
    if (selector == kAllSections || selector == kCrossPromoOnly) {
        engine::logLine("SDK::CROSS PROMO PARSING");
        json_t* crossPromo = json_object_get(document.root, "crossPromo");
        if (json_is_object(crossPromo)) {
            good = parseCrossPromo(crossPromo, true) && good;
        } else {
            sendCrossromoDelegate(engine::Array::create());
            good = false;
        }
    }
    return good;
}

void GameImplementationParser::getGameImplementationFromFile(int selector) {
    engine::logLine("SDK::Reading game implementation From File");
    const std::optional<std::string> text = readDocument();
    parseCachedDocument(text ? text->data() : nullptr, text ? text->size() : 0, selector);
}

std::optional<std::string> GameImplementationParser::readDocument() {
    std::optional<std::string> cached = environment_.readCachedDocument();
    if (cached) {
        json_error_t error;
        DocumentRoot document(json_loadb(cached->data(), cached->size(), 0, &error));
        if (json_is_object(document.root)) return cached;
        // A torn or damaged cache must not hide the shipped configuration.
        engine::logLine("SDK::cache file is damaged, reading the shipped configuration");
    }
    return environment_.readShippedDocument();
}

void GameImplementationParser::applyCrossPromoMode(json_t* root) {
    json_t* mode = json_object_get(root, "crossPromoMode");
    if (!json_is_boolean(mode)) return;
    superCrossPromoMode_ = json_is_true(mode);
    engine::logf("crossPromoMode = %s", superCrossPromoMode_ ? "TRUE" : "FALSE");
}

void GameImplementationParser::applyChildrenAdPacing(json_t* root) {
    json_t* pacing = json_object_get(root, "childrenAdPacing");
    if (!json_is_object(pacing) || !delegate_) return;
    // A day at most between shows, a thousand shows a session: beyond that a value is a
    // mistake, and the game keeps its own.
    auto seconds = [pacing](const char* key) {
        json_t* value = json_object_get(pacing, key);
        const double number = json_is_number(value) ? json_number_value(value) : -1;
        return number >= 0 && number <= 86400 ? number : -1.0;
    };
    json_t* most = json_object_get(pacing, "interstitialsPerSession");
    const json_int_t count = json_is_integer(most) ? json_integer_value(most) : -1;
    delegate_->onChildrenAdPacing(seconds("firstInterstitialSeconds"), seconds("interstitialGapSeconds"),
                                  count >= 0 && count <= 1000 ? static_cast<int>(count) : -1);
}

bool GameImplementationParser::parseAdPlacementPriorities(json_t* placements, bool fromCache) {
    bool good = true;
    for (size_t i = 0; good && i < json_array_size(placements); ++i) {
        json_t* placement = json_array_get(placements, i);
        if (!json_is_object(placement)) {
            engine::logLine("SDK::adPlacementPriorities data not find 1");
            engine::errorf("error: commit data %d is not an object", ordinal(i));
            good = false;
            break;
        }
        const char* tag = stringMember(placement, "adPlacementTag");
        engine::logf("SDK::id: %d, Placement Tag: %s", position(i), tag);
        json_t* networks = member(placement, "adPriorities");
        if (!json_is_array(networks)) {
            engine::logLine("SDK::adNetworks data not find");
            engine::errorLine("error: Ad Network Priorities is not a valid JSON Array");
            good = false;
            break;
        }
        engine::Array* entries = engine::Array::create();
        entries->reserve(json_array_size(networks));
        for (size_t j = 0; j < json_array_size(networks); ++j) {
            json_t* network = json_array_get(networks, j);
            if (!json_is_object(network)) {
                engine::errorf("error: commit data %d is not an object", ordinal(j));
                good = false;
                break;
            }
            const char* name = stringMember(network, "adNetworkName");
            const char* type = stringMember(network, "adTypeTag");
            const int priority = integerMember(network, "priority");
            engine::logf("SDK::Network id: %d | Name: %s | Priority : %d | Type: %s", position(j), name, priority, type);
            entries->addObject(NetworkAdObj::create(name, position(j), priority, type));
        }
        if (good) adPlacements_->setObject(entries, tag);
    }

    if (good) {
        engine::logLine("SDK::Done Parsing Ad Mediation");
        if (delegate_) {
            engine::logLine("SDK::TEST::Sending Ad Mediation Delegate");
            delegate_->onAdMediationResponse(adPlacements_.get());
        }
        return true;
    }
    if (fromCache) {
        if (delegate_) delegate_->onAdMediationResponse(nullptr);
    } else {
        getGameImplementationFromFile(kAdPlacementsOnly);
    }
    return false;
}

bool GameImplementationParser::parseCrossPromo(json_t* crossPromo, bool fromCache) {
    bool good = true;
    engine::Array* list = engine::Array::create();
    json_t* details = member(crossPromo, "crossPromoDetails");
    if (!json_is_array(details)) {
        engine::logLine("SDK::cross Promo Details tag empty");
        engine::errorLine("error: Cross Promo Details is not a valid JSON Array");
        good = false;
    } else if (json_array_size(details) == 0) {
        good = false;
    } else {
        engine::logf("SDK::cross promo array size %i", position(json_array_size(details)));
        list->reserve(json_array_size(details));
        const std::string directory = environment_.writableDirectory();
        std::string localImagePath;
        for (size_t k = 0; k < json_array_size(details); ++k) {
            json_t* detail = json_array_get(details, k);
            if (!json_is_object(detail)) {
                engine::logf("SDK::cross Promo Details object empty == %i", position(k));
                engine::errorf("error: commit data %d is not an object", ordinal(k));
                good = false;
                break;
            }
            const int priority = integerMember(detail, "priority");
            json_t* game = member(detail, "gameImpl");
            if (!json_is_object(game)) {
                engine::logf("SDK::Game Implementation Details object empty == %i", position(k));
                engine::errorf("error: commit data %d is not an object", ordinal(k));
                good = false;
                break;
            }
            const char* name = stringMember(game, "gameImplementationName");
            const char* icon = stringMember(game, "icon");
            const char* link = stringMember(game, "link");
            const char* key = stringMember(game, "gameImplementationKey");
            const char* package = stringMember(game, "packageName");
            // A name that cannot be a file name gets no local picture, so the lists never
            // load a file outside the writable directory or one that no download made.
            localImagePath.clear();
            if (isIconFileName(name)) localImagePath.append(directory).append(name).append(".png");
            CrossPromo* record = CrossPromo::create(priority, name, icon, localImagePath.c_str(), link, key, package);
            list->addObject(record);
            engine::logf(
                "SDK::cPromoObj Name : %s, Image url : %s, LocalImagePath : %s , Market url == %s, "
                "Package Name : %s",
                name, icon, localImagePath.c_str(), link, package);
        }
    }

    if (good) {
        engine::logf("SDK::coss Promo Games Array %i", position(list->count()));
        sortPriorities(list);
        // A service may list any number of games: only the icons the screens can show are
        // fetched (the saved icons of the others stay as they are), in the order shown.
        for (CrossPromo* shown : CrossPromoX::gamesTheScreensCanShow(list))
            environment_.downloadIcon(shown->getImageUrl()->text(), shown->getName()->text());
        crossPromoList_.reset(list);
        engine::logLine("SDK::Going to send delegate");
        if (delegate_) sendCrossromoDelegate(list);
        return true;
    }
    if (fromCache) {
        sendCrossromoDelegate(engine::Array::create());
    } else {
        getGameImplementationFromFile(kCrossPromoOnly);
    }
    return false;
}

void GameImplementationParser::sendCrossromoDelegate(engine::Array* list) {
    if (!delegate_) return;
    engine::logLine("SDK::Sending Empty Array in Delegate");
    delegate_->onCrossPromoResponse(list, superCrossPromoMode_);
    engine::logLine("SDK::Done Sending Delegate");
}

void GameImplementationParser::sendResponseCallBacksInCaseOfFailure(int selector) {
    if (!delegate_) return;
    if (selector == kAllSections || selector == kAdPlacementsOnly) delegate_->onAdMediationResponse(nullptr);
    if (selector == kAllSections || selector == kCrossPromoOnly) sendCrossromoDelegate(engine::Array::create());
}

engine::Array* GameImplementationParser::sortPriorities(engine::Array* list) {
    if (!list) return nullptr;
    // Each record's priority read once, then a stable sort: the order of passes of
    // neighbour swaps, in n log n.
    struct Ranked {
        int priority;
        engine::Retained<engine::Object> record;
    };
    std::vector<Ranked> records;
    records.reserve(list->count());
    for (engine::Object* record : *list) {
        auto* game = dynamic_cast<CrossPromo*>(record);
        records.push_back({game ? game->getPriority() : 0, record});
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const Ranked& a, const Ranked& b) { return a.priority < b.priority; });
    list->removeAllObjects();
    for (const Ranked& r : records) list->addObject(r.record.get());
    return list;
}

bool GameImplementationParser::isIconFileName(std::string_view gameName) {
    if (gameName.empty() || gameName == "." || gameName == "..") return false;
    return gameName.find_first_of("/\\") == std::string::npos;
}
