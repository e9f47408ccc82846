/*
 * Keeps rows only for the part of a long list that is in view. A reload asks the source for the
 * row lengths and stores them as spans along the content. After a move, and in LateUpdate, the
 * spans are compared with the view: rows that left become inactive spares, and the source is asked
 * for those that entered, which it can build from spares of the same template.
 */
#include "engine/canvas/RecyclingList.h"

#include "engine/canvas/Layout.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(RecyclingList)
REGISTER_COMPONENT(RecyclingCell)

Ref<Node> RecyclingList::DefaultContent() {
    const Ref<Node> content = Node::Create("Rows", GetNode());
    content->SetLayer(GetNode()->Layer());
    return content;
}

void RecyclingList::ReloadData() {
    // The map is emptied before the rows are hidden, so calls made while hiding them find none
    // active.
    for (const auto& entry : std::exchange(mActive, {})) Recycle(entry.second);
    mSpans.clear();
    const bool isVertical = Axis() == 1;
    float end = isVertical ? mPadding.Top : mPadding.Left;
    for (int i = 0, count = mSourceOwner ? mSource->GetNumberOfCells() : 0; i < count; ++i) {
        // Leading padding 10, spacing 5 and lengths 50 and 30 give the spans 10 to 60 and 65 to
        // 95.
        const float from = i > 0 ? end + mSpacing : end;
        end = from + mSource->GetCellViewSize(i);
        mSpans.push_back({from, end});
    }
    Layout::SetLength(*Content(), Axis(), end + (isVertical ? mPadding.Bottom : mPadding.Right));
    JumpToDataIndex(0);
}

void RecyclingList::JumpToDataIndex(int dataIndex) {
    const float hidden = HiddenSize()[Axis()];
    float share = 0;
    if (hidden > 0 && !mSpans.empty()) {
        // Measured from the first row, so index 0 keeps the leading padding in view.
        share = Clamp01((mSpans[std::clamp(dataIndex, 0, NumberOfCells() - 1)].From - mSpans.front().From) / hidden);
    }
    SetNormalizedPosition({share, 1 - share});
    // The call above reports only a real move, so a reload that is already at the start has to
    // fill its rows here.
    ShowVisibleRows();
}

void RecyclingList::RefreshActiveCellViews() {
    for (const auto& cell : ActiveCells()) {
        if (cell) cell->RefreshCellView();
    }
}

std::vector<Ref<RecyclingCell>> RecyclingList::ActiveCells() const {
    std::vector<Ref<RecyclingCell>> cells;
    for (const auto& entry : mActive) {
        if (entry.second) cells.push_back(entry.second);
    }
    return cells;
}

Ref<RecyclingCell> RecyclingList::Take(RecyclingCell* prototype) {
    const auto spare =
        std::ranges::find_if(mSpare, [&](RecyclingCell* cell) { return cell && cell->mPrototype == prototype; });
    Ref<RecyclingCell> cell;
    if (spare != mSpare.end()) {
        cell = *spare;
        mSpare.erase(spare);
    } else {
        cell = Instantiate(Ref(prototype), Content());
        cell->mPrototype = prototype;
    }
    cell->GetNode()->SetActive(true);
    return cell;
}

void RecyclingList::Recycle(RecyclingCell* cell) {
    // Reserved indexes without a row hold null.
    if (!cell) return;
    cell->GetNode()->SetActive(false);
    mSpare.emplace_back(cell);
}

void RecyclingList::Place(Node& row, const Span& span) const {
    if (Axis() == 1) {
        row.SetAnchors({0, 1}, {1, 1});
        row.SetOffsets({mPadding.Left, -span.To}, {-mPadding.Right, -span.From});
    } else {
        row.SetAnchors({0, 0}, {0, 1});
        row.SetOffsets({span.From, mPadding.Bottom}, {span.To, -mPadding.Top});
    }
}

void RecyclingList::LateUpdate() {
    ScrollView::LateUpdate();
    ShowVisibleRows();
}

void RecyclingList::ShowVisibleRows() {
    if (!mSourceOwner) return;
    const float from = Axis() == 1 ? Content()->AnchoredPosition().y : -Content()->AnchoredPosition().x;
    const float to = from + Viewport()->Size()[Axis()];
    // Both searches need the spans in ascending order. Rows that only touch an edge stay out: of
    // 10 to 60, 65 to 115 and 120 to 170, a view from 60 to 120 shows just the second.
    const auto first = std::ranges::upper_bound(mSpans, from, {}, &Span::To) - mSpans.begin();
    const auto end = std::ranges::lower_bound(mSpans, to, {}, &Span::From) - mSpans.begin();

    // Hiding a row and filling one are outward calls, which may reload or move the list.
    std::vector<Ref<RecyclingCell>> gone;
    std::erase_if(mActive, [&](const auto& entry) {
        const bool hasLeft = entry.first < first || entry.first >= end;
        if (hasLeft) gone.push_back(entry.second);
        return hasLeft;
    });
    for (const auto& cell : gone) Recycle(cell);
    for (int index = static_cast<int>(first); index < end; ++index) {
        // The data may have shrunk since the last reload.
        if (mActive.contains(index) || index >= mSource->GetNumberOfCells()) continue;
        // Reserves the index, so that a nested call does not ask for the same row. If the source
        // returns null, the index stays reserved until it leaves the view or the list reloads.
        mActive[index] = nullptr;
        const Ref<RecyclingCell> cell = mSource->GetCellView(*this, index);
        if (!cell) continue;
        // A reload inside GetCellView may have left fewer spans than this index.
        if (index >= NumberOfCells()) return Recycle(cell);
        cell->mDataIndex = index;
        Place(*cell->GetNode(), mSpans[index]);
        // After such a reload a nested call may have filled this index already; that row becomes a
        // spare.
        Recycle(std::exchange(mActive[index], cell));
    }
}

}  // namespace threefold
