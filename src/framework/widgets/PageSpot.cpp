/*
 * Init collects the lit states, one for each pooled dot in use, and SetPageIndex chooses among
 * them, so Init comes first.
 */
#include "framework/widgets/PageSpot.h"

#include "engine/scene/ComponentClass.h"
#include "framework/helpers/ShowOnly.h"

namespace threefold {

REGISTER_COMPONENT(PageSpot)

void PageSpot::Init(int totalCount) {
    mLightSpots.clear();
    for (int i = 0; i < totalCount; ++i) mLightSpots.push_back(mSpotList.Show(i, mTplSpot, GetNode())->Child(0));
    mSpotList.HideUnused(totalCount);
}

void PageSpot::SetPageIndex(int currentIndex) {
    ShowOnly(mLightSpots, currentIndex);
}

}  // namespace threefold
