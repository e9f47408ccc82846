#pragma once

#include "framework/widgets/Pager.h"

namespace threefold {

// A pager with a live cell for every item.
class PageViewBase : public SnapPager {
    COMPONENT(PageViewBase, SnapPager, mTplCell)

public:
    // Goes to the first page, or stays on the current one as far as it still exists.
    void LoadData(bool keepPage = false);
    virtual int Count() const = 0;

protected:
    virtual void BeforeLoad() {}
    virtual void AfterLoad() {}

private:
    virtual void ClearCells() = 0;
    virtual void FillCell(Node& cell, int index) = 0;

    Ref<Node> mTplCell;
    NodePool mCellGobList;
};

// What such a pager derives from; it says COMPONENT(ThePager, PageViewBase).
template <class Cell>
class PageView : public PageViewBase {
protected:
    virtual void ConfigCell(Cell& cell, int index) = 0;

    // The cells of the last load, by index.
    std::vector<Ref<Cell>> mCells;

private:
    void ClearCells() final { mCells.clear(); }
    void FillCell(Node& node, int index) final {
        const Ref<Cell> cell = node.GetComponent<Cell>();
        ConfigCell(*cell, index);
        mCells.push_back(cell);
    }
};

}  // namespace threefold
