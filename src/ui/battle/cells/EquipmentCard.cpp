/*
 * Reports presses on a hand card through its delegates and opens the details after a short one.
 * OnPointerDown stores the time that OnPointerClick measures from. ResetIconPos puts an icon that
 * was moved elsewhere back into the card.
 */
#include "ui/battle/cells/EquipmentCard.h"

#include "battle/BattleTypes.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "ui/battle/cells/EquipmentIcon.h"
#include "ui/battle/details/UIPanelEquipmentDetail.h"

namespace threefold {

REGISTER_COMPONENT(EquipmentCard)

void EquipmentCard::Init(int equipmentID) {
    mEIcon->Show(equipmentID);
}

EquipmentIcon* EquipmentCard::EIcon() const {
    return mEIcon;
}

void EquipmentCard::ResetIconPos() {
    // The parent is set first, because the anchored position is relative to it.
    mEIcon->MyRct()->SetParent(mCtnEquipment);
    mEIcon->MyRct()->SetAnchoredPosition({});
}

void EquipmentCard::OnPointerDown(const PointerEvent&) {
    mPressStartTime = Time::ScaledSinceSceneLoad();
    DelPickUp(this);
}

void EquipmentCard::OnPointerClick(const PointerEvent&) {
    if (Time::ScaledSinceSceneLoad() - mPressStartTime >= TAP_SECONDS) return;
    BQUtils::OpenPanel<UIPanelEquipmentDetail>({.EquipmentID = mEIcon->EquipmentID()});
}

}  // namespace threefold
