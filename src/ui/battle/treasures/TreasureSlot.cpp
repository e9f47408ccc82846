/*
 * Shows a slot for a treasure as locked, empty or filled, and handles taps on it. ShowScheme fills
 * a row of slots from the player's data, ConfigSlot stores the state, and RefreshSlot draws it.
 * With TreasureOpType::None a slot is never locked and its treasure counts as one copy, whatever
 * the player owns.
 */
#include "ui/battle/treasures/TreasureSlot.h"

#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "net/protocol/ProtocolUtils.h"
#include "ui/battle/treasures/TreasureCells.h"

namespace threefold {
namespace {

int ChaptersToUnlock(int slotIndex) {
    return BQGame::GetSettings<GameSettings>().SlotUnlockChapters.at(slotIndex);
}

}  // namespace

REGISTER_COMPONENT(TreasureSlot)

void TreasureSlot::Awake() {
    UIUtils::BindBtn(mBtnAdd, {this, &TreasureSlot::OnClickAdd});
    mTreasure->DelClick = {this, &TreasureSlot::OnClickTreasure};
}

void TreasureSlot::ShowScheme(std::span<const Ref<TreasureSlot>> slots, TreasureOpType opType) {
    PlayerData& player = PlayerData::Instance();
    for (int i = 0; i < std::ssize(slots); ++i) {
        // The position in the span is the slot's index in the player's data, so the order of the
        // slots matters.
        const int id = player.TreasureSlotIDs().at(i);
        slots[i]->ConfigSlot(i, id, id > 0 ? player.GetTreasureInfo(id)->Star : 0, opType);
    }
}

void TreasureSlot::ConfigSlot(int index, int treasureID, int star, TreasureOpType opType) {
    mIndex = index;
    mOpType = opType;
    // A slot that needs 3 chapters is locked at 2 and opens at 3.
    mIsLocked =
        opType != TreasureOpType::None && PlayerData::Instance().UnlockedChapterCount() < ChaptersToUnlock(index);
    mTreasureID = treasureID;
    mStar = star;
    RefreshSlot();
}

void TreasureSlot::RefreshSlot() {
    // An empty slot holds 0.
    const DataTreasure* treasure = mTreasureID > 0 ? TableTreasure::Instance().GetData(mTreasureID) : nullptr;
    // An id that the table lacks gives no row and so looks like an empty slot.
    mGobAdd->SetActive(!mIsLocked && !treasure);
    mGobLock->SetActive(mIsLocked);
    mTreasure->GetNode()->SetActive(!mIsLocked && treasure);
    // Also runs for unlocked slots, so each index needs an entry in SlotUnlockChapters, or at()
    // throws.
    LanguageExtension::SetLangText(mTxtLock, "Main_PassUnlock1", ChaptersToUnlock(mIndex));
    if (!treasure) return;
    // ConfigCell shows a lock for a count of 0, which the fixed 1 prevents.
    const int count = mOpType == TreasureOpType::None ? 1 : PlayerData::Instance().GetTreasureCount(mTreasureID);
    mTreasure->ConfigCell(*treasure, count, mStar);
}

void TreasureSlot::OnClickTreasure(int treasureID) {
    // While a replacement is being chosen, a tap picks this slot instead of opening the details.
    if (IsReplace) return DelReplace(mIndex);
    const auto detail = BQUtils::OpenPanel<UIPanelTreasureDetail>({treasureID, mStar, mOpType});
    detail->DelUnload = {this, &TreasureSlot::UnloadTreasure};
}

void TreasureSlot::UnloadTreasure(int /*treasureID*/) {
    // The slot is emptied, here and in the player's data, only once the request is accepted. Until
    // then the treasure stays in view.
    const auto onAccepted = [this] {
        mTreasureID = 0;
        PlayerData::Instance().SetTreasureSlot(mIndex, 0);
        RefreshSlot();
    };
    ProtocolUtils::EquipTreasure(mIndex, 0, {this, onAccepted});
}

}  // namespace threefold
