#pragma once

#include <vector>

#include "ui/battle/picks/UnitOfferPopup.h"

namespace threefold {

class UnitAvatarItem;

class UIViewUnitChoose : public UIViewReroll {
public:
    Ref<Node> Ctn_UnitAvatar;

    void RegistView() override;
};

// Offers three units of level 1 or 2 after a won level.
class UIPanelUnitChoose : public UIPanelBase<UIDataBase, UIViewUnitChoose, UnitOfferPopup> {
public:
    Delegate<void(int)> DelChosen;  // With the unit id.

    void OnInit() override;
    void OnOpen() override;
    const std::vector<int>& Offers() const { return mChosenList; }
    void ForceClick(int slot) { OnClickAvatar(mChosenList.at(slot)); }

private:
    void RefreshUnitDic() { mUnitDic = OfferedUnits(); }
    void RefreshChosenList();
    std::vector<int> DrawUnits() const;
    void OnClickChange();
    void OnClickAvatar(int unitID);

    std::vector<Ref<UnitAvatarItem>> mAvatars;
    OrderedMap<int, float> mLevelWeightDic;
    OfferPools mUnitDic;
    std::vector<int> mChosenList;
};

}  // namespace threefold
