/*
 * A window of five page objects moves over the data pages. Turn shifts the data index and slides
 * one page aside; when the slide ends, the page objects are rotated, the one that changed ends is
 * refilled, and the view jumps back to the middle. LoadData must run first, as it makes the pages
 * and their positions.
 */
#include "framework/widgets/PageViewLoop.h"

#include "engine/canvas/Layout.h"
#include "engine/canvas/ScrollView.h"

namespace threefold {

void PageViewLoopBase::LoadData() {
    BeforeLoad();
    InitPageGroup();
    mPageCount = PagesFor(Count());
    SpreadPositions(FIX_PAGE);
    DataPageTo(0);
    AfterLoad();
}

void PageViewLoopBase::InitPageGroup() {
    if (!mPageGroup.empty()) return;
    for (int i = 0; i < FIX_PAGE; ++i) mPageGroup.push_back(GetPage(i));
    // The view is placed at once, also on a screen that is not showing yet.
    Layout::ForceRebuild(Container());
}

void PageViewLoopBase::DataPageTo(int index) {
    if (mPageGroup.empty()) return;
    mIsMoving = false;
    Recenter();
    // The upper bound is applied last, so that without pages the result is -1; std::clamp must not
    // be given a lower bound above the upper one.
    mDataPageIndex = std::min(std::max(index, 0), mPageCount - 1);
    ResetPageData();
    NotifyPageChange(mDataPageIndex);
}

void PageViewLoopBase::Recenter() {
    mMovingDir = 0;
    mCurPageIndex = MIDDLE;
    Scroller().SetHorizontalPosition(mPosList[MIDDLE]);
}

void PageViewLoopBase::ResetPageData() {
    for (int page = 0; page < FIX_PAGE; ++page) FillPageContent(page);
}

std::vector<Ref<Node>> PageViewLoopBase::GetPageContent(Node* page) const {
    while (page->ChildCount() < CountPerPage) Instantiate(mTplCell, page)->SetLocalScale(1);
    return page->Children();
}

void PageViewLoopBase::FillPageContent(int viewPage) {
    const std::vector<Ref<Node>> cells = GetPageContent(mPageGroup[viewPage]);

    // On data page 7, view page 0 shows 7 + 0 - 2 = 5.
    const int dataPage = mDataPageIndex + viewPage - MIDDLE;
    for (int i = 0; i < std::ssize(cells); ++i) {
        const int item = dataPage * CountPerPage + i;
        const bool exists = HasDataPage(dataPage) && item < Count();
        cells[i]->SetActive(exists);
        if (exists) FillCell(*cells[i], item);
    }
}

void PageViewLoopBase::Turn(int direction) {
    if (mIsMoving || mPosList.empty()) return;
    // At an edge the direction becomes 0, and the slide just brings the view back to the middle.
    mMovingDir = HasDataPage(mDataPageIndex + direction) ? direction : 0;
    mDataPageIndex += mMovingDir;
    mCurPageIndex += mMovingDir;
    StartSlide();
}

void PageViewLoopBase::OnEndDrag(const PointerEvent&) {
    if (mIsMoving || mPosList.empty()) return;
    const float way = Scroller().HorizontalPosition() - mPosList[MIDDLE];
    const int direction = way > 0 ? 1 : -1;
    if (way != 0 && !HasDataPage(mDataPageIndex + direction)) OnReachEdge();
    // Five pages rest 1 / 4 = 0.25 apart, so a Sensitivity of 0.3 asks for a swipe beyond 0.075.
    Turn(std::abs(way) > Sensitivity / (FIX_PAGE - 1) ? direction : 0);
}

void PageViewLoopBase::OnSlideEnd() {
    // Settled first, so that a listener may turn the page again.
    OnPageSettleDown();
    NotifyPageChange(mDataPageIndex);
}

// The page that fell off one end moves to the other, so the picture stays the same with the view back in the middle.
void PageViewLoopBase::OnPageSettleDown() {
    if (mMovingDir > 0) {
        std::ranges::rotate(mPageGroup, mPageGroup.begin() + 1);
        mPageGroup.back()->SetAsLastSibling();
        // Turn has already moved the data index, so the other four pages still match their places
        // and keep their cells.
        FillPageContent(FIX_PAGE - 1);
    } else if (mMovingDir < 0) {
        std::ranges::rotate(mPageGroup, mPageGroup.end() - 1);
        mPageGroup.front()->SetAsFirstSibling();
        FillPageContent(0);
    }
    Recenter();
}

}  // namespace threefold
