#pragma once

#include <vector>

#include "battle/run/CardData.h"
#include "framework/kernel/BQGame.h"

namespace threefold {

// Switches the tutorials on, and names what they hand out.
struct GuideSettings {
    bool EnableGuide = true;
    int GuideCount = 3;
    std::vector<int> GuideStepCounts;  // By guide; numbers the steps for analytics.
    int GuideChapterID = 0;
    std::vector<CardData> PlayeFormation;
    // What is granted and offered while guide 0 is unfinished.
    int GuideEquipmentID = 0;
    std::vector<int> GuideUnitList;
    std::vector<int> GuideBlessList;
    // The first draws of guides 1 and 2; each guide goes on with its list's first entry.
    std::vector<int> GuideTreasureList;
    std::vector<int> GuideHeroFragmentList;
};
BOOST_DESCRIBE_STRUCT(GuideSettings, (),
                      (EnableGuide, GuideCount, GuideStepCounts, GuideChapterID, PlayeFormation, GuideEquipmentID,
                       GuideUnitList, GuideBlessList, GuideTreasureList, GuideHeroFragmentList))

}  // namespace threefold
