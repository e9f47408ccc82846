/*
 * Looks up each filter row by ID, finds the filter object for its kind and passes it what the
 * previous one left, so the order of the IDs matters. Units and cells share one loop and its
 * failure rules.
 */
#include "skills/targets/TargetFilterChain.h"

#include "data/tables/SkillTables.h"
#include "engine/core/Log.h"

namespace threefold {

template <class List, class Step>
List TargetFilterChain::Run(const std::vector<int>& filterIDs, List list, SearchPoints points, Step step) {
    for (const int filterID : filterIDs) {
        // Nothing can be added back, so the remaining rows are not even looked up.
        if (list.empty()) break;
        const DataSkillTargetFilter* data = TableSkillTargetFilter::Instance().GetData(filterID);
        if (!data) return {};
        const SkillTargetFilterBase* filter = mTargetFilterDic.Get(data->FilterType);
        if (!filter) {
            Log::Error("Target filter {0} doesn't exist!", static_cast<int>(data->FilterType));
            return {};
        }
        // The member pointer still dispatches virtually, so the kind's own override runs.
        list = (filter->*step)(*data, std::move(list), points);
    }
    return list;
}

TargetFilterChain::Units TargetFilterChain::Apply(const std::vector<int>& filterIDs, Units units, SearchPoints points) {
    return Run(filterIDs, std::move(units), points, &SkillTargetFilterBase::FilterUnits);
}

TargetFilterChain::Coords TargetFilterChain::Apply(const std::vector<int>& filterIDs, Coords coords,
                                                   SearchPoints points) {
    return Run(filterIDs, std::move(coords), points, &SkillTargetFilterBase::FilterCoords);
}

}  // namespace threefold
