/*
 * Spreads a list of elements over horizontal pages, CountPerPage to a page. Adding or removing one
 * lays out all pages again and then reports the current page.
 */
#include "framework/widgets/FlexiblePage.h"

#include "engine/canvas/Layout.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/CommonUtils.h"

namespace threefold {

REGISTER_COMPONENT(FlexiblePage)

int FlexiblePage::IndexOfElement(const Node* element) const {
    const auto found = std::find(mElements.begin(), mElements.end(), element);
    return found == mElements.end() ? -1 : static_cast<int>(found - mElements.begin());
}

void FlexiblePage::AddElement(Node* element) {
    mElements.emplace_back(element);
    ResetPages();
    NotifyPageChange(mCurPageIndex);
}

void FlexiblePage::RemoveElement(Node* element) {
    // Destroys just an element that was in the list; a null or foreign node is left alone, though
    // the pages are still laid out again.
    if (element && std::erase(mElements, element) > 0) element->Destroy();
    ResetPages();
    // If the count falls from 3 to 2 while page 2 is showing, that page is gone and the view moves
    // to page 1.
    if (mCurPageIndex < mPageCount) {
        NotifyPageChange(mCurPageIndex);
    } else {
        PageTo(mPageCount - 1, false);
    }
}

void FlexiblePage::DestroyAll() {
    // The elements are children of the pages and go with them, so the lists are merely cleared
    // afterwards.
    for (const auto& page : mPageList.Nodes()) page->Destroy();
    mElements.clear();
    mPageList.Clear();
    mPosList.clear();
}

void FlexiblePage::ResetPage() {
    mCurPageIndex = 0;
    Scroller().SetHorizontalPosition(0);
}

void FlexiblePage::ResetPages() {
    const int count = static_cast<int>(mElements.size());
    mPageCount = PagesFor(count);
    SpreadPositions(mPageCount);
    for (int i = 0; i < count; ++i) {
        // With 4 to a page, elements 0 to 3 go to page 0 and element 4 starts page 1.
        const Ref<Node> page = GetPage(i / CountPerPage);
        mElements[i]->SetParent(page, false);
        CommonUtils::NormalizeGob(mElements[i]);
        Layout::MarkDirty(page);
    }
    mPageList.HideUnused(mPageCount);
}

}  // namespace threefold
