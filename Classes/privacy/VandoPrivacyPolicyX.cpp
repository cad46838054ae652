/*
 * Puts up the notice and remembers its acceptance under one settings key, which showPrivacyPolicy
 * reads and okayBtnCallback writes. init builds the background with its link and accept button
 * first and the scrolling text second, because the text area is placed by the accept button's
 * size. The two ways on from the panel are separate: the link goes through WayOutGate and leaves
 * the panel up, while accepting stores the flag and starts the closing slide.
 */
#include "privacy/VandoPrivacyPolicyX.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "platform/GameSettings.h"
#include "platform/PlatformServices.h"
#include "privacy/WayOutGate.h"

using namespace engine;

namespace {
constexpr const char* kFont = "Arial";
constexpr float kFontSize = 20;
}  // namespace

VandoPrivacyPolicyX* VandoPrivacyPolicyX::create(Object* owner, Callback callback) {
    VandoPrivacyPolicyX* panel = createAutoreleased<VandoPrivacyPolicyX>();
    if (!panel) return nullptr;
    panel->m_owner = owner;
    panel->m_callback = std::move(callback);
    return panel;
}

void VandoPrivacyPolicyX::showPrivacyPolicy(Node* parent) {
    // The default of false makes a missing key count as not accepted, so the notice comes back at
    // each call until the accept button is tapped.
    if (!parent || SettingsStore::shared().getBoolForKey(kAcceptedKey, false)) return;
    if (VandoPrivacyPolicyX* panel = create(nullptr, nullptr)) parent->addChild(panel);
}

bool VandoPrivacyPolicyX::init() {
    if (!Layer::init()) return false;
    // These flags choose the paragraphs in privacyText, so they have to be set before
    // setPrivacyText builds the label.
    m_brandText = true;
    m_advertisingSection = true;
    m_winSize = Director::shared().getWinSize();
    setBackground();
    if (!m_background) return false;
    setPrivacyText();
    return true;
}

void VandoPrivacyPolicyX::setBackground() {
    m_background = Sprite::create("VandoParentalControls/ppx_background.png");
    if (!m_background) return;
    m_background->setPosition(0.5f * m_winSize.width, 0.5f * m_winSize.height);
    addChild(m_background);
    const Size bg = m_background->getContentSize();

    if (Sprite* header = Sprite::create("VandoParentalControls/ppx_header.png")) {
        const Size hs = header->getContentSize();
        header->setPosition(0.5f * bg.width, bg.height - 0.5f * hs.height);
        m_background->addChild(header);
        // The icon is placed in the header's coordinates and belongs to it, so without a header
        // there is no icon either.
        if (Sprite* icon = Sprite::create("Icon@2x.png")) {
            icon->setPosition(0.9f * icon->getContentSize().width, 0.5f * hs.height);
            header->addChild(icon);
        }
    }

    const float scale = Director::shared().getContentScaleFactor();
    Label* linkText = Label::create("Privacy Policy", kFont, kFontSize / scale);
    linkText->setColor(Color3B(0, 0, 255));
    m_linkButton = MenuItemLabel::create(linkText, [this](Object*) { privacyPolicyLinkCallback(); });
    const Size ls = m_linkButton->getContentSize();
    m_linkButton->setPosition(0.6f * ls.width, 0.8f * ls.height);

    m_acceptButton =
        MenuItemImage::create("VandoParentalControls/ppx_accept.png", [this](Object* s) { okayBtnCallback(s); });
    Menu* menu = Menu::create({m_linkButton, m_acceptButton});
    if (m_acceptButton) {
        // Leaves a gap of 10 under the button: at a height of 80 its centre is at 50 and its lower
        // edge at 10.
        m_acceptButton->setPosition(0.5f * bg.width, 0.5f * m_acceptButton->getContentSize().height + 10);
    }
    menu->setPosition(0, 0);
    m_background->addChild(menu, 1);
}

