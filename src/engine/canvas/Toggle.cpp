/*
 * Stores the new state first, then switches the two nodes, then tells listeners, so a callback
 * finds everything already changed.
 */
#include "engine/canvas/Toggle.h"

#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(Toggle)

void Toggle::SetIsOn(bool isOn) {
    if (std::exchange(mIsOn, isOn) == isOn) return;
    ShowSigns();
    ValueChanged(isOn);
}

void Toggle::ShowSigns() {
    if (mOnSign) mOnSign->SetActive(mIsOn);
    if (mOffSign) mOffSign->SetActive(!mIsOn);
}

}  // namespace threefold
