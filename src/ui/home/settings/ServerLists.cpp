/*
 * Fills the tab column and the rows of servers beside it. A press on a tab goes from its cell to
 * the tab list, which moves the mark and then reports the position through DelSelectServerType.
 * The rows work the other way round: SetData stores the servers and their type, and the
 * RecyclingList then asks this source for the count, heights and cells.
 */
#include "ui/home/settings/ServerLists.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "ui/home/settings/ServerCells.h"

namespace threefold {

REGISTER_COMPONENT(ServerSelectTypeCellView)
REGISTER_COMPONENT(ServerSelectTypeList)
REGISTER_COMPONENT(SelectServerCellView)
REGISTER_COMPONENT(ServerSelectItemList)

void ServerSelectTypeCellView::Awake() {
    UIUtils::BindBtn(GetComponent<Button>(), {this, &ServerSelectTypeCellView::OnClickSelect});
}

void ServerSelectTypeCellView::SetData(const ServerSelectTypeCellData& tab) {
    // The player's own servers have no number range, and their list may be empty, so this returns
    // before front() is read.
    if (tab.Typ == ServerSelectType::Self) return LanguageExtension::SetLangText(Tex_Title, "Settings_ServerLatest");
    const int start = tab.GroupList.front().ID;
    // The range is counted from the first ID, not from the group's size: a first ID of 21 gives
    // "21-30" even if the group holds fewer than ten.
    const int end = start + ServerSelectTypeCellData::GROUP_SER_COUNT - 1;
    LanguageExtension::SetLangText(Tex_Title, "Settings_Server", Format("{0}-{1}", start, end));
}

void ServerSelectTypeCellView::SelectedChanged(bool isSelected) {
    Gob_ON->SetActive(isSelected);
    Gob_OFF->SetActive(!isSelected);
}

void ServerSelectTypeList::SetData(std::vector<ServerSelectTypeCellData> tabs) {
    // No tab has position -1, so none is marked until SelectCellByIndex runs.
    mSelectedIndex = -1;
    Load(std::move(tabs));
}

void ServerSelectTypeList::SelectCellByIndex(int index) {
    mSelectedIndex = index;
    // Only cells now in view are reached here. The others get their mark in ConfigCell, which
    // compares with mSelectedIndex.
    for (const auto& cell : InfiniteScroller()->ActiveCells())
        cell.As<ServerSelectTypeCellView>()->SelectedChanged(cell->DataIndex() == index);
    Skip2Target(index);
}

void ServerSelectTypeList::ConfigCell(ServerSelectTypeCellView& cell, const ServerSelectTypeCellData& tab) {
    cell.DelSelected = {this, &ServerSelectTypeList::CellViewSelected};
    cell.SetData(tab);
    cell.SelectedChanged(tab.Index == mSelectedIndex);
}

void ServerSelectTypeList::CellViewSelected(int index) {
    SelectCellByIndex(index);
    DelSelectServerType(index);
}

void SelectServerCellView::SetData(std::span<const SelectServerInfo> servers) {
    for (size_t i = 0; i < Cells.size(); ++i) Cells[i]->SetData(i < servers.size() ? &servers[i] : nullptr);
}

void ServerSelectItemList::Init() {
    GetComponent<RecyclingList>()->SetDataSource(this);
}

void ServerSelectItemList::SetData(ServerSelectType type, std::vector<SelectServerInfo> servers) {
    mType = type;
    mServers = std::move(servers);
    GetComponent<RecyclingList>()->ReloadData();
}

int ServerSelectItemList::GetNumberOfCells() {
    // Rounds up, so that a part-filled last row counts: 5 servers at 2 per row give (5 + 1) / 2 =
    // 3 rows.
    return (static_cast<int>(mServers.size()) + NumberOfCellsPerRow - 1) / NumberOfCellsPerRow;
}

float ServerSelectItemList::GetCellViewSize(int /*dataIndex*/) {
    return mType == ServerSelectType::Self ? SelfServerCellHeight : CommonServerCellHeight;
}

Ref<RecyclingCell> ServerSelectItemList::GetCellView(RecyclingList& list, int dataIndex) {
    const auto row = list.TakeCell(mType == ServerSelectType::Self ? SelectSelfServerCellViewPrefab
                                                                   : SelectCommonServerCellViewPrefab);
    // The span runs to the end of the list, and the row takes what it has cells for. With 5
    // servers at 2 per row, row 2 starts at 4 and its second cell gets null.
    row->SetData(std::span(mServers).subspan(dataIndex * NumberOfCellsPerRow));
    return row;
}

}  // namespace threefold
