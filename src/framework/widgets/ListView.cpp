/*
 * Loading fills one pooled cell for each item, hides the surplus and then runs the AfterLoad hook.
 * Methods that scroll look the scroll view up on each call and do nothing without one.
 */
#include "framework/widgets/ListView.h"

#include "engine/canvas/ScrollView.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"

namespace threefold {

REGISTER_COMPONENT(ListCell)

Ref<Node> IListView::Container() const {
    if (mCtnCells) return mCtnCells;
    const auto scrollView = GetComponent<ScrollView>();
    return scrollView ? scrollView->Content() : GetNode();
}

void IListView::LoadData() {
    BeforeLoad();
    // Indices must rise from 0 without a gap, because the pool can add only the next copy.
    for (int i = 0; i < Count(); ++i) FillCell(*mCellList.Show(i, mTplCell, Container()), i);
    mCellList.HideUnused(Count());
    if (mGobEmpty) mGobEmpty->SetActive(Count() == 0);
    if (GetNode()->ActiveInHierarchy()) {
        AtEndOfFrame({this, &IListView::AfterLoad});
    } else {
        AfterLoad();
    }
}

bool IListView::IsScrollEnabled() const {
    const auto scrollView = GetComponent<ScrollView>();
    return scrollView && scrollView->Enabled();
}

void IListView::SetScrollEnabled(bool enabled) {
    if (const auto scrollView = GetComponent<ScrollView>()) scrollView->SetEnabled(enabled);
}

void IListView::SetNormalizedPos(Vec2 normalized) {
    if (const auto scrollView = GetComponent<ScrollView>()) scrollView->SetNormalizedPosition(normalized);
}

void IListView::FocusTo(int index) {
    AtEndOfFrame([this, index] {
        const auto scrollView = GetComponent<ScrollView>();
        // The index is checked when the callback runs, not when it is queued, so cells made by a
        // load later in the same frame count too.
        if (!scrollView || index < 0 || index >= std::ssize(mCellList.Nodes())) return;
        scrollView->SetNormalizedPosition(UIUtils::GetFocusPos(*scrollView, *mCellList.Nodes()[index]));
    });
}

}  // namespace threefold
