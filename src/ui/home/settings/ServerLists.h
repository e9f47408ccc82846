#pragma once

#include <span>
#include <vector>

#include "framework/widgets/RecyclingView.h"
#include "net/features/ServerSelectData.h"

namespace threefold {

class RowSelectCommonServerCell;
class Text;

enum class ServerSelectType { All, Self };

// One tab of the server selection: the player's own servers, or a group of all servers.
struct ServerSelectTypeCellData {
    static constexpr int GROUP_SER_COUNT = 10;

    int Index = 0;
    ServerSelectType Typ = ServerSelectType::All;
    std::vector<SelectServerInfo> GroupList{};
};

class ServerSelectTypeCellView : public RecyclingCell {
    COMPONENT(ServerSelectTypeCellView, Component, Gob_ON, Gob_OFF, Tex_Title)

public:
    // With the tab's position.
    Delegate<void(int)> DelSelected;

    void SetData(const ServerSelectTypeCellData& tab);
    void SelectedChanged(bool isSelected);

private:
    void Awake() override;
    void OnClickSelect() { DelSelected(DataIndex()); }

    Ref<Node> Gob_ON, Gob_OFF;
    Ref<Text> Tex_Title;
};

// The column of tabs.
class ServerSelectTypeList : public RecyclingView<ServerSelectTypeCellData, ServerSelectTypeCellView> {
    COMPONENT(ServerSelectTypeList, IRecyclingView)

public:
    // With the position of the tab that was pressed.
    Delegate<void(int)> DelSelectServerType;

    void SetData(std::vector<ServerSelectTypeCellData> tabs);
    void SelectCellByIndex(int index);

private:
    void ConfigCell(ServerSelectTypeCellView& cell, const ServerSelectTypeCellData& tab) override;
    void CellViewSelected(int index);

    int mSelectedIndex = -1;
};

// One row of servers, of either kind of cell.
class SelectServerCellView : public RecyclingCell {
    COMPONENT(SelectServerCellView, Component, Cells)

public:
    // Shows as many of the servers as it has cells for.
    void SetData(std::span<const SelectServerInfo> servers);

private:
    std::vector<Ref<RowSelectCommonServerCell>> Cells;
};

// The servers of the chosen tab. The node also carries the RecyclingList.
class ServerSelectItemList : public Component, public RecyclingSource {
    COMPONENT(ServerSelectItemList, Component, NumberOfCellsPerRow, CommonServerCellHeight, SelfServerCellHeight,
              SelectCommonServerCellViewPrefab, SelectSelfServerCellViewPrefab)

public:
    void Init();
    void SetData(ServerSelectType type, std::vector<SelectServerInfo> servers);

private:
    int GetNumberOfCells() override;
    float GetCellViewSize(int dataIndex) override;
    Ref<RecyclingCell> GetCellView(RecyclingList& list, int dataIndex) override;

    int NumberOfCellsPerRow = 2;
    float CommonServerCellHeight = 0, SelfServerCellHeight = 0;
    Ref<SelectServerCellView> SelectCommonServerCellViewPrefab, SelectSelfServerCellViewPrefab;
    std::vector<SelectServerInfo> mServers;
    ServerSelectType mType = ServerSelectType::Self;
};

}  // namespace threefold
