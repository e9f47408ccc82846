// The operations of BQUtils and UIUtils that need the game's data, screens or connection.

#include "battle/RandomDraw.h"
#include "battle/run/BattleData.h"
#include "battle/run/PlayerArmyManager.h"
#include "data/GameSettings.h"
#include "data/GuideSettings.h"
#include "data/PlayerData.h"
#include "data/SettingData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "framework/dialogs/MaskPanels.h"
#include "framework/dialogs/SaveWatch.h"
#include "framework/dialogs/UIPanelConfirm.h"
#include "framework/dialogs/UIPanelReward.h"
#include "framework/dialogs/UIPanelTips.h"
#include "framework/dialogs/UIPanelWaiting.h"
#include "framework/flow/Launcher.h"
#include "framework/flow/ProcedureInit.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "net/protocol/PendingRequests.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"
#include "sdk/game/SDKManager.h"
#include "ui/battle/picks/UIPanelEquipmentObtain.h"
#include "ui/battle/picks/UIPanelUnitObtain.h"
#include "ui/battle/screen/UIPanelHUD.h"
#include "ui/battle/screen/UIPanelHints.h"

namespace threefold {
namespace {

// The id of a random row of that rank; none, and an error in the log, where there is no such row.
template <class Table, class Row>
std::optional<int> PickOfRank(int Row::*rankOf, int rank, int Row::*idOf) {
    // Gathers the ids of all rows whose rank matches and draws one of them. The two member
    // pointers let the same code serve tables whose rank and id fields have different names, such
    // as EquipmentQuality and EquipmentID, or Level and UnitID.
    std::vector<int> ids;
    for (const Row& row : Table::Instance()) {
        if (row.*rankOf == rank) ids.push_back(row.*idOf);
    }
    if (!ids.empty()) return RandomItem(ids);
    Log::Error("{0} has no row of rank {1} to grant", ClassName<Table>(), rank);
    return std::nullopt;
}

// The hints panel if it is open now, otherwise null. GetPanel alone is not enough, since it can
// hand back a panel that exists but is closed.
Ref<UIPanelHints> ShownHints() {
    const auto hints = BQUtils::GetPanel<UIPanelHints>();
    return hints && hints->IsOpened() ? hints : nullptr;
}

}  // namespace

std::string BQUtils::GetServerURL() {
    const auto& settings = BQGame::GetSettings<GameSettings>();
    return settings.IsTestVer() ? settings.TestServerUrl : settings.FormalServerUrl;
}

// Effects started here are dropped while the player has them switched off. InitFromResAlways skips
// that setting.
void BQUtils::InitFromRes(const std::string& resName, Vec2 initPos, float initRot, Node* parent) {
    if (SettingData::Instance().IsFxOn()) InitFromResAlways(resName, initPos, initRot, parent);
}

void UIUtils::JumpText(Node* owner, const std::string& text, const Color& color, bool isCritical, float hOffset,
                       int fontSize) {
    // A battle also runs without its interface.
    const auto hud = BQUtils::GetPanel<UIPanelHUD>();
    // Without an owner or a HUD the number is dropped and nothing else happens.
    if (owner && hud) hud->CreateHudJumpText(owner, hOffset, text, color, isCritical, fontSize);
}

void UIUtils::ShowTips(const std::string& tips) {
    BQUtils::OpenPanel<UIPanelTips>()->ShowTips(tips);
}

void UIUtils::ShowLangTips(std::string_view key) {
    ShowTips(BQUtils::GetLangTxt(key));
}

void UIUtils::ShowConfirm(const std::string& title, const std::string& content, Action delOK, Action delNo, int btnType,
                          const std::string& yesTxt, const std::string& noTxt) {
    // The launcher covers every panel until the game has started.
    if (ProcedureManager::Instance().IsCurrent<ProcedureInit>()) {
        // The launcher's box stands in for UIPanelConfirm here, so a search for an open
        // UIPanelConfirm does not find this question.
        const Ref<PopInfo> box = Launcher::Instance().ShowPopInfo(title, content, btnType, yesTxt, noTxt);
        box->DelOK = std::move(delOK);
        box->DelNo = std::move(delNo);
        return;
    }
    const auto dialog = BQUtils::OpenPanel<UIPanelConfirm>();
    // Opening UIPanelConfirm clears both callbacks, so they can only be set once OpenPanel has
    // returned. Set any earlier, they would be lost.
    dialog->DelOK = std::move(delOK);
    dialog->DelNo = std::move(delNo);
    dialog->SetContent(title, content, btnType, yesTxt, noTxt);
}

// Closing the panel without a tap on yes counts as a no, so the DelNo of the open question still
// runs. The launcher's box is not affected.
void UIUtils::HideConfirm() {
    BQUtils::ClosePanel<UIPanelConfirm>();
}

void UIUtils::ShowWaiting(bool show, float showDelay, const std::string& tip) {
    // A request to hide is ignored while pending requests still cover the screen, so one finished
    // caller cannot uncover it for the others.
    if (!show && PendingRequests::Instance().IsCovered()) return;
    // The notice that progress is not saved stays on top, and the panel comes once it has been closed.
    if (show && SaveWatch::IsNoticeOpen()) return;
    // Waiting makes sense only while an answer can arrive. If the connection is lost without
    // having been shut down, the failure is handled instead of opening the panel. Requests to
    // hide, and requests to show after a shutdown, take the other branch.
    if (show && !BQNetwork::Instance().IsShutDown() && !BQNetwork::Instance().IsConnected()) {
        ProtocolUtils::OnConnectionFailed();
    } else {
        ShowWaitingForce(show, showDelay, tip);
    }
}

// Opens or closes the waiting panel without the checks of ShowWaiting on pending requests, the
// save notice and the connection.
void UIUtils::ShowWaitingForce(bool show, float showDelay, const std::string& tip) {
    if (show) {
        BQUtils::OpenPanel<UIPanelWaiting>({.TipText = tip, .ShowDelay = showDelay});
    } else {
        BQUtils::ClosePanel<UIPanelWaiting>();
    }
}

void UIUtils::ShowAdsMask(bool show) {
    // The mask stays until a video is answered, so that its reward finds the screen as the player left it.
    if (show) {
        BQUtils::OpenPanel<UIPanelAdsMask>();
    } else if (!SDKManager::Instance().IsAwaitingVideo()) {
        BQUtils::ClosePanel<UIPanelAdsMask>();
    }
}

void UIUtils::ShowHints(int index) {
    // Hints that are already on screen stay, and the new index is ignored until they have been
    // closed.
    if (!ShownHints()) BQUtils::OpenPanel<UIPanelHints>()->ShowHints(index);
}

void UIUtils::HideHints(int index) {
    // Hiding never opens the panel: without hints on screen the call does nothing.
    if (const auto hints = ShownHints()) hints->HideHints(index);
}

// Grants a piece of equipment and shows it. While CheckGuide(0) is false the piece is the fixed
// one from GuideSettings and `quality` is ignored; afterwards it is a random row of that quality.
void UIUtils::GetRandomEquipment(int quality, Action delDone) {
    const auto id =
        PlayerData::Instance().CheckGuide(0)
            ? PickOfRank<TableEquipment>(&DataEquipment::EquipmentQuality, quality, &DataEquipment::EquipmentID)
            : BQGame::GetSettings<GuideSettings>().GuideEquipmentID;
    // With nothing to grant, the caller's next step runs at once, so that its flow does not stall.
    // Otherwise the panel receives it as DelClose.
    if (!id) return delDone();
    BattleData::Instance().AddEquipment(*id);
    BQUtils::OpenPanel<UIPanelEquipmentObtain>({.EquipmentID = *id})->DelClose = std::move(delDone);
}

void UIUtils::GetRandomUnit(int level, Action delDone) {
    const auto id = PickOfRank<TableUnitCard>(&DataUnitCard::Level, level, &DataUnitCard::UnitID);
    // Recruit is tried only with a valid id, and the unit joins the army here, before the panel
    // opens. If it is refused, no panel is shown and delDone runs straight away.
    if (!id || !PlayerArmyManager::Instance().Recruit(*id)) return delDone();
    BQUtils::OpenPanel<UIPanelUnitObtain>({.UnitID = *id})->DelClose = std::move(delDone);
}

// Grants the rewards and returns the panel that shows them, or null where no panel opens, so a
// caller must check before using it. A single entry of 50 diamonds is added here and returns null;
// the same entry with a second item beside it opens UIPanelReward, which does the granting itself.
Ref<UIPanelReward> UIUtils::GetReward(const ItemPairs& rewardList) {
    if (rewardList.empty()) return nullptr;
    const auto [itemID, count] = rewardList.front();
    if (rewardList.size() > 1 || ItemTypeOf(itemID) != ItemType::Diamond) {
        return BQUtils::OpenPanel<UIPanelReward>({.RewardList = rewardList});
    }
    // The balance changes before the animation, which may be skipped when there is no home screen.
    // The sum stops at the limit of its type instead of overflowing.
    PlayerData::Instance().SetDiamond(SaturatingAdd(PlayerData::Instance().Diamond(), count));
    UIPanelReward::FlyDiamonds(count);
    return nullptr;
}

}  // namespace threefold
