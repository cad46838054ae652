// The privacy notice panel on its own: dropping in, the link, accepting, sliding away,
// and the touches it leaves to what lies under it.
#include <gtest/gtest.h>

#include "engine/base/Object.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "platform/GameSettings.h"
#include "privacy/VandoPrivacyPolicyX.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
class PrivacyPanel : public SceneFixture {
protected:
    // A scene with a touch catcher under a new panel, the panel dropped in.
    void openPanel() {
        Scene* scene = Scene::create();
        catcher = TouchCatcher::create();
        // Goes in first and below the panel's order of 80, so it sees just the touches that the
        // panel leaves alone.
        scene->addChild(catcher);
        panel = VandoPrivacyPolicyX::create(scene, nullptr);
        ASSERT_NE(panel, nullptr);
        scene->addChild(panel, 80);
        runScene(scene);
        // Long enough for the drop to finish; a tap aimed earlier could miss a moving button.
        seconds(3.1);
    }
    bool acceptedInFile() const {
        // Opens the store again from its file, so the answer comes from what was written to disk
        // and not from a value held in memory. A missing key reads as not accepted.
        SettingsStore::shared().open(settingsPath());
        return SettingsStore::shared().getBoolForKey("VandoPrivacyPolicy", false);
    }
    Rect backgroundOnScreen() const {
        // The corner is converted to world coordinates but the size is taken as it is, so the
        // result holds only while the panel is not scaled.
        const Sprite* bg = privacyBackground(panel);
        const Vec2 low = bg->convertToWorldSpace(Vec2(0, 0));
        const Size s = bg->getContentSize();
        return Rect(low.x, low.y, s.width, s.height);
    }
    VandoPrivacyPolicyX* panel = nullptr;
    TouchCatcher* catcher = nullptr;
};
}  // namespace

TEST_F(PrivacyPanel, DropsInFromAboveTheWindowAndSettlesCentred) {
    Scene* scene = Scene::create();
    panel = VandoPrivacyPolicyX::create(scene, nullptr);
    scene->addChild(panel);
    runScene(scene);
    // Read before any time passes. The 1 allows the lower edge to sit exactly on the window's top
    // at 1024.
    EXPECT_GT(backgroundOnScreen().minY(), 1024 - 1);  // still above the window
    seconds(3.1);
    const Rect shown = backgroundOnScreen();
    // 384 and 512 are the middle of a 768 by 1024 window.
    EXPECT_NEAR(shown.midX(), 384, 0.5);
    EXPECT_NEAR(shown.midY(), 512, 0.5);
}

TEST_F(PrivacyPanel, AcceptStoresTheFlagOnDiskAndSlidesThePanelOutOfView) {
    openPanel();
    tap(centreOf(SceneProbe::itemShowing(panel, kPrivacyAcceptPicture)));
    // Checked before the slide, so the choice is on disk with the tap and not only once the panel
    // has gone.
    EXPECT_TRUE(acceptedInFile());
    seconds(1.6);
    EXPECT_GT(backgroundOnScreen().minY(), 1024);
    // It stays in the scene, out of sight, for its owner to remove.
    EXPECT_EQ(panel->getParent(), Director::shared().getRunningScene());
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(PrivacyPanel, LinkOpensThePolicyAndLeavesThePanelOpen) {
    openPanel();
    const Rect before = backgroundOnScreen();
    tap(centreOf(buttonLabelled("Privacy Policy", panel)));
    // Longer than the 1.6 s in which an accepted panel slides away, so a panel wrongly closing
    // would have moved by now.
    seconds(2);
    EXPECT_EQ(openedUrls(), std::vector<std::string>{GameSettings::kPrivacyPolicyUrl});
    EXPECT_FLOAT_EQ(backgroundOnScreen().minY(), before.minY());
    // Following the link must not count as accepting.
    EXPECT_FALSE(acceptedInFile());
}

TEST_F(PrivacyPanel, TouchesOutsideItsButtonsAndTextReachWhatLiesUnder) {
    openPanel();
    const Rect bg = backgroundOnScreen();
    // The header band: neither a button nor the text area.
    tap(Vec2(bg.midX(), bg.maxY() - 20));
    EXPECT_EQ(catcher->began, 1);
    tap(centreOf(SceneProbe::itemShowing(panel, kPrivacyAcceptPicture)));
    EXPECT_EQ(catcher->began, 1);  // the accept button keeps its tap
}

TEST_F(PrivacyPanel, NoticeNamesTheAddressesAndShowsFromItsTop) {
    openPanel();
    const std::string text = privacyNotice(panel)->getString();
    // With a start of 0, rfind can match only at the very beginning, so this checks how the text
    // starts.
    EXPECT_EQ(text.rfind("PRIVACY POLICY:\nAs a designer of kids games", 0), 0u);
    EXPECT_NE(text.find(std::string(GameSettings::kPrivacyPolicyDisplayAddress) + ".\n\n"), std::string::npos);
    EXPECT_NE(text.find("ADVERTISEMENT:\n"), std::string::npos);
    // Cuts as many characters from the end as the address has, so the text must finish with it,
    // without even a line break after it.
    EXPECT_EQ(text.substr(text.size() - std::string(GameSettings::kSupportEmail).size()), GameSettings::kSupportEmail);
    EXPECT_EQ(text.find("CAUTION"), std::string::npos);

    const Label* label = privacyNotice(panel);
    // Needed before front(), which must not be called on an empty list of lines.
    ASSERT_FALSE(label->getLines().empty());
    const Label::Line& first = label->getLines().front();
    // Raises the first line's origin by half a line height to get a point within the line, then
    // converts it to world coordinates, which the view rectangle uses.
    const Vec2 firstLine = label->convertToWorldSpace(first.origin + Vec2(0, label->getLineHeight() / 2));
    EXPECT_TRUE(privacyTextArea(panel)->viewRectInWorld().containsPoint(firstLine));
}

TEST_F(PrivacyPanel, ShowPrivacyPolicyAddsAPanelOnlyUntilAccepted) {
    // The parent is never put in a scene, so this handle is what keeps it alive through both
    // calls.
    Retained<Node> parent(Node::create());
    VandoPrivacyPolicyX::showPrivacyPolicy(parent.get());
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // Sets the flag directly, with no tap on Accept, so the second call depends on the stored
    // value alone. The count stays at 1: no panel is added, and the first one is not removed
    // either.
    SettingsStore::shared().setBoolForKey("VandoPrivacyPolicy", true);
    VandoPrivacyPolicyX::showPrivacyPolicy(parent.get());
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}
