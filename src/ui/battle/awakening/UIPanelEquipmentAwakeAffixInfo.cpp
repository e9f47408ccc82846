/*
 * Runs the popup for one piece's affix slots, with its locks and its recast. Slot rows send lock
 * and unlock events; the popup keeps the locked ids and their total cost, and redraws from these.
 * A recast goes to the server with the ids that are not locked, and its answer opens the
 * comparison popup, whose result comes back here with all locks released. The copy in
 * mEquipmentAwakeData follows each step and is handed to the caller on closing.
 */
#include "ui/battle/awakening/UIPanelEquipmentAwakeAffixInfo.h"

#include <algorithm>

#include "data/Const.h"
#include "data/PlayerData.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/UIPanelCommonDescription.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/helpers/Utilities.h"
#include "framework/services/LanguageExtension.h"
#include "net/features/EquipmentAwakeManager.h"
#include "sdk/game/SDKManager.h"
#include "ui/VideoReward.h"
#include "ui/battle/awakening/AwakeAffixShowList.h"
#include "ui/battle/awakening/EquipmentAwakeList.h"
#include "ui/battle/awakening/UIPanelEquipmentAwakeAffixCompare.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelEquipmentAwakeAffixInfo)

namespace {

using Panel = UIPanelEquipmentAwakeAffixInfo;

// Lets the popup appear before the comparison opens on top of it.
constexpr float PENDING_CHOICE_DELAY = 0.1f;

EquipmentAwakeManager& Awakening() {
    return EquipmentAwakeManager::Instance();
}

// Having exactly enough counts as enough: 3 held of 5 is dyed in the first colour, 5 of 5 in the
// second.
std::string CostText(std::string_view format, int held, int cost) {
    return Utilities::Dye2String(Format(format, held, cost), held < cost ? "FF6F6F" : "FFFFFF");
}

}  // namespace

void UIViewEquipmentAwakeAffixInfo::RegistView() {
    DismissableView::RegistView();
    Bind(Btn_Tip, "Content/Bg/Btn@Tip");
    Bind(Text_Title, "Content/Bg/TitleBg/Text@Title");
    Bind(Text_RecastTip, "Content/Bg/Text@RecastTip");
    Bind(EquipmentAwakeItem_EquipmentItem, "Content/Bg/EquipmentAwakeItem@EquipmentItem");
    Bind(AwakeAffixShowList_ShowPanel, "Content/Bg/AwakeAffixShowList@ShowPanel");
    Bind(Btn_Recast, "BtnGroup/Btn@Recast");
    Bind(Gob_UnRecast, "Btn@Recast/Gob@UnRecast");
    Bind(Text_RecastStone, "Btn@Recast/Text@RecastStone");
    Bind(Btn_RecastLock, "BtnGroup/Btn@RecastLock");
    Bind(Gob_UnRecastLock, "Btn@RecastLock/Gob@UnRecastLock");
    Bind(Text_RecastLockCount, "Btn@RecastLock/Text@RecastLockCount");
}

void UIPanelEquipmentAwakeAffixInfo::OnInit() {
    DismissablePopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Recast, {this, &Panel::OnClickRecast});
    UIUtils::BindBtn(mUIView->Btn_RecastLock, {this, &Panel::OnClickLockVideo});
    UIUtils::BindBtn(mUIView->Btn_Tip, [] { UIPanelCommonDescription::OpenHelp("Awake", 1); });
}

void UIPanelEquipmentAwakeAffixInfo::OnOpen() {
    // Opening an open popup again must not make every lock count twice.
    StopListening();
    DismissablePopup::OnOpen();
    EventManager& events = EventManager::Instance();
    events.Register(EVT_REFRESH_AFFIXES, {this, &Panel::Show});
    events.Register(AwakeAffixShowItem::EVT_LOCK_AFFIX, {this, &Panel::LockAffix});
    events.Register(AwakeAffixShowItem::EVT_UNLOCK_AFFIX, {this, &Panel::UnlockAffix});
    ShowWithoutLocks(mUIData.EquipmentAwakeOneData);
    // New affixes may still wait for a decision from an earlier recast, so the choice is offered
    // again on opening.
    After(PENDING_CHOICE_DELAY, [this] { OfferPendingChoice(); });
}

void UIPanelEquipmentAwakeAffixInfo::OnClose() {
    DismissablePopup::OnClose();
    // This is the newest state, which after a recast may be one that the slots have not drawn yet.
    mUIData.DelCloseCallback.Take()(mEquipmentAwakeData);
    StopListening();
}

void UIPanelEquipmentAwakeAffixInfo::StopListening() {
    EventManager& events = EventManager::Instance();
    // The same pairs of key and method as in OnOpen; an event added there must be added here too,
    // or it would stay registered after closing.
    events.Unregister(EVT_REFRESH_AFFIXES, {this, &Panel::Show});
    events.Unregister(AwakeAffixShowItem::EVT_LOCK_AFFIX, {this, &Panel::LockAffix});
    events.Unregister(AwakeAffixShowItem::EVT_UNLOCK_AFFIX, {this, &Panel::UnlockAffix});
}

void UIPanelEquipmentAwakeAffixInfo::ShowWithoutLocks(const EquipmentAwakeData& data) {
    // Ids and cost belong together and are reset as a pair, before Show draws them.
    mCurLockAffixList.clear();
    mCurConsumption = 0;
    Show(data);
}

