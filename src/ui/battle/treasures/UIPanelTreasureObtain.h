/*
 * Adapts the shared obtain popup to a treasure summon: the reward list decides how many results
 * there are, and the overrides give the popup its chest and fill a result by its index.
 */
#pragma once

#include <vector>

#include "ui/battle/summon/ObtainPopup.h"

namespace threefold {

class TreasureCell;

struct UIDataTreasureObtain {
    std::vector<int> RewardList{};
};

class UIViewTreasureObtain : public UIViewObtain {
public:
    Ref<UIChest> UIChest_Treasure;

    void RegistView() override;
};

// Opens the chest of a treasure summon.
class UIPanelTreasureObtain : public UIPanelBase<UIDataTreasureObtain, UIViewTreasureObtain, ObtainPopup> {
public:
    void OnInit() override;

private:
    Ref<UIChest> Chest() const override { return mUIView->UIChest_Treasure; }
    // Three rewards make three results, and an empty list makes none.
    int ResultCount() const override { return static_cast<int>(mUIData.RewardList.size()); }
    void FillResult(int index) override;
    void ReloadPage() override;
    void OnClickTreasure(int treasureID);

    std::vector<Ref<TreasureCell>> mTreasures;
};

}  // namespace threefold
