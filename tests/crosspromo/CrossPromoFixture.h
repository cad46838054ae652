// What every cross-promotion test stands on: a native host that answers network status,
// Google Play sign-in and the installed-app check and records every call (store links,
// analytics), the settings store and the writable directory in a temporary folder, the
// placeholder resources, and helpers that find what the running screen shows.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/host/NativeHost.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scenes/BaseScene.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

// The screen the promotion leads to, standing for the main menu.
class NextScreen : public BaseScene {
public:
    static NextScreen* create() { return engine::createAutoreleased<NextScreen>(); }
};

class CrossPromoFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first layer of type T in the running scene, or null.
    template <class T>
    static T* running() {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }
    // Frames until `done` holds or 20 s of wall time have passed (for loopback answers).
    template <class Done>
    void framesUntil(Done done) {
        for (int i = 0; i < 4000 && !done(); ++i) waitFrame();
    }
    void waitFrame();

    // Every menu item under `root`, in drawing order, visible ones only.
    static std::vector<engine::MenuItem*> menuItems(engine::Node* root);
    // The picture a menu item shows (the key its texture was loaded under).
    static std::string pictureOf(engine::MenuItem* item);
    static bool endsWith(const std::string& text, const std::string& tail);

    // A list of `count` games whose icons are files written into the writable directory
    // ("<writable>/G<n>.png"), with packages "com.test.g<n>".
    engine::Array* gamesWithIcons(int count);
    std::string iconPath(int n) const;
    // Host calls recorded so far: store links, and the cross-promotion's analytics events.
    std::vector<std::string> openedUrls() const;
    std::vector<std::vector<std::string>> analyticsEvents() const;

    TempDir dir_;
    std::string writable_;
    engine::NativeHost* host_ = nullptr;
    int network_ = 0;
    bool signedIn_ = false;
    std::set<std::string> installed_;
};
