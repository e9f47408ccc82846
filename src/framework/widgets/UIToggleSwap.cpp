/*
 * Flips a stored state on each click, shows the sign that belongs to it and reports it through
 * OnSwitch.
 */
#include "framework/widgets/UIToggleSwap.h"

#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"

namespace threefold {

REGISTER_COMPONENT(UIToggleSwap)

void UIToggleSwap::Awake() {
    mBtnClick = GetComponent<Button>();
    mBtnClick->Clicked += {this, &UIToggleSwap::OnClick};
}

void UIToggleSwap::SetIsOn(bool isOn) {
    // State and signs change first, so an OnSwitch listener already reads the new IsOn.
    SetIsOnWithoutEvent(isOn);
    OnSwitch(mIsOn);
}

void UIToggleSwap::SetIsOnWithoutEvent(bool isOn) {
    mIsOn = isOn;
    if (mSignOn) mSignOn->SetActive(isOn);
    if (mSignOff) mSignOff->SetActive(!isOn);
}

void UIToggleSwap::OnClick() {
    SetIsOn(!mIsOn);
    BQUtils::PlaySound(mClickSound);
}

}  // namespace threefold
