#pragma once

#include <vector>

#include "engine/canvas/Align.h"
#include "engine/canvas/Layout.h"

namespace threefold {

// Places its node's active children in their order, from the upper left.
class LayoutGroup : public Component, public LayoutPart {
    COMPONENT(LayoutGroup, Component, mPadding, mAlign, mFit)

public:
    const Insets& Padding() const { return mPadding; }

    float PreferredLength(int axis) final;
    void FitSelf(int axis) final;

protected:
    explicit LayoutGroup(Align align) : mAlign(align) {}

    virtual float ContentLength(int axis) const = 0;
    void OnEnable() override { Changed(); }
    void OnResized() override { Changed(); }
    void OnChildrenChanged() override { Changed(); }
    void Changed() { Layout::MarkDirty(GetNode()); }

    std::vector<Ref<Node>> Members() const;
    // The length inside the padding.
    float Room(int axis) const;
    // Where something of that length begins when it is aligned. Offsets run from the padding, rightwards and downwards.
    float AlignedOffset(int axis, float length) const;
    void Place(Node& child, int axis, float offset, float length) const;

private:
    Insets mPadding;
    Align mAlign;
    Fit mFit = Fit::None;
};

// A row or a column. Children keep their size unless they are flexible, or the group stretches or expands them.
class LinearLayout : public LayoutGroup {
    COMPONENT(LinearLayout, LayoutGroup, mSpacing, mStretch, mExpand)

public:
    void ArrangeChildren(int axis) override;

protected:
    LinearLayout(int axis, Align align) : LayoutGroup(align), mAxis(axis) {}

private:
    float ContentLength(int axis) const override;
    float FlexibilityOf(const Node& child) const;
    float LengthOf(const Node& child, int axis) const;

    int mAxis;
    float mSpacing = 0;
    // Children fill the group's breadth.
    bool mStretch = false;
    // Children share the group's length evenly.
    bool mExpand = false;
};

class HorizontalLayout : public LinearLayout {
    COMPONENT(HorizontalLayout, LinearLayout)

public:
    HorizontalLayout() : LinearLayout(0, Align::Center) {}
};

class VerticalLayout : public LinearLayout {
    COMPONENT(VerticalLayout, LinearLayout)

public:
    VerticalLayout() : LinearLayout(1, Align::Top) {}
};

// Cells of one size, row by row: as many columns as fit, unless the columns or the rows are fixed.
class GridLayout : public LayoutGroup {
    COMPONENT(GridLayout, LayoutGroup, mCellSize, mSpacing, mColumns, mRows, mAlignLastRow)

public:
    GridLayout() : LayoutGroup(Align::Top) {}

    Vec2 CellSize() const { return mCellSize; }
    Vec2 Spacing() const { return mSpacing; }
    void ArrangeChildren(int axis) override;

private:
    float ContentLength(int axis) const override;
    int ColumnsFor(int count) const;
    float LengthOf(int cells, int axis) const;

    Vec2 mCellSize{100};
    Vec2 mSpacing;
    int mColumns = 0, mRows = 0;
    // A row that is not full is aligned by itself instead of starting under the first column.
    bool mAlignLastRow = false;
};

}  // namespace threefold
