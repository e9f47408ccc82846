#include "framework/services/UIGroup.h"

#include "framework/kernel/BQGame.h"
#include "framework/services/UISettings.h"

namespace threefold {

void UIGroup::InitUIGroup(const UIGroupData& data) {
    mGroupName = data.GroupName;
    mBaseSortOrder = data.SortIndex * BQGame::GetSettings<UISettings>().GroupDelta;
    const auto canvas = GetNode()->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(mBaseSortOrder);
    GetNode()->Stretch();
}

void UIGroup::AddPanel(IUILogic* panel) {
    panel->SetGroupName(mGroupName);
    panel->GetComponent<Canvas>()->SetOverrideSorting(true);
}

void UIGroup::OpenPanel(IUILogic* panel) {
    Unlist(panel);
    mPanels.emplace_back(panel);
    DelAddBlockEvent();
    ResortPanels();
}

void UIGroup::ClosePanel(IUILogic* panel) {
    Unlist(panel);
    ResortPanels();
}

void UIGroup::Unlist(IUILogic* panel) {
    if (std::erase(mPanels, panel) > 0) DelReduceBlockEvent();
}

void UIGroup::ResortPanels() {
    const int panelDelta = BQGame::GetSettings<UISettings>().PanelDelta;
    const auto panels = mPanels;
    int order = mBaseSortOrder;
    for (const auto& panel : panels) {
        order += panelDelta;
        panel->UIRct()->SetAsLastSibling();
        panel->GetComponent<Canvas>()->SetSortingOrder(order);
        panel->OnRefreshSorting(order);
    }
}

}  // namespace threefold
