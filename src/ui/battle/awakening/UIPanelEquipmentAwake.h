#pragma once

#include "framework/kernel/EventManager.h"
#include "framework/services/UIPanelBase.h"

namespace threefold {

class Button;
class EquipmentAwakeList;

class UIViewEquipmentAwake : public UIViewBase {
public:
    Ref<Button> Btn_BGMask, Btn_Close;  // Unused: a page is not closed.
    Ref<EquipmentAwakeList> EquipmentAwakeList_EquipmentPanel;

    void RegistView() override;
};

// The home screen's page of all equipment and its awakening. It also settles an awakening battle.
class UIPanelEquipmentAwake : public UIPanelBase<UIDataBase, UIViewEquipmentAwake> {
public:
    // The home screen has opened with an awakening battle on record.
    static constexpr EventKey<> EVT_CHALLENGE_OVER{"EquipmentAwakeChallengeOver"};

    void OnInit() override;
    void OnOpen() override;

private:
    void RefreshList();
    void OnChallengeOver();
    void ShowAffixes(int equipmentID);
    void SettleChallenge(int equipmentID, int awakeID, bool isWin);
};

}  // namespace threefold
