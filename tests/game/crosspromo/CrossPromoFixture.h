// What every cross-promotion test stands on: the scene tests' fixture, with its host
// answering network status, Google Play sign-in and the installed-app check, the writable
// directory in the temporary folder, promoted games whose icons are real files, and the
// frame loop paced for answers from a service on loopback.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/scene/Menu.h"
#include "scenes/BaseScene.h"
#include "support/SceneFixture.h"

// The screen the promotion leads to, standing for the main menu.
class NextScreen : public BaseScene {
public:
    static NextScreen* create() { return engine::createAutoreleased<NextScreen>(); }
};

class CrossPromoFixture : public SceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames until `done` holds or 20 s of wall time have passed (for loopback answers).
    template <class Done>
    void framesUntil(Done done) {
        for (int i = 0; i < 4000 && !done(); ++i) waitFrame();
    }
    void waitFrame();

    // Taps `item` as a child would: when it sits in a scroll view outside the part shown,
    // the row is first dragged sideways until it is in view.
    void revealAndTap(engine::MenuItem* item);
    // Every menu item under `root`, in drawing order, visible ones only.
    static std::vector<engine::MenuItem*> menuItems(engine::Node* root);
    // The picture a menu item shows (its normal image's).
    using SceneFixture::pictureOf;
    static std::string pictureOf(engine::MenuItem* item);

    // A list of `count` games whose icons are files written into the writable directory
    // ("<writable>/G<n>.png"), with packages "com.test.g<n>".
    engine::Array* gamesWithIcons(int count);
    std::string iconPath(int n) const;
    // The cross-promotion's analytics events, each as its three texts.
    std::vector<std::vector<std::string>> analyticsEvents() const;

    std::string writable_;
    int network_ = 0;
    bool signedIn_ = false;
    std::set<std::string> installed_;
};
