// A fresh engine and game for each care-scene test: a native host that records the
// host calls, the settings store in a temporary folder, the sounds that start and stop,
// and ways to reach the running scene's nodes by the names the scenes give them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/host/NativeHost.h"
#include "engine/runtime/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "engine/services/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

class CareSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<engine::NativeHost>();
        host = owned.get();
        engine::Host::install(std::move(owned));
        engine::SettingsStore::shared().open(dir.file("settings.txt"));
        sounds.clear();
        engine::Audio::shared().setObserver([this](const engine::Audio::Event& e) {
            if (e.channel == engine::Audio::Channel::Effect) sounds.emplace_back(e.action, e.file);
        });
    }
    void TearDown() override {
        engine::Audio::shared().setObserver(nullptr);
        engine::Host::install(nullptr);
        EngineFixture::TearDown();
    }

    // The background fills the 768 x 1024 window, so its space is the window's.
    static engine::Vec2 at(float fx, float fy) { return engine::Vec2(fx * 768.0f, fy * 1024.0f); }

    engine::Node* node(const std::string& name) const {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        return scene ? scene->findByName(name) : nullptr;
    }
    // The base's next button: the navigation item at 0.8 of the window's height.
    engine::MenuItem* nextButton() const {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        return scene ? findNext(scene) : nullptr;
    }
    static engine::MenuItem* findNext(engine::Node* n) {
        auto* item = dynamic_cast<engine::MenuItem*>(n);
        if (item && item->getPositionY() == 0.8f * 1024.0f) return item;
        for (engine::Node* child : n->getChildren()) {
            if (engine::MenuItem* found = findNext(child)) return found;
        }
        return nullptr;
    }
    engine::Vec2 posOf(const std::string& name) const { return node(name)->getPosition(); }

    // Down at `from`, one move to each point, up at the last.
    void drag(engine::Vec2 from, std::initializer_list<engine::Vec2> points) {
        touchDown(from);
        engine::Vec2 last = from;
        for (engine::Vec2 p : points) {
            touchMove(p);
            last = p;
        }
        touchUp(last);
    }

    int count(engine::Audio::Action action, const std::string& file) const {
        int n = 0;
        for (const auto& [a, f] : sounds) n += (a == action && f == file) ? 1 : 0;
        return n;
    }
    int played(const std::string& file) const { return count(engine::Audio::Action::Play, file); }
    int stopped(const std::string& file) const { return count(engine::Audio::Action::Stop, file); }
    bool isLooping(const std::string& file) const {
        for (const auto& [id, effect] : engine::Audio::shared().effects()) {
            if (effect.file == file && effect.loop) return true;
        }
        return false;
    }

    TempDir dir;
    engine::NativeHost* host = nullptr;
    std::vector<std::pair<engine::Audio::Action, std::string>> sounds;
};
