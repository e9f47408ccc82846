#pragma once

#include <vector>

#include "data/tables/AttrName.h"
#include "framework/dialogs/DismissablePopup.h"

namespace threefold {

class TreasureSlot;
class UnitBaseAttr;

// The ids pair up with the stars, and the attributes with their percentages.
struct UIDataTreasureCheck {
    int ChapterID = 0;
    std::vector<int> EnemyTreasureIDs{}, EnemyTreasureStars{};
    std::vector<AttrName> EnemyAttrIDs{};
    std::vector<int> EnemyAttrRatios{};
};

// One side's slots and attribute totals.
class TreasureView : public Component {
    COMPONENT(TreasureView, Component, mCtnSlots, mCtnAttrs)

public:
    void RefreshEnemy(const UIDataTreasureCheck& enemy);
    void RefreshPlayer();

private:
    void Awake() override;

    Ref<Node> mCtnSlots, mCtnAttrs;
    std::vector<Ref<TreasureSlot>> mSlots;
    std::vector<Ref<UnitBaseAttr>> mTotalAttrs;
};

class UIViewTreasureCheck : public DismissableView {
public:
    Ref<TreasureView> TreasureView_Enemy, TreasureView_Player;

    void RegistView() override;
};

// Compares an opponent's treasures with the player's.
class UIPanelTreasureCheck : public DismissablePopup<UIDataTreasureCheck, UIViewTreasureCheck> {
public:
    void OnOpen() override;
};

}  // namespace threefold
