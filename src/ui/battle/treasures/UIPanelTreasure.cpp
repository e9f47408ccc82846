/*
 * Runs the treasure page: it draws the owned treasures, their totals and the slots of the current
 * scheme, and sends the player's changes to the server. Popups opened here report back through
 * delegates, and equipping, replacing and unloading all end in FillSlot. Changes to slots, scheme
 * and owned treasures are written to PlayerData in the callback of the request, and the redraws
 * then read PlayerData again, so the page keeps no copy of that state. Event handlers are attached
 * on opening and detached on closing.
 */
#include "ui/battle/treasures/UIPanelTreasure.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "engine/canvas/Text.h"
#include "engine/core/Saturating.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/services/LanguageExtension.h"
#include "framework/widgets/TabButton.h"
#include "framework/widgets/UIToggleSwap.h"
#include "net/protocol/ProtocolUtils.h"
#include "ui/battle/cells/AttrCells.h"
#include "ui/battle/treasures/TreasureCells.h"
#include "ui/battle/treasures/TreasureSlot.h"
#include "ui/battle/treasures/TreasureTotals.h"
#include "ui/battle/treasures/UIPanelTreasureBag.h"
#include "ui/battle/treasures/UIPanelTreasureDetail.h"
#include "ui/battle/treasures/UIPanelTreasureObtain.h"
#include "ui/battle/treasures/UIPanelTreasureReplace.h"

