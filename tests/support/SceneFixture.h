// A fresh game for each scene test, and the one way scene tests look at it: a native host
// that records every host call, the settings store in a temporary folder, ears on the
// audio player, and the running scene's nodes found as the player's own drivers find them
// (SceneProbe): by the picture they show, the caption they carry, their type, or, for the
// parts a test names, by the pictures the part can show.
//
// Coordinates are engine space (bottom-left origin) on the default 768 x 1024 frame, so a
// scene's background space is the window's. Main thread only, like the game.
// Sections: Nodes of the running scene; Touches; What the host and the speakers were told.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SceneProbe.h"
#include "core/GameManager.h"
#include "engine/base/Geometry.h"
#include "engine/common/Texture.h"
#include "engine/host/NativeHost.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "engine/services/SettingsStore.h"
#include "scenes/BaseScene.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

class SceneFixture : public EngineFixture {
public:
    // The layer of type T of the running scene, or null (also during a transition).
    template <class T = BaseScene>
    static T* runningLayer() {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene || scene->isTransition()) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }
    template <class T>
    static bool isRunning() {
        return runningLayer<T>() != nullptr;
    }

protected:
    void SetUp() override;
    void TearDown() override;

    static GameManager* game();
    std::string settingsPath() const { return dir.file("settings.txt"); }

    // [SECTION] Nodes of the running scene

    static engine::Scene* runningScene() { return engine::Director::shared().getRunningScene(); }
    // Every node of the running scene, depth first.
    static std::vector<engine::Node*> allNodes() { return SceneProbe::nodesUnder(runningScene()); }
    // Every node of type T under `root` (root included), depth first.
    template <class T>
    static std::vector<T*> findAll(engine::Node* root) {
        std::vector<T*> found;
        for (engine::Node* node : SceneProbe::nodesUnder(root)) {
            if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
        }
        return found;
    }
    static std::string pictureOf(const engine::Node* node) { return SceneProbe::pictureOf(node); }
    static bool endsWith(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
    // The sprites of the running scene showing `picture`, shown or not, in tree order.
    static std::vector<engine::Sprite*> sprites(const std::string& picture);
    static engine::Sprite* sprite(const std::string& picture);
    // What a finger taps to reach a picture whose path ends with `tail` ("BabyBoy/body.png"):
    // its menu item when the sprite is one's image, else the sprite.
    static std::vector<engine::Node*> nodesShowing(const std::string& tail);
    static engine::Node* nodeShowing(const std::string& tail);
    // The menu item whose picture (normal image) is `picture`, or null.
    static engine::MenuItemSprite* button(const std::string& picture);
    // The menu item under `root` (the running scene by default) whose caption reads `caption`.
    static engine::MenuItem* buttonLabelled(const std::string& caption, engine::Node* root = nullptr);
    // The progress bars showing `picture`.
    static std::vector<engine::ProgressBar*> bars(const std::string& picture);
    // The node and all its ancestors are visible.
    static bool onScreen(const engine::Node* node);
    // The base's next button: the navigation item at 0.8 of the window's height.
    static engine::MenuItem* nextButton();

    // The kit's panels under `root`, found as a child sees them. The parental gate: its
    // picture, the question beside the answer box and the box's text (its keys are
    // buttonLabelled "0" to "9", "Done" and "Cancel"). The privacy panel: its picture,
    // the scrolling text area and the notice in it (its buttons: button() of the accept
    // picture, buttonLabelled "Privacy Policy").
    static engine::Sprite* gateBackground(engine::Node* root);
    static engine::Label* gateQuestion(engine::Node* root);
    static engine::Label* gateAnswer(engine::Node* root);
    static engine::Sprite* privacyBackground(engine::Node* root);
    static engine::ScrollView* privacyTextArea(engine::Node* root);
    static engine::Label* privacyNotice(engine::Node* root);
    static constexpr const char* kPrivacyAcceptPicture = "VandoParentalControls/ppx_accept.png";

    // The parts a test names, each by the pictures it can show (a part that changes its
    // picture lists them all). node(name) finds the first sprite showing one of them; a
    // name the table lacks fails the test.
    using Parts = std::map<std::string, std::vector<std::string>>;
    engine::Node* node(const std::string& name) const;
    engine::Vec2 posOf(const std::string& name) const { return node(name)->getPosition(); }
    // The background fills the 768 x 1024 window, so its space is the window's.
    static engine::Vec2 at(float fx, float fy) { return engine::Vec2(fx * 768.0f, fy * 1024.0f); }

    // [SECTION] Touches

    void tapNode(const engine::Node* node);
    // Down at `from`, one move to each point, up at the last.
    void drag(engine::Vec2 from, std::initializer_list<engine::Vec2> points);
    // Down at `from`, `steps` moves a frame apart to `to`, up there.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);

    // [SECTION] What the host and the speakers were told

    // Analytics events as "category/action/label", and reported screens.
    std::vector<std::string> events() const { return argsOf("GASendEvent"); }
    std::vector<std::string> screens() const { return argsOf("GASendScreenMeasure"); }
    // The addresses the host activity's openURL was asked to open.
    std::vector<std::string> openedUrls() const;
    // How often an effect was started (since `effects` was last cleared), or stopped.
    int played(const std::string& file) const;
    int stopped(const std::string& file) const { return count(engine::Audio::Action::Stop, file); }
    // An effect of that file is playing (looping, for isLooping).
    static bool effectPlaying(const std::string& file);
    static bool isLooping(const std::string& file);

    // Random numbers drawn from now on come from `values`, in turn; `draws` counts them.
    void randomSequence(std::vector<std::uint32_t> values);

    // The scene is being replaced through the game's fade through white of 0.5 s.
    static void expectWhiteFade();

    TempDir dir;
    engine::NativeHost* host = nullptr;
    Parts parts;
    // Every effect action, and the files of effects and music started, in order.
    std::vector<std::pair<engine::Audio::Action, std::string>> sounds;
    std::vector<std::string> effects;
    std::vector<std::string> musicStarted;
    std::size_t draws = 0;

private:
    int count(engine::Audio::Action action, const std::string& file) const;
    std::vector<std::string> argsOf(const std::string& method) const;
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