// Also the handler of EVT_REFRESH_AFFIXES. It leaves the locks alone, so a refresh from outside
// does not release what the player has locked.
void UIPanelEquipmentAwakeAffixInfo::Show(const EquipmentAwakeData& data) {
    mEquipmentAwakeData = data;
    const int slots = Awakening().GetAwakeAffixCountByEquipmentID(data.EquipmentID);
    mUIView->EquipmentAwakeItem_EquipmentItem->SetData(data);
    mUIView->AwakeAffixShowList_ShowPanel->SetData(data.CurAffixList, slots, data.EquipmentID);
    LanguageExtension::SetText(mUIView->Text_Title, Const::Name::GetEquipmentName(data.EquipmentID));

    const int stones = PlayerData::Instance().RecastStoneCount(), cost = Awakening().GetRecastStoneConsumption();
    mUIView->Text_RecastStone->SetText(CostText("{0}/{1}", stones, cost));
    mUIView->Gob_UnRecast->SetActive(stones < cost);

    // Recasting needs each slot open. Until then a tip takes the place of both buttons, and
    // ShowLocks is skipped because it could bring the lock button back.
    const bool isAllOpen = std::ssize(data.CurAffixList) == slots;
    mUIView->Btn_Recast->GetNode()->SetActive(isAllOpen);
    mUIView->Btn_RecastLock->GetNode()->SetActive(isAllOpen);
    mUIView->Text_RecastTip->GetNode()->SetActive(!isAllOpen);
    if (isAllOpen) ShowLocks();
}

void UIPanelEquipmentAwakeAffixInfo::ShowLocks() {
    mUIView->AwakeAffixShowList_ShowPanel->RefreshItemAwakeLockState(mCurLockAffixList);
    // Narrows what Show has set: the button for more recast locks appears only while at least one
    // affix is locked.
    mUIView->Btn_RecastLock->GetNode()->SetActive(!mCurLockAffixList.empty());
    if (!mCurLockAffixList.empty()) SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_RecastLock);
    mUIView->Text_RecastLockCount->SetText(
        CostText("({0}/{1})", PlayerData::Instance().RecastLockCount(), mCurConsumption));
    mUIView->Gob_UnRecastLock->SetActive(false);
}

void UIPanelEquipmentAwakeAffixInfo::LockAffix(int awakeID) {
    if (std::ssize(mCurLockAffixList) >= AwakeAffixShowList::MAX_LOCKS)
        return Log::Error(" Click 2 Lock Affix Error ! ");
    mCurLockAffixList.push_back(awakeID);
    // The price depends on how many are locked, so the size is read after the push. If the first
    // lock cost 1 and the second 2, the total would go from 0 to 1 to 3.
    mCurConsumption += Awakening().GetAwakeLockConsumption(static_cast<int>(mCurLockAffixList.size()));
    ShowLocks();
}

void UIPanelEquipmentAwakeAffixInfo::UnlockAffix(int awakeID) {
    // The count is taken before the erase, so the price of the latest step is given back,
    // whichever affix is released. With prices 1 and 2, releasing either of two locks takes the
    // total from 3 to 1.
    const int lockCount = static_cast<int>(mCurLockAffixList.size());
    if (std::erase(mCurLockAffixList, awakeID) == 0) return Log::Error(" Click 2 Unlock Affix Error ! ");
    mCurConsumption -= Awakening().GetAwakeLockConsumption(lockCount);
    ShowLocks();
}

void UIPanelEquipmentAwakeAffixInfo::OnClickRecast() {
    const PlayerData& player = PlayerData::Instance();
    // Locks are checked before stones, so a player short of both sees the tip about locks. With
    // nothing locked the cost is 0.
    if (player.RecastLockCount() < mCurConsumption) return UIUtils::ShowLangTips("Awake_RecastLockError");
    if (player.RecastStoneCount() < Awakening().GetRecastStoneConsumption())
        return UIUtils::ShowLangTips("Awake_RecastStoneError");

    // The server is told what to recast, not what to keep: of the ids 1, 2, 3 and 4 with 2 locked,
    // it gets 1, 3 and 4.
    std::vector<int> awakeIDs;
    for (const EquipmentAffixData& affix : mEquipmentAwakeData.CurAffixList)
        if (std::ranges::count(mCurLockAffixList, affix.AwakeID) == 0) awakeIDs.push_back(affix.AwakeID);
    Awakening().AwakeAffixRefresh(mEquipmentAwakeData.EquipmentID, awakeIDs, {this, &Panel::OnRecast});
}

void UIPanelEquipmentAwakeAffixInfo::OnRecast(const EquipmentAwakeData* data, int stones, int locks) {
    if (!data) return;
    // These are the new totals from the answer and replace the old ones; nothing is subtracted on
    // this side.
    PlayerData::Instance().SetRecastStoneCount(stones);
    PlayerData::Instance().SetRecastLockCount(locks);
    Awakening().UpDateEquipmentAwakeData(*data);
    mEquipmentAwakeData = *data;
    // The slots are not redrawn here. ShowWithoutLocks does that once the player has chosen a
    // side.
    OfferPendingChoice();
}

void UIPanelEquipmentAwakeAffixInfo::OfferPendingChoice() {
    if (mEquipmentAwakeData.NewAffixList.empty()) return;
    BQUtils::OpenPanel<UIPanelEquipmentAwakeAffixCompare>(
        {.EquipmentAwakeData = mEquipmentAwakeData, .DelCloseCallback = {this, &Panel::ShowWithoutLocks}});
}

void UIPanelEquipmentAwakeAffixInfo::OnClickLockVideo() {
    WatchVideoFor(SDKRVPos::RV_RecastLock, RewardType::RecastLock, {this, &Panel::OnLockGranted});
}

// The argument is the new total, not the amount gained. Only the lock display depends on it, so a
// full Show is not needed.
void UIPanelEquipmentAwakeAffixInfo::OnLockGranted(int lockCount) {
    PlayerData::Instance().SetRecastLockCount(lockCount);
    ShowLocks();
}

}  // namespace threefold
