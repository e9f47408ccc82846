/*
 * Each resting place is a position in the scroll range. A released drag or a page request picks
 * one and starts a slide, which Update carries on until it calls OnSlideEnd. StartSlide ends a
 * drag, and no drag begins during a slide, so the two do not fight over the view.
 */
#include "framework/widgets/Pager.h"

#include "engine/canvas/ScrollView.h"
#include "engine/core/Time.h"

namespace threefold {

void Pager::Awake() {
    Scroller().SetInertia(false);
    Scroller().SetWheel(false);
    AwakeInit();
}

ScrollView& Pager::Scroller() const {
    ScrollView& scroller = *GetComponent<ScrollView>();
    scroller.SetDirection(ScrollDirection::Horizontal);
    return scroller;
}

Ref<Node> Pager::Container() const {
    return mCtnPage ? mCtnPage : Scroller().Content();
}

void Pager::EnableScroll(bool enable) {
    Scroller().SetEnabled(enable);
}

Ref<Node> Pager::GetPage(int index) {
    const Ref<Node> page = mPageList.Show(index, mTplPage, Container());
    FitPage(*page);
    return page;
}

void Pager::FitPage(Node& page) const {
    if (mTplPage->SizeDelta().x > 0) return;
    const Vec2 view = Scroller().Viewport()->Size();
    // A stretched page would take its width from the container, which in turn fits its width to
    // the pages, so its anchors are brought together.
    if (page.AnchorMin() != page.AnchorMax()) page.SetAnchors({0, 1}, {0, 1});
    page.SetSize({view.x, mTplPage->SizeDelta().y > 0 ? mTplPage->SizeDelta().y : view.y});
}

void Pager::OnResized() {
    for (const auto& page : mPageList.Nodes()) FitPage(*page);
    AtEndOfFrame([this] {
        if (!mIsDrag && !mIsMoving && HasCurrentPage()) Scroller().SetHorizontalPosition(mPosList[mCurPageIndex]);
    });
}

// The end of the drag will not come, and the view must not stay between two pages.
void Pager::OnDisable() {
    if (mIsDrag) StartSlide();
}

void Pager::SpreadPositions(int count) {
    mPosList.assign(1, 0);
    // Five pages give 0, 0.25, 0.5, 0.75 and 1. A count of 0 or 1 leaves just the 0 and never
    // divides by zero.
    for (int i = 1; i < count; ++i) mPosList.push_back(static_cast<float>(i) / static_cast<float>(count - 1));
}

void Pager::OnBeginDrag(const PointerEvent&) {
    if (mIsMoving) return;
    mIsDrag = true;
    mStartDragHorizontal = Scroller().HorizontalPosition();
}

void Pager::StartSlide() {
    mIsDrag = false;
    mStartTime = 0;
    mIsMoving = true;
}

void Pager::Update() {
    if (mIsDrag || !mIsMoving) return;
    if (mPosList.empty()) {
        mIsMoving = false;
        return;
    }
    // Pages may have gone since the slide began.
    mCurPageIndex = std::clamp(mCurPageIndex, 0, static_cast<int>(mPosList.size()) - 1);
    mStartTime += Time::Delta();
    const float progress = mStartTime * SlideSpeed;
    // Each step starts from the view's present position, not from where the slide began. At a
    // SlideSpeed of 4, progress reaches 1 after 0.25 seconds.
    Scroller().SetHorizontalPosition(Lerp(Scroller().HorizontalPosition(), mPosList[mCurPageIndex], progress));
    if (progress < 1) return;
    // Cleared before the call, since a page turn asked for by a listener would otherwise be
    // ignored.
    mIsMoving = false;
    OnSlideEnd();
}

void Pager::NotifyPageChange(int pageIndex) {
    OnPageChanged(pageIndex);
    if (mSpotView) mSpotView->SetPageIndex(pageIndex);
}

void SnapPager::PageTo(int index, bool withScroll) {
    if (mIsMoving || mPosList.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(mPosList.size()) - 1);
    if (std::exchange(mCurPageIndex, index) != index && withScroll) OnScrollPage();
    // The slide runs even if the page is unchanged, as a short swipe leaves the view off its
    // resting place.
    if (withScroll) {
        StartSlide();
    } else {
        WaitSetPage(index);
    }
}

void SnapPager::WaitSetPage(int index) {
    AtEndOfFrame([this, index] {
        // The positions may have been spread anew since the call; an index beyond them is dropped.
        if (index >= std::ssize(mPosList)) return;
        Scroller().SetHorizontalPosition(mPosList[index]);
        NotifyPageChange(mCurPageIndex);
    });
}

void SnapPager::OnEndDrag(const PointerEvent&) {
    mIsDrag = false;
    if (mPosList.empty()) return;
    const float position = Scroller().HorizontalPosition();
    // With five pages, a swipe from 0.25 to 0.36 is thrown to 0.36 + 0.11 * 0.3 = 0.393, which is
    // nearer to 0.5 than to 0.25, so the page turns.
    const float thrown = position + (position - mStartDragHorizontal) * Sensitivity;
    const auto nearest =
        std::ranges::min_element(mPosList, {}, [&](float page) { return std::abs(page - Clamp01(thrown)); });
    PageTo(static_cast<int>(nearest - mPosList.begin()));
    if (thrown > 1 || thrown < 0) OnReachEdge();
}

}  // namespace threefold
