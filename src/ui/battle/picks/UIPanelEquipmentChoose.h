#pragma once

#include <vector>

#include "ui/battle/picks/OfferPopup.h"

namespace threefold {

class EquipmentCell;

class UIViewEquipmentChoose : public UIViewReroll {
public:
    Ref<Node> Ctn_EquipmentCell;

    void RegistView() override;
};

// Offers three pieces of equipment after a won level. Only a re-roll can bring the better quality.
class UIPanelEquipmentChoose : public UIPanelBase<UIDataPick, UIViewEquipmentChoose, OfferPopup> {
public:
    Delegate<void(int)> DelChosen;  // With the equipment id.
    // After a re-roll, with the new offers and the presses of the button so far.
    Delegate<void(const std::vector<int>&, int)> DelRerolled;

    // The offers of a level with those reward weights, which only a re-roll draws by.
    static std::vector<int> Draw(const std::vector<int>& levelWeights, bool isReroll);

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void ForceClick(int slot) { OnChooseEquipment(slot); }

private:
    void RefreshChosenList();
    void LogEquipmentInfo(SDKEventName event, int equipmentID, const std::string& qualityKey) const;
    void OnClickChange();
    void OnCheckEquipment(int slot);
    void OnChooseEquipment(int slot);

    std::vector<Ref<EquipmentCell>> mEquipments;
    std::vector<int> mLevelWeights;
    std::vector<int> mChosenList;
};

}  // namespace threefold
