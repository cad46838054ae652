// The environment and the delegate the game-implementation fuzz targets hand to the
// parser: documents from the fuzz input instead of files, a record of what was cached
// and which icons were asked for, and the delegate's answers in the order they came.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "service/CrossPromo.h"
#include "service/GameImplementationEnvironment.h"
#include "service/NetworkAdObj.h"
#include "service/VandoServiceDelegate.h"

class FuzzEnvironment : public GameImplementationEnvironment {
public:
    std::optional<std::string> cached;
    std::optional<std::string> shipped;
    std::vector<std::string> saved;
    size_t iconRequests = 0;

    std::optional<std::string> readCachedDocument() override { return cached; }
    std::optional<std::string> readShippedDocument() override { return shipped; }
    void saveDocument(const std::string& text) override { saved.push_back(text); }
    void downloadIcon(const std::string&, const std::string&) override { ++iconRequests; }
    std::string writableDirectory() const override { return "/writable/"; }
};

class FuzzDelegate : public VandoServiceDelegate {
public:
    // 'A' for an ad placement answer, 'C' for a cross-promotion answer.
    std::string answers;

    void onAdMediationResponse(engine::Dictionary* placements) override {
        answers += 'A';
        if (!placements) return;
        // Every placement is a list of network entries.
        for (const std::string& tag : placements->allKeys()) {
            auto* networks = placements->get<engine::Array>(tag);
            FUZZ_CHECK(networks != nullptr);
            for (engine::Object* entry : *networks) FUZZ_CHECK(dynamic_cast<NetworkAdObj*>(entry) != nullptr);
        }
    }
    void onCrossPromoResponse(engine::Array* list, bool) override {
        answers += 'C';
        FUZZ_CHECK(list != nullptr);
        int previous = 0;
        bool first = true;
        for (engine::Object* record : *list) {
            auto* game = dynamic_cast<CrossPromo*>(record);
            FUZZ_CHECK(game != nullptr);
            // The list arrives in ascending priority.
            FUZZ_CHECK(first || previous <= game->getPriority());
            previous = game->getPriority();
            first = false;
        }
    }
};
