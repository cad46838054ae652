// The privacy notice panel: it drops in over the main menu with a scrolling notice about
// privacy and advertising, a link to the full policy on the web and an accept button.
// Accepting stores "VandoPrivacyPolicy" in the settings store and slides the panel up out
// of the window, where it stays (removeFromParent does nothing) until its owner removes
// it with cleanup. The panel itself takes no touches: only its link, its accept button
// and its scroll view answer.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class MenuItem;
class ScrollView;
class Sprite;
}  // namespace engine

class VandoPrivacyPolicyX : public engine::Layer {
public:
    using Callback = std::function<void(engine::Object*)>;
    // The settings key that records the acceptance.
    static constexpr const char* kAcceptedKey = "VandoPrivacyPolicy";

    // The owner and the callback are kept for the caller; the panel never calls them.
    static VandoPrivacyPolicyX* create(engine::Object* owner, Callback callback);
    // Adds a new panel to `parent` while the notice has not been accepted.
    static void showPrivacyPolicy(engine::Node* parent);

    using Layer::init;
    bool init() override;

    void onEnter() override;
    // The panel stays where its closing animation left it; see the file comment.
    void removeFromParent() override;

    void privacyPolicyLinkCallback();
    void okayBtnCallback(engine::Object* sender);
    void removeFromParentWithAnimation(engine::Object* sender);

    // The notice as the text area shows it.
    std::string privacyText() const;

private:
    void setBackground();
    void setPrivacyText();

    engine::Size m_winSize;
    engine::Sprite* m_background = nullptr;
    engine::MenuItem* m_acceptButton = nullptr;
    engine::MenuItem* m_linkButton = nullptr;
    engine::ScrollView* m_textArea = nullptr;
    engine::Label* m_textLabel = nullptr;
    engine::Object* m_owner = nullptr;
    Callback m_callback;
    bool m_brandText = true;
    bool m_advertisingSection = true;
};
