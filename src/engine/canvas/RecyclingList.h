#pragma once

#include <map>
#include <vector>

#include "engine/canvas/ScrollView.h"

namespace threefold {

class RecyclingList;

// The base of a recycling list's rows.
class RecyclingCell : public Component {
public:
    int DataIndex() const { return mDataIndex; }
    virtual void RefreshCellView() {}

private:
    friend class RecyclingList;

    Ref<RecyclingCell> mPrototype;
    int mDataIndex = -1;
};

// A second base for the component that knows a recycling list's data.
class RecyclingSource {
public:
    virtual int GetNumberOfCells() = 0;
    // The row's length along the list.
    virtual float GetCellViewSize(int dataIndex) = 0;
    // A row from the list's TakeCell, filled.
    virtual Ref<RecyclingCell> GetCellView(RecyclingList& list, int dataIndex) = 0;

protected:
    ~RecyclingSource() = default;
};

// A scroll view in which only the visible rows exist. It makes its own content node and stretches rows across it.
class RecyclingList : public ScrollView {
    COMPONENT(RecyclingList, ScrollView, mSpacing, mPadding)

public:
    template <std::derived_from<RecyclingSource> Source>
    void SetDataSource(Source* source) {
        mSourceOwner = source;
        mSource = source;
    }
    // Asks the source afresh and goes to the start. Without a source the list is empty.
    void ReloadData();
    // At once, so that the row is at the start of the view, or as near as the list can scroll.
    void JumpToDataIndex(int dataIndex);
    void RefreshActiveCellViews();
    int NumberOfCells() const { return static_cast<int>(mSpans.size()); }
    // By data index.
    std::vector<Ref<RecyclingCell>> ActiveCells() const;

    // An active row: a spare copy of that template, or a new one.
    template <std::derived_from<RecyclingCell> Cell>
    Ref<Cell> TakeCell(const Ref<Cell>& prototype) {
        return Take(prototype).template As<Cell>();
    }

private:
    // Measured from the start of the content.
    struct Span {
        float From, To;
    };

    Ref<Node> DefaultContent() override;
    void LateUpdate() override;
    void OnMoved() override { ShowVisibleRows(); }
    int Axis() const { return ScrollsAlong(1) ? 1 : 0; }
    Ref<RecyclingCell> Take(RecyclingCell* prototype);
    void Recycle(RecyclingCell* cell);
    void Place(Node& row, const Span& span) const;
    void ShowVisibleRows();

    float mSpacing = 0;
    Insets mPadding;

    Ref<Object> mSourceOwner;
    RecyclingSource* mSource = nullptr;
    std::vector<Span> mSpans;
    std::map<int, Ref<RecyclingCell>> mActive;
    std::vector<Ref<RecyclingCell>> mSpare;
};

}  // namespace threefold
