#pragma once

#include "framework/widgets/Pager.h"

namespace threefold {

// A pager that shows any number of data pages on five page objects, and always comes to rest on the middle one.
// A swipe turns one page once it exceeds `Sensitivity` of a page's width. Its owner sizes its row of dots.
class PageViewLoopBase : public Pager {
    COMPONENT(PageViewLoopBase, Pager, mTplCell)

public:
    // Shows the first data page.
    void LoadData();
    virtual int Count() const = 0;
    // -1 without any.
    int DataPageIndex() const { return mDataPageIndex; }
    // At once; a running slide is called off.
    void DataPageTo(int index);
    // Ignored while a slide runs.
    void LastPage() { Turn(-1); }
    void NextPage() { Turn(1); }

    void OnEndDrag(const PointerEvent&) final;

protected:
    virtual void BeforeLoad() {}
    virtual void AfterLoad() {}

private:
    static constexpr int FIX_PAGE = 5, MIDDLE = FIX_PAGE / 2;

    virtual void FillCell(Node& cell, int index) = 0;
    void OnSlideEnd() final;
    void InitPageGroup();
    bool HasDataPage(int index) const { return index >= 0 && index < mPageCount; }
    void Turn(int direction);
    void Recenter();
    void ResetPageData();
    // The page's cells, which are made on first use.
    std::vector<Ref<Node>> GetPageContent(Node* page) const;
    void FillPageContent(int viewPage);
    void OnPageSettleDown();

    Ref<Node> mTplCell;
    // In their order on screen.
    std::vector<Ref<Node>> mPageGroup;
    int mDataPageIndex = 0;
    int mMovingDir = 0;
};

// What such a pager derives from; it says COMPONENT(ThePager, PageViewLoopBase).
template <class Cell>
class PageViewLoop : public PageViewLoopBase {
protected:
    virtual void ConfigCell(Cell& cell, int index) = 0;

private:
    void FillCell(Node& node, int index) final { ConfigCell(*node.GetComponent<Cell>(), index); }
};

}  // namespace threefold
