/*
 * Shows the awakening affixes of one piece of equipment as a row of slots, each locked, unlocked
 * or open to recasting. The list's SetData works out the state of each slot and hands it to an
 * item, which keeps the affix and the equipment's id for its later clicks. A locked slot's
 * challenge starts the awakening battle through a rewarded video. Lock clicks only send events;
 * the buttons change when RefreshItemAwakeLockState is called with the locked ids.
 */
#include "ui/battle/awakening/AwakeAffixShowList.h"

#include <algorithm>

#include "battle/run/BattleAwake.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/flow/ProcedureAwake.h"
#include "framework/helpers/ShowOnly.h"
#include "framework/helpers/UIUtils.h"
#include "sdk/game/SDKManager.h"

namespace threefold {

REGISTER_COMPONENT(AwakeAffixShowItem)
REGISTER_COMPONENT(AwakeAffixShowList)

namespace {

using State = AwakeAffixShowItemStateType;

// An awake id is the equipment's id times this, plus a slot counted from 1: slot 3 of equipment 12
// is 1203. Slots must stay below 100, or they run into the next equipment's ids.
constexpr int AWAKE_IDS_PER_PIECE = 100;

int SlotNumber(const EquipmentAffixData& affix) {
    return affix.AwakeID % AWAKE_IDS_PER_PIECE;
}

}  // namespace

void AwakeAffixShowItem::Awake() {
    UIUtils::BindBtn(mBtnChallenge, {this, &AwakeAffixShowItem::OnClickLockStateAwakeChallenge});
    UIUtils::BindBtn(Gob_AwakeUnLock->GetComponent<Button>(), {this, &AwakeAffixShowItem::OnClick2LockAffix});
    UIUtils::BindBtn(Gob_AwakeLock->GetComponent<Button>(), {this, &AwakeAffixShowItem::OnClick2UnlockAffix});
}

void AwakeAffixShowItem::SetData(State state, const EquipmentAffixData& affix, int equipmentID) {
    GetNode()->SetActive(true);
    mCurShowState = state;
    mAffixData = affix;
    mEquipmentID = equipmentID;
    // The state's number picks what is shown, so the enum's values must keep matching the order
    // under Gob_ShowStates.
    ShowOnly(Gob_ShowStates, static_cast<int>(state));
    switch (state) {
        case State::Lock:
            return SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_UnlockAwake);
        case State::Unlcok:
            return ShowAffix(affix, Img_Quality_Unlcok, Tex_AffixInfo_Unlcok);
        case State::Recast:
            return ShowAffix(affix, Img_Quality_Recast, Tex_AffixInfo_Recast);
    }
}

void AwakeAffixShowItem::OnClickLockStateAwakeChallenge() {
    if (mCurShowState != State::Lock) return;
    // The ids are copied at the click, so a later SetData on this item cannot change which battle
    // the video starts.
    SDKManager::Instance().ShowRV(SDKRVPos::RV_UnlockAwake, [equipmentID = mEquipmentID, awakeID = AwakeID()] {
        BattleAwake::Instance().StartAwake(equipmentID, awakeID);
        ProcedureManager::Instance().ChangeProcedure<ProcedureAwake>();
    });
}

// The two buttons show the present state, so a click on the unlocked one asks for a lock.
void AwakeAffixShowItem::OnClick2LockAffix() {
    EventManager::Instance().Send(EVT_LOCK_AFFIX, AwakeID());
}

void AwakeAffixShowItem::OnClick2UnlockAffix() {
    EventManager::Instance().Send(EVT_UNLOCK_AFFIX, AwakeID());
}

void AwakeAffixShowList::SetData(const std::vector<EquipmentAffixData>& affixes, int slotCount, int equipmentID) {
    mAwakeAffixShowItems.HideUnused(0);
    for (int slot = 1; slot <= slotCount; ++slot) {
        const auto affix = std::ranges::find(affixes, slot, SlotNumber);
        const bool isOpen = affix != affixes.end();
        // Recasting needs as many affixes as slots: with 2 of 3, the two found are unlocked and
        // the third is locked.
        const State state = std::ssize(affixes) == slotCount ? State::Recast : isOpen ? State::Unlcok : State::Lock;
        // A locked slot still needs its id, which its challenge passes on.
        const EquipmentAffixData empty{.AwakeID = equipmentID * AWAKE_IDS_PER_PIECE + slot};
        const Ref<Node> item = mAwakeAffixShowItems.Show(slot - 1, Pfb_AwakeAffixShowItem, GetNode());
        item->GetComponent<AwakeAffixShowItem>()->SetData(state, isOpen ? *affix : empty, equipmentID);
    }
}

void AwakeAffixShowList::RefreshItemAwakeLockState(const std::vector<int>& lockedAwakeIDs) {
    for (const auto& item : GetNode()->GetComponentsInChildren<AwakeAffixShowItem>()) {
        const bool isLocked = std::ranges::count(lockedAwakeIDs, item->AwakeID()) > 0;
        item->Gob_AwakeLock->SetActive(isLocked);
        // At MAX_LOCKS the unlocked items lose their button, so no further lock can be asked for
        // here.
        item->Gob_AwakeUnLock->SetActive(!isLocked && std::ssize(lockedAwakeIDs) < MAX_LOCKS);
    }
}

}  // namespace threefold
