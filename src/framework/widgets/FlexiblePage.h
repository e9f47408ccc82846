#pragma once

#include "framework/widgets/Pager.h"

namespace threefold {

// A pager for nodes that its owner adds and removes one by one; they close up in their order. Once added, a node is
// the pager's to destroy. The owner sizes its row of dots.
class FlexiblePage : public SnapPager {
    COMPONENT(FlexiblePage, SnapPager)

public:
    FlexiblePage() { mCurPageIndex = 0; }

    const std::vector<Ref<Node>>& AllElements() const { return mElements; }
    // -1 for a node that is not one of them.
    int IndexOfElement(const Node* element) const;
    void AddElement(Node* element);
    void RemoveElement(Node* element);
    void RemoveElement(int index) { RemoveElement(mElements.at(index)); }
    void DestroyAll();
    // To the first page, at once and without a notice.
    void ResetPage();

private:
    void ResetPages();

    std::vector<Ref<Node>> mElements;
};

}  // namespace threefold
