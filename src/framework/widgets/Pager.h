#pragma once

#include <vector>

#include "engine/canvas/PointerEvents.h"
#include "framework/widgets/PageSpot.h"

namespace threefold {

class ScrollView;

// What all pagers share: they sit on a scroll view, which they make horizontal, and slide it to rest on a page.
// `ctnPage`, by default the view's content, lays the pages side by side and fits its width to them. A page template
// without a width of its own gives pages as large as the view.
class Pager : public Component, public DragHandler {
    COMPONENT(Pager, Component, CountPerPage, SlideSpeed, Sensitivity, mSpotView, mCtnPage, mTplPage)

public:
    // With the page that the view has come to rest on.
    Delegate<void(int)> OnPageChanged;
    // A swipe went past the first or the last page.
    Action OnReachEdge;
    int CountPerPage = 1;
    // A slide takes one over this many seconds.
    float SlideSpeed = 4;
    // How easily a swipe turns the page.
    float Sensitivity = 0.3f;

    int PageCount() const { return mPageCount; }
    // Off, the player cannot drag the pages.
    void EnableScroll(bool enable);

    // A pager only listens to the drags that its scroll view takes.
    bool ClaimsDrag(Vec2) final { return false; }
    void OnBeginDrag(const PointerEvent&) final;

protected:
    // The derived pager's own set-up.
    virtual void AwakeInit() {}
    virtual void OnSlideEnd() = 0;

    ScrollView& Scroller() const;
    Ref<Node> Container() const;
    // Active, and made first if it is the next one.
    Ref<Node> GetPage(int index);
    int PagesFor(int itemCount) const { return (itemCount + CountPerPage - 1) / CountPerPage; }
    // Spreads that many resting places, but at least one, evenly from 0 to 1.
    void SpreadPositions(int count);
    // Towards the position of mCurPageIndex, even if that changes on the way.
    void StartSlide();
    void NotifyPageChange(int pageIndex);

    Ref<PageSpot> mSpotView;
    NodePool mPageList;
    std::vector<float> mPosList;
    int mPageCount = 0;
    // An index into mPosList.
    int mCurPageIndex = -1;
    bool mIsDrag = false, mIsMoving = false;
    float mStartDragHorizontal = 0;

private:
    void Awake() final;
    void OnDisable() final;
    void OnResized() final;
    void Update() final;
    void FitPage(Node& page) const;
    bool HasCurrentPage() const { return mCurPageIndex >= 0 && mCurPageIndex < std::ssize(mPosList); }

    Ref<Node> mCtnPage, mTplPage;
    float mStartTime = 0;
};

// A pager with a page object for every page. A swipe is thrown on by `Sensitivity` of its length.
class SnapPager : public Pager {
    COMPONENT(SnapPager, Pager)

public:
    // A slide to another page begins.
    Action OnScrollPage;

    int CurPageIndex() const { return mCurPageIndex; }
    // Slides there, or jumps at the end of the frame. These three are ignored while a slide runs.
    void PageTo(int index, bool withScroll = true);
    void LastPage() { PageTo(mCurPageIndex - 1); }
    void NextPage() { PageTo(mCurPageIndex + 1); }

    void OnEndDrag(const PointerEvent&) final;

private:
    void OnSlideEnd() final { NotifyPageChange(mCurPageIndex); }
    void WaitSetPage(int index);
};

}  // namespace threefold
