/*
 * Declares the treasure page and its view on top of the shared summon page. The view binds the
 * widgets, the page fills them, and Kind and GetRewards supply what is particular to treasures.
 * The public methods let other code reload the page, scroll the list or open a treasure's details.
 */
#pragma once

#include "ui/battle/summon/SummonPage.h"

namespace threefold {

class TabButton;
class TreasureList;
class TreasureSlot;
class UIToggleSwap;
class UnitBaseAttr;

class UIViewTreasure : public UIViewBase {
public:
    Ref<Node> Ctn_Slots, Ctn_SchemeTabs, Ctn_AttrTotal;
    Ref<UIToggleSwap> UIToggleSwap_Tab;
    Ref<Text> Txt_SchemeName, Txt_Rate, Txt_GetCount;
    Ref<TreasureList> TreasureList_Main;

    void RegistView() override;
};

// The home screen's page where treasures are summoned, summed up and put into the slots of three schemes.
class UIPanelTreasure : public UIPanelBase<UIDataBase, UIViewTreasure, SummonPage> {
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

    void LoadData();
    // Redraws slots and totals without reloading the list; LoadData does all three.
    void RefreshTotal();
    void ForceToPos(float yRatio);
    // Takes the same path as a tap in the list.
    void ForceChooseTreasure(int treasureID) { OnChooseTreasure(treasureID); }

private:
    SummonKind Kind() const override;
    void GetRewards(Offer offer, Action finish) override;
    void RefreshSlots();
    void RefreshGetCount();
    // After the server's profile has replaced the device's.
    void ShowHeld();
    void OnChooseTreasure(int treasureID);
    void EquipEmptySlot(int treasureID);
    void EquipTreasure(int slotIndex, int treasureID);
    void UnloadSlot(int treasureID);
    void OnSlotAdd(int slotIndex);
    // A treasureID of 0 empties the slot. `done` runs after the change is booked.
    void FillSlot(int slotIndex, int treasureID, Action done = {});
    void OnUpgrade();
    void OnToggleSchemeTabs(bool isOn);
    void OnSelectScheme(int index);

    std::vector<Ref<TreasureSlot>> mSlots;
    std::vector<Ref<TabButton>> mSchemeTabs;
    std::vector<Ref<UnitBaseAttr>> mTotalAttrs;
};

}  // namespace threefold
