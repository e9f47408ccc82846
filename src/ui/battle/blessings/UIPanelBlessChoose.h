#pragma once

#include <vector>

#include "ui/battle/picks/OfferPopup.h"

namespace threefold {

class BlessItem;

class UIViewBlessChoose : public UIViewReroll {
public:
    Ref<Node> Ctn_Bless;

    void RegistView() override;
};

// Offers three different blessings as a blessed level starts.
class UIPanelBlessChoose : public UIPanelBase<UIDataBase, UIViewBlessChoose, OfferPopup> {
public:
    Delegate<void(int)> DelChooseBless;  // With the blessing id.

    // The blessings that the run could be offered now, with their weights: of a family only the next step.
    static OrderedMap<int, float> Candidates();

    void OnInit() override;
    void OnOpen() override;
    void ForceClick(int slot) { OnChooseBless(mChosenList.at(slot)); }

private:
    static std::vector<int> DrawBlessings();
    void RefreshBlessList();
    void LogBlessInfo(SDKEventName event, int blessID) const;
    void OnClickChange();
    void OnChooseBless(int blessID);

    std::vector<Ref<BlessItem>> mBlesses;
    std::vector<int> mChosenList;
};

}  // namespace threefold
