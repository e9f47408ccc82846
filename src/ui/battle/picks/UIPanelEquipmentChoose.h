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
class UIPanelEquipmentChoose : public UIPanelBase<UIDataBase, UIViewEquipmentChoose, OfferPopup> {
public:
    Delegate<void(int)> DelChosen;  // With the equipment id.

    void OnInit() override;
    void OnOpen() override;
    void ForceClick(int slot) { OnChooseEquipment(slot); }

private:
    void RefreshChosenList();
    void LogEquipmentInfo(SDKEventName event, int equipmentID, const std::string& qualityKey) const;
    void OnClickChange();
    void OnCheckEquipment(int slot);
    void OnChooseEquipment(int slot);

    std::vector<Ref<EquipmentCell>> mEquipments;
    OrderedMap<int, float> mLevelWeightDic;
    OfferPools mEquipmentDic;
    std::vector<int> mChosenList;
};

}  // namespace threefold
