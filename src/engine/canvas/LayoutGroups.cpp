/*
 * Sizes and positions the children of rows, columns and grids, one axis per call: 0 is x, 1 is y.
 * The base class picks the members, adds the padding and turns an offset and a length into anchors
 * and a position, while the subclasses measure the content and hand out the offsets. Measuring and
 * arranging use the same length functions, so a change to one reaches both.
 */
#include "engine/canvas/LayoutGroups.h"

#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(HorizontalLayout)
REGISTER_COMPONENT(VerticalLayout)
REGISTER_COMPONENT(GridLayout)

namespace {

// A disabled element counts as none, so the child falls back to its own size and the group's
// settings.
Ref<LayoutElement> ElementOf(const Node& node) {
    const auto element = node.GetComponent<LayoutElement>();
    return element && element->Enabled() ? element : nullptr;
}

bool IsStretched(const Node& node, int axis) {
    return node.AnchorMin()[axis] != node.AnchorMax()[axis];
}

float PaddingOn(const Insets& padding, int axis) {
    return axis == 0 ? padding.Left + padding.Right : padding.Top + padding.Bottom;
}

}  // namespace

float LayoutGroup::PreferredLength(int axis) {
    return ContentLength(axis) + PaddingOn(mPadding, axis);
}

void LayoutGroup::FitSelf(int axis) {
    if (Fits(mFit, axis)) Layout::SetLength(*GetNode(), axis, PreferredLength(axis));
}

std::vector<Ref<Node>> LayoutGroup::Members() const {
    auto members = GetNode()->Children();
    std::erase_if(members, [](const Node* child) {
        const auto element = ElementOf(*child);
        return !child->ActiveSelf() || child->IsDoomed() || (element && element->IgnoreLayout());
    });
    return members;
}

float LayoutGroup::Room(int axis) const {
    return GetNode()->Size()[axis] - PaddingOn(mPadding, axis);
}

// The vertical fraction grows upwards but offsets grow downwards, hence the flip. Content longer
// than the room gets a negative offset unless it is aligned to the start.
float LayoutGroup::AlignedOffset(int axis, float length) const {
    const Vec2 fraction = FractionOf(mAlign);
    return (Room(axis) - length) * (axis == 0 ? fraction.x : 1 - fraction.y);
}

void LayoutGroup::Place(Node& child, int axis, float offset, float length) const {
    // Anchored at the upper left, a child stays put while the group grows.
    Vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax(), position = child.AnchoredPosition();
    // The axis number doubles as the anchor: 0 is the left edge on x, 1 the top edge on y.
    anchorMin[axis] = anchorMax[axis] = static_cast<float>(axis);
    if (anchorMin != child.AnchorMin() || anchorMax != child.AnchorMax()) child.SetAnchors(anchorMin, anchorMax);
    Layout::SetLength(child, axis, length);
    // With padding 10, offset 0, length 100 and a centred pivot, x becomes 60 and y becomes -60.
    position[axis] = axis == 0 ? mPadding.Left + offset + length * child.Pivot().x
                               : -mPadding.Top - offset - length * (1 - child.Pivot().y);
    child.SetAnchoredPosition(position);
}

float LinearLayout::FlexibilityOf(const Node& child) const {
    const auto element = ElementOf(child);
    if (element && element->Flexible() > 0) return element->Flexible();
    return mExpand ? 1 : 0;
}

float LinearLayout::LengthOf(const Node& child, int axis) const {
    // A negative preferred size means that none is set; zero is a real length.
    if (const auto element = ElementOf(child); element && element->PreferredSize()[axis] >= 0)
        return element->PreferredSize()[axis];
    // A length that comes from the group must not be fed back into it.
    if (IsStretched(child, axis) || (axis == mAxis ? FlexibilityOf(child) > 0 : mStretch)) return 0;
    return child.Size()[axis];
}

float LinearLayout::ContentLength(int axis) const {
    const auto members = Members();
    if (members.empty()) return 0;
    // Starting one spacing below zero leaves gaps only between members: lengths 50 and 30 with
    // spacing 10 give -10 + 60 + 40 = 90.
    float sum = -mSpacing, longest = 0;
    for (const auto& child : members) {
        const float length = LengthOf(*child, axis);
        sum += length + mSpacing;
        longest = std::max(longest, length);
    }
    return axis == mAxis ? sum : longest;
}

void LinearLayout::ArrangeChildren(int axis) {
    const auto members = Members();
    if (axis != mAxis) {
        for (const auto& child : members) {
            // Such a child follows the group through its own anchors, which Place would collapse.
            if (IsStretched(*child, axis) && !mStretch) continue;
            const float length = mStretch ? Room(axis) : LengthOf(*child, axis);
            Place(*child, axis, AlignedOffset(axis, length), length);
        }
        return;
    }

    float flexibility = 0;
    for (const auto& child : members) flexibility += FlexibilityOf(*child);
    const float needed = ContentLength(axis);
    // In a room of 300 with spacing 10, a fixed child of 50 and a flexible one without a preferred
    // size need 60, so the flexible one gets the spare 240. When room is short, nothing shrinks.
    const float spare = flexibility > 0 ? std::max(Room(axis) - needed, 0.0f) : 0;
    float offset = AlignedOffset(axis, needed + spare);
    for (const auto& child : members) {
        const float length = LengthOf(*child, axis) + (spare > 0 ? spare * FlexibilityOf(*child) / flexibility : 0);
        Place(*child, axis, offset, length);
        offset += length + mSpacing;
    }
}

int GridLayout::ColumnsFor(int count) const {
    if (mColumns > 0) return mColumns;
    if (mRows > 0) return std::max((count + mRows - 1) / mRows, 1);
    // The last column needs no gap after it, so one spacing is added: room 320, cells of 100 and
    // spacing 10 give 330 / 110 = 3. The 0.01 absorbs rounding errors, and the result is at least
    // 1 because callers divide by it.
    return std::max(FloorToInt((Room(0) + mSpacing.x + 0.01f) / std::max(mCellSize.x + mSpacing.x, 1.0f)), 1);
}

float GridLayout::LengthOf(int cells, int axis) const {
    return cells > 0 ? static_cast<float>(cells) * (mCellSize[axis] + mSpacing[axis]) - mSpacing[axis] : 0;
}

float GridLayout::ContentLength(int axis) const {
    const int count = static_cast<int>(Members().size()), columns = ColumnsFor(count);
    return LengthOf(axis == 0 ? columns : (count + columns - 1) / columns, axis);
}

void GridLayout::ArrangeChildren(int axis) {
    const auto members = Members();
    const int count = static_cast<int>(members.size()), columns = ColumnsFor(count);
    const float whole = ContentLength(axis);
    for (int i = 0; i < count; ++i) {
        const Vec2i cell(i % columns, i / columns);
        // Five children in 3 columns of 100 with spacing 10 leave 2 for the last row, a block of
        // 210 instead of 320.
        const float block =
            axis == 0 && mAlignLastRow ? LengthOf(std::min(count - cell.y * columns, columns), 0) : whole;
        const float offset =
            AlignedOffset(axis, block) + static_cast<float>(cell[axis]) * (mCellSize[axis] + mSpacing[axis]);
        Place(*members[i], axis, offset, mCellSize[axis]);
    }
}

}  // namespace threefold
