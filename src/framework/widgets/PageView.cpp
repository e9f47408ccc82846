/*
 * Rebuilds the pages for the current items, spreading the positions first because the closing
 * PageTo clamps its index to them.
 */
#include "framework/widgets/PageView.h"

namespace threefold {

void PageViewBase::LoadData(bool keepPage) {
    BeforeLoad();
    mPageCount = PagesFor(Count());
    SpreadPositions(mPageCount);
    ClearCells();
    // With four cells to a page, item 9 goes to page 9 / 4 = 2.
    for (int i = 0; i < Count(); ++i) FillCell(*mCellGobList.Show(i, mTplCell, GetPage(i / CountPerPage)), i);
    mCellGobList.HideUnused(Count());
    mPageList.HideUnused(mPageCount);
    if (mSpotView) mSpotView->Init(mPageCount);
    PageTo(keepPage ? mCurPageIndex : 0, false);
    AfterLoad();
}

}  // namespace threefold
