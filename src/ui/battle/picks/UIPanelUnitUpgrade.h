#pragma once

#include <vector>

#include "ui/battle/picks/UnitOfferPopup.h"

namespace threefold {

class UnitInfo;

struct UIDataUnitUpgrade {
    int BaseLevel = 1;  // Of the unit that is merged.
};

class UIViewUnitUpgrade : public UIViewReroll {
public:
    Ref<Button> Btn_Mask;
    Ref<Node> Ctn_UnitInfo;

    void RegistView() override;
};

// The second half of a merge: offers two units of the next level for the three copies to become.
class UIPanelUnitUpgrade : public UIPanelBase<UIDataUnitUpgrade, UIViewUnitUpgrade, UnitOfferPopup> {
public:
    Delegate<void(int)> DelChoose;  // With the unit id.

    void OnInit() override;
    void OnOpen() override;
    const std::vector<int>& Offers() const;
    void ForceClick(int index) { OnClickUnit(Offers().at(index)); }

private:
    void RefreshUpgradeList(bool force);
    void MatchHeights();
    void OnClickChange();
    void OnClickUnit(int unitID);
    void OnClickMask();

    std::vector<Ref<UnitInfo>> mUpgradeUnits;
    OfferPools mLevelUnitDic;
};

}  // namespace threefold
