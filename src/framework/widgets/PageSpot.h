#pragma once

#include "framework/widgets/NodePool.h"

namespace threefold {

// The row of dots under a pager. A dot's first child is its lit state.
class PageSpot : public Component {
    COMPONENT(PageSpot, Component, mTplSpot)

public:
    void Init(int totalCount);
    void SetPageIndex(int currentIndex);

private:
    Ref<Node> mTplSpot;
    std::vector<Ref<Node>> mLightSpots;
    NodePool mSpotList;
};

}  // namespace threefold
