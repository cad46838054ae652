// A fresh game for each scene test: the native host recording every host call, the
// settings store in a temporary folder, the sounds started, and ways to find what the
// child sees by the picture it shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/host/NativeHost.h"
#include "engine/runtime/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/services/Audio.h"
#include "engine/services/SettingsStore.h"
#include "platform/HostBridge.h"
#include "scenes/BaseScene.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

class PickerSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<engine::NativeHost>();
        host = owned.get();
        engine::Host::install(std::move(owned));
        engine::SettingsStore::shared().open(dir.file("settings.txt"));
        engine::Audio::shared().setObserver([this](const engine::Audio::Event& e) {
            if (e.channel == engine::Audio::Channel::Effect && e.action == engine::Audio::Action::Play)
                started.push_back(e.file);
        });
    }
    void TearDown() override {
        engine::Audio::shared().setObserver(nullptr);
        engine::setRandomSource(nullptr);
        engine::Host::install(nullptr);
        EngineFixture::TearDown();
    }

    // The game layer of the running scene, once no transition is running.
    static BaseScene* runningLayer() {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene || scene->isTransition()) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<BaseScene*>(child)) return layer;
        return nullptr;
    }
    template <class T>
    static bool isRunning() {
        return dynamic_cast<T*>(runningLayer()) != nullptr;
    }

    static std::string pictureOf(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : std::string();
    }
    static bool endsWith(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
    // Every sprite of the running scene showing `picture`; a menu item stands for its picture.
    static std::vector<engine::Node*> nodesShowing(const std::string& picture) {
        std::vector<engine::Node*> found;
        if (engine::Scene* scene = engine::Director::shared().getRunningScene()) collect(scene, picture, found);
        return found;
    }
    static engine::Node* nodeShowing(const std::string& picture) {
        const auto found = nodesShowing(picture);
        return found.empty() ? nullptr : found.front();
    }
    // The node and all its ancestors are visible.
    static bool onScreen(const engine::Node* node) {
        if (!node) return false;
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(centreOf(node));
    }
    int startedCount(const std::string& file) const {
        int n = 0;
        for (const auto& f : started) n += endsWith(f, file) ? 1 : 0;
        return n;
    }
    static bool effectPlaying(const std::string& file) {
        for (const auto& [id, effect] : engine::Audio::shared().effects())
            if (endsWith(effect.file, file)) return true;
        return false;
    }
    // The analytics events sent so far, as "category/action/label".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& call : host->callsTo(HostClasses::kAdsHandler, "GASendEvent")) {
            std::string line;
            for (const auto& arg : call.args)
                if (auto* s = std::get_if<std::string>(&arg)) line += (line.empty() ? "" : "/") + *s;
            out.push_back(line);
        }
        return out;
    }
    // Random numbers drawn from now on come from `values`; counts the draws.
    void randomSequence(std::vector<std::uint32_t> values) {
        draws = 0;
        engine::setRandomSource([this, values]() mutable {
            const std::uint32_t v = values.empty() ? 0u : values[draws % values.size()];
            ++draws;
            return v;
        });
    }

    TempDir dir;
    engine::NativeHost* host = nullptr;
    std::vector<std::string> started;
    std::size_t draws = 0;

private:
    static void collect(engine::Node* node, const std::string& picture, std::vector<engine::Node*>& found) {
        if (endsWith(pictureOf(node), picture)) {
            engine::Node* parent = node->getParent();
            found.push_back(dynamic_cast<engine::MenuItem*>(parent) ? parent : node);
        }
        for (engine::Node* child : node->getChildren()) collect(child, picture, found);
    }
};
