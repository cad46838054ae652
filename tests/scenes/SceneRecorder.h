// A fixture for playing one care scene like a child: a fresh engine and game state per
// case, a native host recording the analytics, the settings store in a temporary folder,
// and a record of every sound effect started. Nodes are found the way a player sees
// them: by the picture they show.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/host/NativeHost.h"
#include "engine/runtime/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/Transition.h"
#include "engine/services/Audio.h"
#include "engine/services/SettingsStore.h"
#include "platform/HostBridge.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

class SceneRecorder : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<engine::NativeHost>();
        host = owned.get();
        engine::Host::install(std::move(owned));
        engine::SettingsStore::shared().open(dir.file("settings.txt"));
        engine::Audio::shared().setObserver([this](const engine::Audio::Event& e) {
            if (e.channel == engine::Audio::Channel::Effect && e.action == engine::Audio::Action::Play) {
                effects.push_back(e.file);
            }
        });
    }
    void TearDown() override {
        engine::Audio::shared().setObserver(nullptr);
        engine::Host::install(nullptr);
        EngineFixture::TearDown();
    }

    static GameManager* game() { return GameManager::sharedGameManager(); }

    // The game layer of the running scene, if it is a T.
    template <class T>
    static T* running() {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (T* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }

    // The scene is being replaced through the game's fade through white of 0.5 s.
    static void expectWhiteFade() {
        auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::shared().getRunningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->getFadeColor(), engine::Color3B::white());
        EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    }

    static void collect(engine::Node* node, std::vector<engine::Node*>& out) {
        out.push_back(node);
        for (engine::Node* child : node->getChildren()) collect(child, out);
    }
    static std::vector<engine::Node*> allNodes() {
        std::vector<engine::Node*> out;
        if (engine::Scene* scene = engine::Director::shared().getRunningScene()) collect(scene, out);
        return out;
    }
    static std::string pictureOf(const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : std::string();
    }
    // Every sprite of the running scene that shows the picture, in tree order.
    static std::vector<engine::Sprite*> sprites(const std::string& picture) {
        std::vector<engine::Sprite*> out;
        for (engine::Node* node : allNodes()) {
            if (pictureOf(node) == picture) out.push_back(static_cast<engine::Sprite*>(node));
        }
        return out;
    }
    static engine::Sprite* sprite(const std::string& picture) {
        auto found = sprites(picture);
        return found.empty() ? nullptr : found.front();
    }
    // The button (menu item) whose picture this is.
    static engine::MenuItem* button(const std::string& picture) {
        engine::Sprite* image = sprite(picture);
        return image ? dynamic_cast<engine::MenuItem*>(image->getParent()) : nullptr;
    }
    // The bars that show this picture.
    static std::vector<engine::ProgressBar*> bars(const std::string& picture) {
        std::vector<engine::ProgressBar*> out;
        for (engine::Node* node : allNodes()) {
            auto* bar = dynamic_cast<engine::ProgressBar*>(node);
            if (bar && pictureOf(bar->getPicture()) == picture) out.push_back(bar);
        }
        return out;
    }
    // Shown on screen: the node and all its ancestors visible.
    static bool shown(const engine::Node* node) {
        for (; node; node = node->getParent()) {
            if (!node->isVisible()) return false;
        }
        return true;
    }
    // A node's centre moved to a point: drags in window space.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
        touchDown(from);
        for (int i = 1; i <= steps; ++i) {
            touchMove(from + (to - from) * (float(i) / float(steps)));
            frames(1);
        }
        touchUp(to);
    }
    std::vector<std::string> screens() const { return argsOf("GASendScreenMeasure"); }
    // Analytics events as "category/action/label".
    std::vector<std::string> events() const { return argsOf("GASendEvent"); }
    int count(const std::string& effect) const {
        int n = 0;
        for (const std::string& file : effects) n += file == effect;
        return n;
    }

    TempDir dir;
    engine::NativeHost* host = nullptr;
    std::vector<std::string> effects;

private:
    std::vector<std::string> argsOf(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& call : host->callsTo(HostClasses::kAdsHandler, method)) {
            std::string joined;
            for (const auto& arg : call.args) {
                if (!joined.empty()) joined += "/";
                if (const auto* text = std::get_if<std::string>(&arg)) joined += *text;
            }
            out.push_back(joined);
        }
        return out;
    }
};
