#include "framework/widgets/PageSpot.h"

#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(PageSpot)

void PageSpot::Init(int totalCount) {
    mLightSpots.clear();
    for (int i = 0; i < totalCount; ++i) mLightSpots.push_back(mSpotList.Show(i, mTplSpot, GetNode())->Child(0));
    mSpotList.HideFrom(totalCount);
}

void PageSpot::SetPageIndex(int currentIndex) {
    for (int i = 0; i < std::ssize(mLightSpots); ++i) mLightSpots[i]->SetActive(i == currentIndex);
}

}  // namespace threefold
