/*
 * Passes a click on the tab's button on with the tab's index, and switches its optional marker
 * nodes.
 */
#include "framework/widgets/TabButton.h"

#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"

namespace threefold {

REGISTER_COMPONENT(TabButton)

void TabButton::Awake() {
    mBtn = GetNode()->GetComponentInChildren<Button>(true);
    UIUtils::BindBtn(mBtn, {this, &TabButton::OnClick});
}

void TabButton::SetOn(bool isOn) {
    if (mGobOn) mGobOn->SetActive(isOn);
    if (mGobOff) mGobOff->SetActive(!isOn);
}

void TabButton::SetOnlyOn(std::span<const Ref<TabButton>> row, int place) {
    // The place is a position in the row, not mIndex; -1 switches all of them off.
    for (int i = 0; i < std::ssize(row); ++i) row[i]->SetOn(i == place);
}

void TabButton::SetLocked(bool locked) {
    if (mGobLock) mGobLock->SetActive(locked);
}

}  // namespace threefold
