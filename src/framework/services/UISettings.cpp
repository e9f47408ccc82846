/*
 * Finds a panel's group by scanning the groups in order, so the first one that lists it wins, and
 * turns the abbreviation rows into a map.
 */
#include "framework/services/UISettings.h"

#include <algorithm>

namespace threefold {

std::string UISettings::GetPanelGroupName(const std::string& panelName) const {
    for (const UIGroupData& group : GroupList)
        if (std::ranges::count(group.PanelNames, panelName) > 0) return group.GroupName;
    return {};
}

std::map<std::string, std::string> UISettings::AbbrDic() const {
    std::map<std::string, std::string> classes;
    // A later row with the same Abbr replaces an earlier one.
    for (const UIAbbrData& row : AbbrList) classes[row.Abbr] = row.ClassName;
    return classes;
}

}  // namespace threefold
