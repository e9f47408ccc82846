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
class UIPanelUnitChoose : public UIPanelBase<UIDataPick, UIViewUnitChoose, UnitOfferPopup> {
public:
    Delegate<void(int)> DelChosen;  // With the unit id.
    // After a re-roll, with the new offers and the presses of the button so far.
    Delegate<void(const std::vector<int>&, int)> DelRerolled;

    // The offers of a level with those reward weights. A re-roll has been paid for, so it brings at least one unit
    // of the better level.
    static std::vector<int> Draw(const std::vector<int>& levelWeights, bool isReroll);

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    const std::vector<int>& Offers() const { return mChosenList; }
    void ForceClick(int slot) { OnClickAvatar(mChosenList.at(slot)); }

private:
    void RefreshChosenList();
    void OnClickChange();
    void OnClickAvatar(int unitID);

    std::vector<Ref<UnitAvatarItem>> mAvatars;
    std::vector<int> mLevelWeights;
    std::vector<int> mChosenList;
};

}  // namespace threefold
