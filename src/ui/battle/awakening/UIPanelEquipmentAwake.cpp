/*
 * Shows all equipment on a page and settles an awakening battle that has just ended. The end of a
 * battle starts two timers: the first opens the affix popup for the piece that was fought for, the
 * second clears the battle record, asks for the unlock after a win and shows the result as a tip.
 * The manager holds the data that the page draws, so new data goes there first and the list is
 * refilled after it.
 */
#include "ui/battle/awakening/UIPanelEquipmentAwake.h"

#include "battle/run/BattleAwake.h"
#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/helpers/Utilities.h"
#include "net/features/EquipmentAwakeManager.h"
#include "ui/battle/awakening/EquipmentAwakeList.h"
#include "ui/battle/awakening/UIPanelEquipmentAwakeAffixInfo.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelEquipmentAwake)

namespace {

// The popup comes first, so that the player sees the slot open.
constexpr float POPUP_DELAY = 0.2f;
constexpr float SETTLE_DELAY = 0.5f;

}  // namespace

void UIViewEquipmentAwake::RegistView() {
    Bind(Btn_BGMask, "Btn@BGMask");
    Bind(Btn_Close, "Content/Bg/Btn@Close");
    Bind(EquipmentAwakeList_EquipmentPanel, "Content/Bg/InfoPanelBG/EquipmentAwakeList@EquipmentPanel");
}

void UIPanelEquipmentAwake::OnInit() {
    UIPanelBase::OnInit();
    EventManager::Instance().Register(EVT_CHALLENGE_OVER, {this, &UIPanelEquipmentAwake::OnChallengeOver});
}

void UIPanelEquipmentAwake::OnOpen() {
    UIPanelBase::OnOpen();
    RefreshList();
}

void UIPanelEquipmentAwake::RefreshList() {
    mUIView->EquipmentAwakeList_EquipmentPanel->SetData(EquipmentAwakeManager::Instance().EquipmentAwakeDic());
}

void UIPanelEquipmentAwake::OnChallengeOver() {
    // The values are copied out now because both timers run later, and SettleChallenge clears the
    // battle record that they come from.
    const BattleAwake& battle = BattleAwake::Instance();
    const int equipmentID = battle.EquipmentID(), awakeID = battle.AwakeID();
    const bool isWin = battle.IsBattleWin();
    Utilities::SetByTime(POPUP_DELAY, {this, [=, this] { ShowAffixes(equipmentID); }});
    Utilities::SetByTime(SETTLE_DELAY, {this, [=, this] { SettleChallenge(equipmentID, awakeID, isWin); }});
}

void UIPanelEquipmentAwake::ShowAffixes(int equipmentID) {
    const EquipmentAwakeData* data = EquipmentAwakeManager::Instance().EquipmentAwakeDic().Find(equipmentID);
    // A piece that the manager does not know gets no popup; settling the battle goes on
    // regardless.
    if (!data) return;
    const auto onClose = [this](const EquipmentAwakeData& shown) {
        // The update must precede the refill, since RefreshList reads from the manager.
        EquipmentAwakeManager::Instance().UpDateEquipmentAwakeData(shown);
        RefreshList();
    };
    BQUtils::OpenPanel<UIPanelEquipmentAwakeAffixInfo>(
        {.EquipmentAwakeOneData = *data, .DelCloseCallback = {this, onClose}});
}

void UIPanelEquipmentAwake::SettleChallenge(int equipmentID, int awakeID, bool isWin) {
    const auto onUnlocked = [this](const EquipmentAwakeData* data) {
        // Null means that there is no new state, so manager, popup and page keep what they have.
        if (!data) return;
        EquipmentAwakeManager::Instance().UpDateEquipmentAwakeData(*data);
        EventManager::Instance().Send(UIPanelEquipmentAwakeAffixInfo::EVT_REFRESH_AFFIXES, *data);
        // The popup may have been closed already, and would then leave the page behind the times.
        RefreshList();
    };
    // The trial goes in the same save that owes its unlock, which is kept until the server answers it.
    BattleAwake::Instance().ClearData();
    // Only a win asks for the affix. A defeat just clears the record and shows its tip.
    if (isWin) EquipmentAwakeManager::Instance().AffixUnlockGet(equipmentID, awakeID, {this, onUnlocked});
    UIUtils::ShowLangTips(isWin ? "Awake_ChallengeWin" : "Awake_ChallengeFail");
}

}  // namespace threefold
