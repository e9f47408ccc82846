#pragma once

#include "battle/BattleTypes.h"
#include "battle/unit/BaseDisplayAttr.h"
#include "framework/dialogs/DismissablePopup.h"
#include "ui/battle/cells/UnitOpType.h"

namespace threefold {

class BattleUnit;
class UnitInfo;
struct DataUnitCard;

struct UIDataUnitDetail {
    // A live unit wins over the three fields after it.
    Ref<BattleUnit> DisplayUnit{};
    int UnitID = 0;
    BattleCamp UnitCamp = BattleCamp::Player;
    BaseDisplayAttr DisplayAttr{};
    UnitOpType OpType = UnitOpType::None;
    bool ShowCount = true;
    int Price = 0;
    bool ShowAttrDetail = false;  // Counts only with a live unit.

    // A unit as the tables describe it, without an operation.
    static UIDataUnitDetail ViewOf(int unitID, bool showCount = true);
};

class UIViewUnitDetail : public DismissableView {
public:
    Ref<Button> Btn_Check;
    Ref<UnitInfo> UnitInfo_Display;

    void RegistView() override;
};

// The popup that describes a unit, wherever the player taps one.
class UIPanelUnitDetail : public DismissablePopup<UIDataUnitDetail, UIViewUnitDetail> {
public:
    // With the unit's id or, after a merge, with that of the unit that it becomes.
    Delegate<void(int)> DelChoose;

    void OnInit() override;
    void OnOpen() override;
    void OnRefreshSorting(int newOrder) override;
    void ForceClickUpgrade() { OnClickUpgrade(); }

private:
    void ShowAvatar();
    void OnChoose(int unitID);
    void OnClickUpgrade();
    void OnClickCheck();

    const DataUnitCard* mDataCard = nullptr;
};

}  // namespace threefold
