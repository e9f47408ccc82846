/*
 * Keeps a group's open panels in a list and gives them canvas orders that rise from the group's
 * base order. Opening and closing both change the list and then renumber all of it.
 */
#include "framework/services/UIGroup.h"

#include <algorithm>
#include <cstdint>

#include "framework/kernel/BQGame.h"
#include "framework/services/UISettings.h"

namespace threefold {
namespace {

// Far past any stack of screens, and far enough from int's ends for the layers that a panel puts above its own order,
// whatever the settings' steps are.
constexpr std::int64_t MAX_ORDER = 1 << 30;

int BoundedOrder(std::int64_t order) {
    return static_cast<int>(std::clamp(order, -MAX_ORDER, MAX_ORDER));
}

}  // namespace

void UIGroup::InitUIGroup(const UIGroupData& data) {
    mGroupName = data.GroupName;
    // With a step of 150, SortIndex 2 gives 300. The product is taken in 64 bits, so a huge
    // setting is clamped instead of overflowing.
    mBaseSortOrder = BoundedOrder(std::int64_t{data.SortIndex} * BQGame::GetSettings<UISettings>().GroupDelta);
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
    // A panel that is already open leaves its old place first, so it is listed once and ends on
    // top.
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
    // Closing an unlisted panel erases nothing and sends no event, which keeps the add and reduce
    // events paired.
    if (std::erase(mPanels, panel) > 0) DelReduceBlockEvent();
}

void UIGroup::ResortPanels() {
    const int panelDelta = BQGame::GetSettings<UISettings>().PanelDelta;
    // A copy, because an override of OnRefreshSorting may open or close panels and so change
    // mPanels during the loop.
    const auto panels = mPanels;
    int order = mBaseSortOrder;
    for (const auto& panel : panels) {
        // From a base of 150 and a step of 10, the panels get 160, 170 and so on.
        order = BoundedOrder(std::int64_t{order} + panelDelta);
        panel->UIRct()->SetAsLastSibling();
        panel->GetComponent<Canvas>()->SetSortingOrder(order);
        panel->OnRefreshSorting(order);
    }
}

}  // namespace threefold
