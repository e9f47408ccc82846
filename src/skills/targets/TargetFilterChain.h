#pragma once

#include "data/tables/SkillEnums.h"
#include "skills/core/KindCache.h"
#include "skills/targets/SkillTargetFilterBase.h"

namespace threefold {

// Runs candidates through a picker's filters in turn. A filter that cannot be read lets nothing through.
class TargetFilterChain {
public:
    using Units = SkillTargetFilterBase::Units;
    using Coords = SkillTargetFilterBase::Coords;

    Units Apply(const std::vector<int>& filterIDs, Units units, SearchPoints points);
    Coords Apply(const std::vector<int>& filterIDs, Coords coords, SearchPoints points);

private:
    template <class List, class Step>
    List Run(const std::vector<int>& filterIDs, List list, SearchPoints points, Step step);

    KindCache<SkillTargetFilterBase, SkillTargetFilterType> mTargetFilterDic;
};

}  // namespace threefold
