/*
 * Builds the whole panel in init, then lets three callbacks drive it. Digit taps append to the
 * answer label, whose text is the only record of what was typed; Done compares that text with the
 * decimal form of m_answer. Done and Cancel both switch the menus off and end in
 * removeFromParentWithAnimation, which slides the panel away and reports the close once. The
 * background must exist before the keypad and the question, because both are placed in its
 * coordinates and added to it.
 */
#include "privacy/VandoParentalGateX.h"

#include <string>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Random.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kFont = "fonts/Roboto-Bold.ttf";
constexpr const char* kButtonPicture = "VandoParentalControls/pgx_btn_default.png";
constexpr const char* kButtonPressedPicture = "VandoParentalControls/pgx_btn_pressed.png";

// Divides a design size by the content scale factor, so 35 becomes 17.5 at a factor of 2.
float scaled(float size) { return size / Director::shared().getContentScaleFactor(); }

// A keypad button: the default and pressed pictures with a centred caption.
MenuItemSprite* keypadButton(const std::string& caption, float fontSize, MenuItem::Callback callback) {
    MenuItemSprite* button = MenuItemSprite::create(Sprite::create(kButtonPicture),
                                                    Sprite::create(kButtonPressedPicture), std::move(callback));
    // A null result is passed on: setKeypad leaves out a digit that has no button and checks
    // Cancel and Done before placing them.
    if (!button) return nullptr;
    Label* label = Label::create(caption, kFont, scaled(fontSize));
    const Size s = button->getContentSize();
    label->setPosition(0.5f * s.width, 0.5f * s.height);
    button->addChild(label, 1);
    return button;
}
}  // namespace

VandoParentalGateX* VandoParentalGateX::create(Object* target, Callback successCallback, Callback closeCallback) {
    VandoParentalGateX* gate = createAutoreleased<VandoParentalGateX>();
    if (!gate) return nullptr;
    // The target is a plain pointer that is not retained. It also acts as a switch: with a null
    // target the close callback is not called, while the success callback does not look at it.
    gate->m_target = target;
    gate->m_successCallback = std::move(successCallback);
    gate->m_closeCallback = std::move(closeCallback);
    return gate;
}

VandoParentalGateX::~VandoParentalGateX() = default;

// Fails when the background or the keypad picture cannot be made. The checks stand between the
// steps because setKeypad and setCase use m_background without testing it.
bool VandoParentalGateX::init() {
    if (!Layer::init()) return false;
    m_digitsTyped = 0;
    m_winSize = Director::shared().getWinSize();
    setTouchEnabled(true);
    setBackground();
    if (!m_background) return false;
    setKeypad();
    if (!m_keypadBase) return false;
    setCase();
    return true;
}

void VandoParentalGateX::setBackground() {
    m_background = Sprite::create("VandoParentalControls/pgx_background.png");
    if (!m_background) return;
    m_background->setPosition(0.5f * m_winSize.width, 0.5f * m_winSize.height);
    addChild(m_background);
    // The icon is optional; without it the panel is still usable, so init does not fail.
    if (Sprite* icon = Sprite::create("Icon@2x.png")) {
        icon->setPosition(0.6f * icon->getContentSize().width, 0.9f * m_background->getContentSize().height);
        icon->setScale(0.65f);
        m_background->addChild(icon);
    }
}

