// Test doubles for the game-service parsing: an environment with an in-memory cache and
// shipped configuration that records saves and icon downloads, a delegate that records
// its answers in order, and a capture of the log and error streams.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "service/CrossPromo.h"
#include "service/GameImplementationEnvironment.h"
#include "service/VandoServiceDelegate.h"

class FakeEnvironment : public GameImplementationEnvironment {
public:
    std::optional<std::string> cache;
    std::optional<std::string> shipped;
    std::vector<std::string> saved;
    std::vector<std::pair<std::string, std::string>> downloads;  // url, game name

    std::optional<std::string> readCachedDocument() override { return cache; }
    std::optional<std::string> readShippedDocument() override { return shipped; }
    void saveDocument(const std::string& text) override {
        saved.push_back(text);
        cache = text;
    }
    void downloadIcon(const std::string& url, const std::string& gameName) override {
        downloads.emplace_back(url, gameName);
    }
    std::string writableDirectory() const override { return "/data/brimble/"; }
};

// One entry per delegate answer: "ads:null", "ads:<tags joined by ,>", or
// "games:<names joined by ,>" (the super mode is kept apart).
class RecordingDelegate : public VandoServiceDelegate {
public:
    std::vector<std::string> answers;
    engine::Retained<engine::Dictionary> lastPlacements;
    engine::Retained<engine::Array> lastGames;
    bool lastSuperMode = false;

    void onAdMediationResponse(engine::Dictionary* placements) override {
        lastPlacements.reset(placements);
        if (!placements) {
            answers.push_back("ads:null");
            return;
        }
        std::string tags;
        for (const std::string& tag : placements->allKeys()) tags += (tags.empty() ? "" : ",") + tag;
        answers.push_back("ads:" + tags);
    }
    void onCrossPromoResponse(engine::Array* list, bool superMode) override {
        lastGames.reset(list);
        lastSuperMode = superMode;
        std::string names;
        for (engine::Object* object : *list) {
            auto* game = dynamic_cast<CrossPromo*>(object);
            names += (names.empty() ? "" : ",") + (game && game->getName() ? game->getName()->text() : "?");
        }
        answers.push_back("games:" + names);
    }
};

class StreamCapture {
public:
    StreamCapture() {
        engine::setLogSink([this](engine::LogStream stream, const std::string& line) {
            (stream == engine::LogStream::Error ? errors : log).push_back(line);
        });
    }
    ~StreamCapture() { engine::setLogSink(nullptr); }
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    std::vector<std::string> log;
    std::vector<std::string> errors;
};
