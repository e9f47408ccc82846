#pragma once

#include "engine/canvas/Button.h"

namespace threefold {

// A button that is on or off and shows one of two nodes for it.
class Toggle : public Button {
    COMPONENT(Toggle, Button, mIsOn, mOnSign, mOffSign)

public:
    Delegate<void(bool)> ValueChanged;

    bool IsOn() const { return mIsOn; }
    // Raises ValueChanged when it is a change.
    void SetIsOn(bool isOn);

private:
    void Awake() override { ShowSigns(); }
    void OnClicked() override { SetIsOn(!mIsOn); }
    void ShowSigns();

    bool mIsOn = false;
    Ref<Node> mOnSign, mOffSign;
};

}  // namespace threefold