void VandoParentalGateX::setKeypad() {
    m_keypadBase = Sprite::create("VandoParentalControls/pgx_keypad_base.png");
    if (!m_keypadBase) return;
    const Size bg = m_background->getContentSize();
    const Size kb = m_keypadBase->getContentSize();
    // Half its own height above the background's lower edge, so the keypad rests on that edge,
    // centred across.
    m_keypadBase->setPosition(0.5f * bg.width, 0.5f * kb.height);
    m_background->addChild(m_keypadBase);

    m_keypadButtons.reset(Array::create());
    std::vector<MenuItem*> digits;
    for (int digit = 0; digit <= 9; ++digit) {
        MenuItemSprite* button =
            keypadButton(std::to_string(digit), 35, [this](Object* sender) { numericBtnCallback(sender); });
        if (!button) continue;
        const Size s = button->getContentSize();
        if (digit == 0) {
            button->setPosition(0.5f * kb.width, 0.8f * s.height);
        } else {
            // Digits 1 to 9 fill three rows above the one shared by 0, Cancel and Done. For 7,
            // column is 6 % 3 = 0 and row is 3 - 6 / 3 = 1; for 1, row is 3, the highest, since y
            // grows upward.
            const int column = (digit - 1) % 3;
            const int row = 3 - (digit - 1) / 3;
            // With a button 100 wide the columns stand at 90, 212.5 and 335.
            button->setPosition(0.9f * s.width + 1.225f * s.width * float(column),
                                0.75f * s.height + 1.3f * s.height * float(row));
        }
        // numericBtnCallback reads the digit back from this tag, so tag and caption must agree.
        button->setTag(digit);
        m_keypadButtons->addObject(button);
        digits.push_back(button);
    }
    m_digitMenu = Menu::createWithItems(digits);
    // With the menu at the origin, the positions given to its items are positions on the keypad
    // base.
    m_digitMenu->setPosition(0, 0);
    m_keypadBase->addChild(m_digitMenu, 1);

    m_cancelButton = keypadButton("Cancel", 18, [this](Object* sender) {
        closeButtons();
        removeFromParentWithAnimation(sender);
    });
    m_doneButton = keypadButton("Done", 25, [this](Object*) { doneBtnCallback(); });
    if (m_cancelButton) {
        const Size s = m_cancelButton->getContentSize();
        m_cancelButton->setPosition(0.9f * s.width, 0.8f * s.height);
        // Done mirrors Cancel from the right edge and uses Cancel's size, which holds because both
        // come from the same pictures.
        if (m_doneButton) m_doneButton->setPosition(kb.width - 0.91f * s.width, 0.8f * s.height);
    }
    m_buttonMenu = Menu::create({m_cancelButton, m_doneButton});
    m_buttonMenu->setPosition(0, 0);
    m_keypadBase->addChild(m_buttonMenu, 1);
}

void VandoParentalGateX::setCase() {
    m_answer = 0;
    m_operation = int(random32() & 1u);
    // The remainder is taken while the number is still unsigned, so it cannot be negative: first
    // is 1 to 99 and second 1 to 50. The largest sum is 149, which fits kMaxDigits.
    int first = int(random32() % 99u) + 1;
    int second = int(random32() % 50u) + 1;
    std::string question;
    if (m_operation == kSum) {
        question = std::to_string(first) + " + " + std::to_string(second) + " =";
        m_answer = first + second;
    } else {
        // The keypad has no minus sign, so the larger number goes first: 12 and 40 become "40 - 12
        // =" with the answer 28. Equal numbers give 0.
        if (first < second) std::swap(first, second);
        question = std::to_string(first) + " - " + std::to_string(second) + " =";
        m_answer = first - second;
    }

    const Size bg = m_background->getContentSize();
    m_questionLabel = Label::create(question, kFont, scaled(50));
    m_questionLabel->setColor(Color3B(255, 0, 0));
    m_questionLabel->setPosition(0.3f * bg.width, 0.62f * bg.height);
    m_background->addChild(m_questionLabel);

    // The starting "0" counts as an answer, so a difference of 0 is answered by tapping Done
    // alone.
    m_answerLabel = Label::create("0", kFont, scaled(35));
    m_answerLabel->setColor(Color3B(0, 0, 0));
    m_answerBox = Sprite::create("VandoParentalControls/pgx_edit_box.png");
    if (m_answerBox) {
        m_answerBox->setPosition(0.7f * bg.width, 0.62f * bg.height);
        m_background->addChild(m_answerBox);
        const Size box = m_answerBox->getContentSize();
        m_answerLabel->setPosition(0.5f * box.width, 0.5f * box.height);
        m_answerBox->addChild(m_answerLabel);
    } else {
        m_answerLabel->setPosition(0.7f * bg.width, 0.62f * bg.height);
        m_background->addChild(m_answerLabel);
    }
}