namespace threefold {
namespace {

// The slot of the current scheme that holds the treasure.
std::optional<int> SlotOf(int treasureID) {
    const auto& ids = PlayerData::Instance().TreasureSlotIDs();
    const auto found = std::ranges::find(ids, treasureID);
    return found == ids.end() ? std::nullopt : std::optional(static_cast<int>(found - ids.begin()));
}

// Finds the lowest slot that is both unlocked and empty. A slot opens once the unlocked chapter
// count reaches its threshold: with thresholds 1, 5 and 10 and six chapters unlocked, slots 0 and
// 1 qualify. An id of 0 or less means empty. Without a match the caller has to ask which slot to
// replace.
std::optional<int> FirstEmptySlot() {
    const PlayerData& player = PlayerData::Instance();
    const auto& unlockChapters = BQGame::GetSettings<GameSettings>().SlotUnlockChapters;
    for (int i = 0; i < std::ssize(unlockChapters); ++i)
        if (player.UnlockedChapterCount() >= unlockChapters[i] && player.TreasureSlotIDs().at(i) <= 0) return i;
    return std::nullopt;
}

}  // namespace

REGISTER_COMPONENT(UIPanelTreasure)

void UIViewTreasure::RegistView() {
    Bind(Ctn_Slots, "Content/Top/Ctn@Slots");
    Bind(UIToggleSwap_Tab, "Content/Top/UIToggleSwap@Tab");
    Bind(Txt_SchemeName, "Content/Top/UIToggleSwap@Tab/Txt@SchemeName");
    Bind(Ctn_SchemeTabs, "Content/Top/Ctn@SchemeTabs");
    Bind(Txt_Rate, "Content/Total/Txt@Rate");
    Bind(Ctn_AttrTotal, "Content/Total/Ctn@AttrTotal");
    Bind(TreasureList_Main, "Content/TreasureList@Main");
    Bind(Txt_GetCount, "Content/ButtonGroup/Txt@GetCount");
}

// The free count goes in as a getter and a setter of PlayerData, not as a number, so the values
// here stay valid while the count changes.
SummonKind UIPanelTreasure::Kind() const {
    return {.Name = "Treasure",
            .Guide = 1,
            .OneNote = 301,
            .TenNote = 310,
            .FreeCount = &PlayerData::TreasureFreeCount,
            .SetFreeCount = &PlayerData::SetTreasureFreeCount,
            .Video = SDKRVPos::RV_SummonTreasure,
            .ClickEvent = SDKEventName::Treasure_Click,
            .RewardEvent = SDKEventName::Treasure_Unlock,
            .ClickProperty = SDKUserPropertyName::Treasure_Summon_Times};
}

void UIPanelTreasure::OnInit() {
    SummonPage::OnInit();
    // The children are collected once, so the widgets and their delegates last across openings.
    // The order of the lists matters, as a position in them serves as slot or scheme index.
    mSlots = CommonUtils::GetChildListFirstLayer<TreasureSlot>(mUIView->Ctn_Slots);
    mSchemeTabs = CommonUtils::GetChildListFirstLayer<TabButton>(mUIView->Ctn_SchemeTabs);
    mTotalAttrs = CommonUtils::GetChildList<UnitBaseAttr>(mUIView->Ctn_AttrTotal);
    mUIView->TreasureList_Main->DelChoose = {this, &UIPanelTreasure::OnChooseTreasure};
    for (const auto& slot : mSlots) slot->DelAdd = {this, &UIPanelTreasure::OnSlotAdd};
    for (const auto& tab : mSchemeTabs) tab->DelClick = {this, &UIPanelTreasure::OnSelectScheme};
}

void UIPanelTreasure::OnOpen() {
    SummonPage::OnOpen();
    // Each handler added here has its counterpart in OnClose. An addition without one would leave
    // the closed page reacting to events.
    EventManager::Instance().Register(PlayerData::EVT_TREASURE_CHANGE, {this, &UIPanelTreasure::LoadData});
    EventManager::Instance().Register(PlayerData::EVT_PROFILE_TAKEN, {this, &UIPanelTreasure::ShowHeld});
    LoadData();
    RefreshGetCount();
    mUIView->UIToggleSwap_Tab->OnSwitch += {this, &UIPanelTreasure::OnToggleSchemeTabs};
}

void UIPanelTreasure::OnClose() {
    SummonPage::OnClose();
    EventManager::Instance().Unregister(PlayerData::EVT_TREASURE_CHANGE, {this, &UIPanelTreasure::LoadData});
    EventManager::Instance().Unregister(PlayerData::EVT_PROFILE_TAKEN, {this, &UIPanelTreasure::ShowHeld});
    mUIView->UIToggleSwap_Tab->OnSwitch -= {this, &UIPanelTreasure::OnToggleSchemeTabs};
}

void UIPanelTreasure::LoadData() {
    mUIView->TreasureList_Main->LoadData();
    RefreshTotal();
}

// LoadData leaves the draw counter alone, but a new profile can change that too, so both are
// redrawn.
void UIPanelTreasure::ShowHeld() {
    LoadData();
    RefreshGetCount();
}

void UIPanelTreasure::RefreshTotal() {
    RefreshSlots();
    const TreasureTotals totals;
    // More than a display step: the rate just summed is also stored in PlayerData. Skipping this
    // call after a change in the treasures would leave the former rate there.
    PlayerData::Instance().SetTreasureRate(totals.Rate());
    LanguageExtension::SetLangText(mUIView->Txt_Rate, "Main_TreasureRate", totals.Rate());
    totals.Show(mTotalAttrs);
}

void UIPanelTreasure::ForceToPos(float yRatio) {
    mUIView->TreasureList_Main->SetNormalizedPos({0, yRatio});
}

void UIPanelTreasure::RefreshSlots() {
    const int scheme = PlayerData::Instance().CurSlotSchemeIdx();
    TabButton::SetOnlyOn(mSchemeTabs, scheme);
    // Schemes count from 0 in the data and from 1 on screen, so scheme 0 is shown as 1.
    LanguageExtension::SetLangText(mUIView->Txt_SchemeName, "Main_Scheme", scheme + 1);
    TreasureSlot::ShowScheme(mSlots, TreasureOpType::Unload);
}

void UIPanelTreasure::RefreshGetCount() {
    // Counts down to the full count: with a full count of 100 and 85 treasures drawn, the text
    // says 15.
    const int left = BQGame::GetSettings<GameSettings>().TreasureFullCount - PlayerData::Instance().TreasureGetCount();
    LanguageExtension::SetLangText(mUIView->Txt_GetCount, "Main_DrawMore", left);
}

// Whether the treasure sits in the current scheme decides which button the popup offers: Unload if
// it does, Equip if not. The delegates are set on each opening, because the popup may still hold
// those of another opener.
void UIPanelTreasure::OnChooseTreasure(int treasureID) {
    const auto opType = SlotOf(treasureID) ? TreasureOpType::Unload : TreasureOpType::Equip;
    const auto detail = BQUtils::OpenPanel<UIPanelTreasureDetail>({.TreasureID = treasureID, .OpType = opType});
    detail->DelEquip = {this, &UIPanelTreasure::EquipEmptySlot};
    detail->DelUnload = {this, &UIPanelTreasure::UnloadSlot};
    detail->DelUpgrade = {this, &UIPanelTreasure::OnUpgrade};
}

void UIPanelTreasure::EquipEmptySlot(int treasureID) {
    if (const auto slot = FirstEmptySlot()) return EquipTreasure(*slot, treasureID);
    const auto replace = BQUtils::OpenPanel<UIPanelTreasureReplace>();
    // With no slot free, the player picks the one to give up. The treasure's id is captured by
    // value because the choice comes after this method has returned.
    replace->DelChoose = {this, [this, treasureID](int slotIndex) { EquipTreasure(slotIndex, treasureID); }};
}

// The details popup closes from the callback, so it stays open until the change has gone through.
void UIPanelTreasure::EquipTreasure(int slotIndex, int treasureID) {
    FillSlot(slotIndex, treasureID, {this, [] { BQUtils::ClosePanel<UIPanelTreasureDetail>(); }});
}

void UIPanelTreasure::UnloadSlot(int treasureID) {
    // The slot is looked up at the moment of the tap, not remembered from when the popup opened. A
    // treasure that is in no slot by then is ignored. Filling a slot with 0 empties it.
    if (const auto slot = SlotOf(treasureID)) FillSlot(*slot, 0);
}

void UIPanelTreasure::OnSlotAdd(int slotIndex) {
    const auto bag = BQUtils::OpenPanel<UIPanelTreasureBag>();
    bag->DelChoose = {this, [this, slotIndex](int treasureID) { FillSlot(slotIndex, treasureID); }};
}

// Sends the change first and applies it in the callback. There the order counts: PlayerData is
// updated before RefreshSlots, which reads it, and `done` comes last, when the page already shows
// the new state. The arguments are captured by value, since the callback can run after this call
// has ended.
void UIPanelTreasure::FillSlot(int slotIndex, int treasureID, Action done) {
    const auto onAccepted = [this, slotIndex, treasureID, done] {
        PlayerData::Instance().SetTreasureSlot(slotIndex, treasureID);
        RefreshSlots();
        BQUtils::PlaySound(treasureID > 0 ? AudioClipType::SEWearEquipment : AudioClipType::SEUnloadEquipment);
        done();
    };
    ProtocolUtils::EquipTreasure(slotIndex, treasureID, {this, onAccepted});
}

void UIPanelTreasure::OnUpgrade() {
    RefreshSlots();
    mUIView->TreasureList_Main->LoadData();
}

void UIPanelTreasure::OnToggleSchemeTabs(bool isOn) {
    mUIView->Ctn_SchemeTabs->SetActive(isOn);
}

// The toggle is switched off at once, but the scheme changes only in the callback. Until then the
// slots, the highlighted tab and the name stay with the former scheme.
void UIPanelTreasure::OnSelectScheme(int index) {
    mUIView->UIToggleSwap_Tab->SetIsOn(false);
    const auto onAccepted = [this, index] {
        PlayerData::Instance().SetSlotScheme(index);
        RefreshSlots();
    };
    ProtocolUtils::SetSlotScheme(index, {this, onAccepted});
}

// Buys the treasures and books the answer. An id that occurs twice is added twice: 7, 7, 9 gives
// two copies of 7 and one of 9.
void UIPanelTreasure::GetRewards(Offer offer, Action finish) {
    const auto onTreasures = [this, finish](const std::vector<int>& treasureIDs) {
        PlayerData& player = PlayerData::Instance();
        for (const int id : treasureIDs) player.AddTreasure(id, 1);
        // Opened after the treasures are added, because the popup reads each one's star from the
        // player's records. The list and totals behind it are reloaded when it closes.
        BQUtils::OpenPanel<UIPanelTreasureObtain>({treasureIDs})->DelClose = {this, &UIPanelTreasure::LoadData};
        // The counter grows by the number of treasures, not by one per purchase, so ten treasures
        // add 10. The sum stops at the limit of int instead of overflowing.
        player.SetTreasureGetCount(SaturatingAdd(player.TreasureGetCount(), static_cast<int>(treasureIDs.size())));
        RefreshGetCount();
        LogRewards(treasureIDs);
        finish();
    };
    ProtocolUtils::BuyTreasure(AsBuyType<TreasureBuyType>(offer), {this, onTreasures});
}

}  // namespace threefold
