#pragma once

#include "framework/widgets/NodePool.h"

namespace threefold {

// Base of a list view's cells.
class ListCell : public Component {
public:
    int Index() const { return mIndex; }
    void SetIndex(int index) { mIndex = index; }

private:
    int mIndex = 0;
};

// A list with one live cell for each item, arranged by the layout of `ctnCells`. Left out, that is the content of the
// scroll view on the list's node, or without a scroll view the node itself.
class IListView : public Component {
    COMPONENT(IListView, Component, mTplCell, mCtnCells, mGobEmpty)

public:
    void Show(bool show) { GetNode()->SetActive(show); }
    virtual void LoadData();
    virtual int Count() const = 0;

    bool IsScrollEnabled() const;
    void SetScrollEnabled(bool enabled);
    void SetNormalizedPos(Vec2 normalized);
    // At the end of the frame, brings the cell as near to the middle of the view as the list can scroll.
    void FocusTo(int index);

protected:
    virtual void BeforeLoad() {}
    // At the end of the frame, with the cells laid out; at once on an inactive list.
    virtual void AfterLoad() {}
    Ref<Node> Container() const;

    // The cells made so far, hidden ones included.
    NodePool mCellList;

private:
    virtual void FillCell(Node& cell, int index) = 0;

    Ref<Node> mTplCell, mCtnCells;
    Ref<Node> mGobEmpty;  // Optional; shown in place of an empty list.
};

// What a list derives from; it says COMPONENT(TheList, IListView). The cell template's root carries the class Cell.
template <class Cell>
class ListView : public IListView {
public:
    // The cells in use, by index.
    std::vector<Ref<Cell>> Cells() const {
        std::vector<Ref<Cell>> cells;
        for (const auto& node : mCellList.Nodes()) {
            if (std::ssize(cells) < Count()) cells.push_back(node->template GetComponent<Cell>());
        }
        return cells;
    }

protected:
    // Fills the cell from the item at its Index.
    virtual void ConfigCell(Cell& cell) = 0;

private:
    void FillCell(Node& node, int index) final {
        Cell& cell = *node.GetComponent<Cell>();
        cell.SetIndex(index);
        ConfigCell(cell);
    }
};

}  // namespace threefold