// Lower numbers are served first: WayOutGate passes its cover's priority minus one so that these
// buttons get a touch before the cover takes it.
void VandoParentalGateX::setButtonsTouchPriority(int priority) {
    if (m_digitMenu) m_digitMenu->setTouchPriority(priority);
    if (m_buttonMenu) m_buttonMenu->setTouchPriority(priority);
}

void VandoParentalGateX::onEnter() {
    Layer::onEnter();
    // Starts one window height up and drops by 0.95 of the layer's own height; with both at 1000
    // it comes to rest at 50.
    setPosition(0, m_winSize.height);
    runAction(
        Sequence::create(EaseElasticOut::create(MoveBy::create(1.5f, Vec2(0, -0.95f * getContentSize().height)), 0.5f),
                         CallFunc::create([this] { setTouchEnabled(false); })));
}

// The first digit replaces the "0" and later ones are appended; a leading zero is ignored and not
// counted. Tapping 0, 4, 2 shows "42" with m_digitsTyped at 2. Taps after the third counted digit
// do nothing.
void VandoParentalGateX::numericBtnCallback(Object* button) {
    auto* item = dynamic_cast<Node*>(button);
    if (!item || m_digitsTyped >= kMaxDigits) return;
    const int digit = item->getTag();
    const std::string& shown = m_answerLabel->getString();
    if (shown == "0" && digit == 0) return;
    m_answerLabel->setString(shown == "0" ? std::to_string(digit) : shown + std::to_string(digit));
    ++m_digitsTyped;
}

void VandoParentalGateX::doneBtnCallback() {
    closeButtons();
    // Compared before the verdict overwrites the typed text in the same label.
    const bool right = std::to_string(m_answer) == m_answerLabel->getString();
    if (right) {
        m_answerLabel->setString("Verification Successful!");
        m_answerLabel->setColor(Color3B(0, 255, 0));
    } else {
        m_answerLabel->setString("Verification Failed!");
        m_answerLabel->setColor(Color3B(255, 0, 0));
    }
    m_answerLabel->setFontSize(scaled(35));
    // Runs before the verdict blinks, so the success callback comes ahead of the close callback.
    // The panel must outlive this call, because the lines below still use its members.
    if (right && m_successCallback) m_successCallback(nullptr);

    // The label leaves the answer box for the background, and removal drops the parent's hold on
    // it; this reference keeps it alive until it has been added again.
    Retained<Label> keep(m_answerLabel);
    m_answerLabel->removeFromParentAndCleanup(true);
    const Size bg = m_background->getContentSize();
    m_answerLabel->setPosition(0.5f * bg.width, 0.74f * bg.height);
    m_background->addChild(m_answerLabel, 2);
    m_answerLabel->runAction(
        Sequence::create(Blink::create(1.0f, 3), CallFunc::create([this] { removeFromParentWithAnimation(nullptr); })));
}

void VandoParentalGateX::closeButtons() {
    if (m_digitMenu) m_digitMenu->setEnabled(false);
    if (m_buttonMenu) m_buttonMenu->setEnabled(false);
}

void VandoParentalGateX::removeFromParentWithAnimation(Object*) {
    // A second call stops here, so the slide starts once and the close callback is called at most
    // once.
    if (m_closing) return;
    m_closing = true;
    const float rise = 1.5f * m_background->getContentSize().height;
    runAction(Sequence::create(EaseElasticOut::create(MoveBy::create(1.5f, Vec2(0, rise)), 1.5f),
                               CallFunc::create([this] { removeFromParentAndCleanup(true); })));
    // Called as the slide begins, not when it ends; an owner that removes the panel itself has to
    // wait out the 1.5 seconds, as WayOutGate does.
    if (m_target && m_closeCallback) m_closeCallback(nullptr);
}
