#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace threefold {

class Button;

// A switch on a button that shows one of two signs.
class UIToggleSwap : public Component {
    COMPONENT(UIToggleSwap, Component, mSignOn, mSignOff, mClickSound, mIsOn)

public:
    Delegate<void(bool)> OnSwitch;

    bool IsOn() const { return mIsOn; }
    // Raises OnSwitch even when nothing changes.
    void SetIsOn(bool isOn);
    bool IsOnWithoutEvent() const { return mIsOn; }
    void SetIsOnWithoutEvent(bool isOn);
    void OnClick();

private:
    void Awake() override;

    Ref<Node> mSignOn, mSignOff;
    std::string mClickSound = "SEClick";
    Ref<Button> mBtnClick;
    bool mIsOn = false;
};

}  // namespace threefold
