// What the menu and panel tests share: a fresh engine on a 768 x 1024 frame, a recording
// native host, the settings store in a temporary directory, and ears on the audio player.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/host/NativeHost.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/services/Audio.h"
#include "engine/services/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

class MenusFixture : public EngineFixture {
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
