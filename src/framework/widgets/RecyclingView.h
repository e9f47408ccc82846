#pragma once

#include <vector>

#include "engine/canvas/RecyclingList.h"
#include "engine/core/Format.h"

namespace threefold {

// What a template sets on a RecyclingView. The node also carries the RecyclingList.
class IRecyclingView : public Component, public RecyclingSource {
    COMPONENT(IRecyclingView, Component, mTplCell, mCellHeight)

public:
    void Init() { InfiniteScroller()->SetDataSource(this); }
    void Skip2Target(int index) { InfiniteScroller()->JumpToDataIndex(index); }

protected:
    Ref<RecyclingList> InfiniteScroller() const { return GetComponent<RecyclingList>(); }

    Ref<RecyclingCell> mTplCell;

private:
    float GetCellViewSize(int /*dataIndex*/) final { return mCellHeight; }

    float mCellHeight = 0;
};

// A long list of records in rows of one height, of which only the visible ones exist. A list derives from it and says
// COMPONENT(TheList, IRecyclingView).
template <class Record, class Cell>
class RecyclingView : public IRecyclingView {
protected:
    void Load(std::vector<Record> records) {
        mDataList = std::move(records);
        InfiniteScroller()->ReloadData();
    }
    virtual void ConfigCell(Cell& cell, const Record& record) = 0;

private:
    int GetNumberOfCells() final { return static_cast<int>(mDataList.size()); }
    Ref<RecyclingCell> GetCellView(RecyclingList& list, int dataIndex) final {
        const Ref<Cell> cell = list.TakeCell(mTplCell).template As<Cell>();
        cell->GetNode()->SetName(Format("Cell {0}", dataIndex));
        ConfigCell(*cell, mDataList[dataIndex]);
        return cell;
    }

    std::vector<Record> mDataList;
};

}  // namespace threefold
