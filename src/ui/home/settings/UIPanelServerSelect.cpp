/*
 * Cuts the server list into tabs and shows the servers of the chosen one. OnOpen builds the tabs
 * at once and selects the first after a short delay. The tab list gets a copy, while
 * ServerSelectGroupInfoList stays here, so that a reported position can be turned back into its
 * servers.
 */
#include "ui/home/settings/UIPanelServerSelect.h"

#include <stdexcept>

#include "engine/scene/ComponentClass.h"
#include "framework/helpers/Utilities.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelServerSelect)

namespace {

constexpr float FIRST_TAB_DELAY = 0.1f;

// The numbers from `start` to `end`, cut into runs of that length.
std::vector<std::vector<int>> GetRangeList(int start, int end, int intervals) {
    if (intervals < 2) throw std::invalid_argument("Intervals must be greater than 1");
    std::vector<std::vector<int>> runs;
    // From 1 to 23 in tens gives 1-10, 11-20 and 21-23. If end is below start there are no runs,
    // so no run is ever empty.
    for (int number = start; number <= end; ++number) {
        if ((number - start) % intervals == 0) runs.emplace_back();
        runs.back().push_back(number);
    }
    return runs;
}

}  // namespace

void UIViewServerSelect::RegistView() {
    DismissableView::RegistView();
    Bind(ServerSelectTypeList_TypePanel, "ServerSelectTypeList@TypePanel");
    Bind(ServerSelectItemList_ItemPanel, "ServerSelectItemList@ItemPanel");
}

void UIPanelServerSelect::OnInit() {
    DismissablePopup::OnInit();
    mUIView->ServerSelectTypeList_TypePanel->Init();
    mUIView->ServerSelectTypeList_TypePanel->DelSelectServerType = {this, &UIPanelServerSelect::OnSelectServerType};
    mUIView->ServerSelectItemList_ItemPanel->Init();
}

void UIPanelServerSelect::OnOpen() {
    DismissablePopup::OnOpen();
    SetServerGroup();
    Utilities::SetByTime(FIRST_TAB_DELAY, {this, &UIPanelServerSelect::SetOpenShow});
}

void UIPanelServerSelect::SetServerGroup() {
    const ServerSelectData& servers = mUIData.ServerSelectData;
    auto& tabs = ServerSelectGroupInfoList;
    tabs = {{.Typ = ServerSelectType::Self, .GroupList = servers.PlayerServersInfo}};
    const int count = static_cast<int>(servers.AllServerList.size());
    for (const auto& positions : GetRangeList(1, count, ServerSelectTypeCellData::GROUP_SER_COUNT)) {
        // The size is read before the push, so Index equals the tab's position; the first group
        // gets 1, after the player's own servers at 0.
        tabs.push_back({.Index = static_cast<int>(tabs.size())});
        // Positions count from 1 and the vector from 0.
        for (const int position : positions) tabs.back().GroupList.push_back(servers.AllServerList[position - 1]);
    }
    mUIView->ServerSelectTypeList_TypePanel->SetData(tabs);
}

void UIPanelServerSelect::SetOpenShow() {
    mUIView->ServerSelectTypeList_TypePanel->SelectCellByIndex(0);
    // SelectCellByIndex only moves the mark and does not call DelSelectServerType, so the servers
    // have to be filled in here.
    SetSelectItemShow(0);
}

void UIPanelServerSelect::OnSelectServerType(int index) {
    // Pressing the open tab again does not reload its rows.
    if (index != mTypeSelectIndex) SetSelectItemShow(index);
}

void UIPanelServerSelect::SetSelectItemShow(int index) {
    mTypeSelectIndex = index;
    const ServerSelectTypeCellData& tab = ServerSelectGroupInfoList.at(index);
    mUIView->ServerSelectItemList_ItemPanel->SetData(tab.Typ, tab.GroupList);
}

}  // namespace threefold