// The two flags work independently: the first picks one of two opening paragraphs, the second adds
// the advertising and help section. Both openings end in a blank line, so the section can follow
// either one directly.
std::string VandoPrivacyPolicyX::privacyText() const {
    std::string text;
    if (m_brandText) {
        text +=
            "PRIVACY POLICY:\nAs a designer of kids games, we understand how important privacy is in this modern, "
            "digital world. You can read our privacy policy here: ";
        text += GameSettings::kPrivacyPolicyDisplayAddress;
        text += ".\n\n";
    } else {
        text +=
            "PRIVACY POLICY:\nWe understand how important privacy is in this modern, digital world. You can read "
            "our privacy policy here: ";
        text += GameSettings::kOtherBrandPrivacyAddress;
        text += ".\n\n";
        text += "CAUTION: This app is not intented for use by kids under 13 years of age.\n\n";
    }
    if (m_advertisingSection) {
        text +=
            "ADVERTISEMENT:\nThis app contains advertisements which may take you outside of our app.\n\n"
            "NEED HELP?\nContact us with any questions or comments: ";
        text += GameSettings::kSupportEmail;
    }
    return text;
}

void VandoPrivacyPolicyX::setPrivacyText() {
    const Size bg = m_background->getContentSize();
    m_textArea = ScrollView::create(Size(0.94f * bg.width, 0.4f * bg.height));
    m_textArea->setDirection(ScrollView::Direction::Vertical);
    m_textArea->setBounceable(true);
    // The content is 0.9 of the background's height and the view 0.4, so for a background 1000
    // high, 900 units scroll through a window of 400.
    m_textArea->setContentSize(Size(0.94f * bg.width, 0.9f * bg.height));
    if (m_acceptButton) {
        const Size as = m_acceptButton->getContentSize();
        // Keeps the text clear of the accept button: with a button 80 high, its upper edge is at
        // 90 and the text area starts at 152.
        m_textArea->setPosition(0.1f * as.width, 1.9f * as.height);
    }
    m_background->addChild(m_textArea);

    // Rounded down to a whole font size: 20 at a scale factor of 1.5 gives 13, not 13.33.
    const float size = std::floor(kFontSize / Director::shared().getContentScaleFactor());
    m_textLabel = Label::create(privacyText(), kFont, size, Size(0.9f * bg.width, bg.height), HAlign::Left, VAlign::Top);
    m_textLabel->setColor(Color3B(0, 0, 0));
    const Size ts = m_textLabel->getContentSize();
    // Alpha 0 makes the backing invisible; it only carries the label inside the scrolling
    // container.
    ColorLayer* backing = ColorLayer::create(Color4B(255, 255, 255, 0), ts.width, ts.height);
    backing->setPosition(0, 0);
    // The label's box is as tall as the background. For 1000, a box centred at 400 has its top at
    // 900, the top of the scrolling content, where the text begins.
    m_textLabel->setPosition(0.5f * ts.width, 0.4f * bg.height);
    backing->addChild(m_textLabel);
    m_textArea->getContainer()->addChild(backing);

    // y grows upward, so an offset of 0 would show the end of the content. The minimum offset
    // brings its top into view, and the notice opens at its first line.
    Vec2 top = m_textArea->minContainerOffset();
    top.x = 0;
    m_textArea->setContentOffset(top, false);
}

void VandoPrivacyPolicyX::onEnter() {
    Layer::onEnter();
    // Starts one window height up and drops by the layer's own height, so a layer as tall as the
    // window ends at 0.
    setPosition(0, m_winSize.height);
    runAction(EaseElasticOut::create(MoveBy::create(3.0f, Vec2(0, -getContentSize().height)), 0.5f));
}

void VandoPrivacyPolicyX::removeFromParent() {}

void VandoPrivacyPolicyX::privacyPolicyLinkCallback() {
    // The function captures nothing, so it does not depend on the panel still being there when the
    // gate is answered. With the gate off it runs at once.
    WayOutGate::open(this, [] { HostActivity::openURL(GameSettings::kPrivacyPolicyUrl); });
}

void VandoPrivacyPolicyX::okayBtnCallback(Object* sender) {
    SettingsStore::shared().setBoolForKey(kAcceptedKey, true);
    // Flushed before the slide starts, so the acceptance does not wait for a later save.
    SettingsStore::shared().flush();
    removeFromParentWithAnimation(sender);
}

void VandoPrivacyPolicyX::removeFromParentWithAnimation(Object*) {
    // One and a half background heights, so a background 600 high rises by 900.
    const float rise = 1.5f * m_background->getContentSize().height;
    runAction(Sequence::create(EaseElasticOut::create(MoveBy::create(1.5f, Vec2(0, rise)), 1.5f),
                               CallFunc::create([this] { removeFromParent(); })));
}
