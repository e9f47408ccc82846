#pragma once

#include <vector>

#include "framework/dialogs/DismissablePopup.h"

namespace threefold {

class EquipmentList;
class FoldingGroups;
class TabButton;

class UIViewHandbook : public DismissableView {
public:
    Ref<Node> Gob_Equipment, Gob_Unit, Ctn_Tabs;
    Ref<EquipmentList> EquipmentList_Physical, EquipmentList_Magical, EquipmentList_Common;
    Ref<FoldingGroups> Ctn_UnitList;

    void RegistView() override;
};

// Every unit and every piece of equipment of the game. It reopens on the tab and the group that it last showed.
class UIPanelHandbook : public DismissablePopup<UIDataBase, UIViewHandbook> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void OnClickTab(int index);
    void RefreshUnit();
    void RefreshEquipment();

    std::vector<Ref<TabButton>> mTabs;
    int mCurTabIdx = 0;
};

}  // namespace threefold
