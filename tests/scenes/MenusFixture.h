// What the menu and panel tests share: a fresh engine on a 768 x 1024 frame, a recording
// native host, the settings store in a temporary directory, and ears on the audio player.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/host/NativeHost.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "engine/services/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

class MenusFixture : public EngineFixture {
public:
    // The layer of type T of the running scene, or null (also during a transition).
    template <class T>
    static T* runningLayer() {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene || scene->isTransition()) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }

protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<engine::NativeHost>();
        host = owned.get();
        engine::Host::install(std::move(owned));
        engine::SettingsStore::shared().open(settingsPath());
        engine::Audio::shared().setObserver([this](const engine::Audio::Event& e) {
            if (e.action != engine::Audio::Action::Play) return;
            (e.channel == engine::Audio::Channel::Music ? musicStarted : effectsStarted).push_back(e.file);
        });
    }
    void TearDown() override {
        engine::Audio::shared().setObserver(nullptr);
        engine::Host::install(nullptr);
        EngineFixture::TearDown();
    }
    std::string settingsPath() const { return dir.file("settings.txt"); }
    // The host calls of the host activity's openURL, as the addresses they opened.
    std::vector<std::string> openedUrls() const;
    int effectCount(const std::string& file) const;
    // Analytics events sent through the host, as "category/action/label".
    std::vector<std::string> analyticsEvents() const;

    // Every node of type T under `root` (root included), depth first.
    template <class T>
    static std::vector<T*> findAll(engine::Node* root) {
        std::vector<T*> found;
        if (!root) return found;
        if (auto* node = dynamic_cast<T*>(root)) found.push_back(node);
        for (engine::Node* child : root->getChildren()) {
            auto more = findAll<T>(child);
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    }
    // The sprites of the running scene showing `picture`.
    static std::vector<engine::Sprite*> spritesShowing(const std::string& picture);
    // The menu item of the running scene whose normal picture is `picture`, or null.
    static engine::MenuItemSprite* itemShowing(const std::string& picture);

    TempDir dir;
    engine::NativeHost* host = nullptr;
    std::vector<std::string> effectsStarted;
    std::vector<std::string> musicStarted;
};

// A full-window layer under everything else that counts the touches nobody took.
class TouchCatcher : public engine::Layer {
public:
    static TouchCatcher* create() { return engine::createAutoreleased<TouchCatcher>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    void onTouchesBegan(const engine::TouchSet& touches) override { began += int(touches.size()); }
    int began = 0;
};
