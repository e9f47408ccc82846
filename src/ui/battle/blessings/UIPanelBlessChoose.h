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

// Offers three different blessings as a blessed level starts: those it opens with, or without any its own draw.
class UIPanelBlessChoose : public UIPanelBase<UIDataPick, UIViewBlessChoose, OfferPopup> {
public:
    Delegate<void(int)> DelChooseBless;  // With the blessing id.
    // After a re-roll, with the new offers and the presses of the button so far.
    Delegate<void(const std::vector<int>&, int)> DelRerolled;

    // The blessings that the run could be offered now, with their weights: of a family only the next step.
    static OrderedMap<int, float> Candidates();
    // What a blessed level offers now, the tutorial's own list while it runs.
    static std::vector<int> Draw();

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void ForceClick(int slot) { OnChooseBless(mChosenList.at(slot)); }

private:
    void RefreshBlessList();
    void LogBlessInfo(SDKEventName event, int blessID) const;
    void OnClickChange();
    void OnChooseBless(int blessID);

    std::vector<Ref<BlessItem>> mBlesses;
    std::vector<int> mChosenList;
};

}  // namespace threefold
