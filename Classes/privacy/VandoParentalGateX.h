// The parental gate: a panel that asks a sum or a difference of small numbers before an
// adult-only action. It drops in from the top with the question, a three-digit answer
// box, a keypad and Cancel and Done. A right answer calls the success callback; Done and
// Cancel both close the panel, which calls the close callback. The callbacks get a null
// argument. Once Done or Cancel has been tapped the buttons take no more taps, so neither
// callback fires twice and the verdict in the box stays as it is shown.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Array;
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

class VandoParentalGateX : public engine::Layer {
public:
    using Callback = std::function<void(engine::Object*)>;
    enum Operation { kSum = 0, kDifference = 1 };
    static constexpr int kMaxDigits = 3;

    static VandoParentalGateX* create(engine::Object* target, Callback successCallback, Callback closeCallback);
    ~VandoParentalGateX() override;

    using Layer::init;
    bool init() override;
    void onEnter() override;

    void numericBtnCallback(engine::Object* button);
    void doneBtnCallback();
    void removeFromParentWithAnimation(engine::Object* sender);

    // The touch priority of the keypad and the Cancel and Done buttons (menus' own by
    // default); a caller that covers the screen under the gate puts them ahead of it.
    void setButtonsTouchPriority(int priority);

private:
    void setBackground();
    void setKeypad();
    void setCase();
    void closeButtons();

    int m_answer = 0;
    int m_operation = kSum;
    int m_digitsTyped = 0;
    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_keypadBase = nullptr;
    engine::Sprite* m_answerBox = nullptr;
    engine::Label* m_questionLabel = nullptr;
    engine::Label* m_answerLabel = nullptr;
    engine::Retained<engine::Array> m_keypadButtons;
    engine::Menu* m_digitMenu = nullptr;
    engine::Menu* m_buttonMenu = nullptr;
    engine::MenuItem* m_doneButton = nullptr;
    engine::MenuItem* m_cancelButton = nullptr;
    engine::Size m_winSize;
    engine::Object* m_target = nullptr;
    Callback m_successCallback;
    Callback m_closeCallback;
    bool m_closing = false;
};
