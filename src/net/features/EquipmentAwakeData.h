#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/OrderedMap.h"

namespace threefold {

// The affix in one awakening slot.
struct EquipmentAffixData {
    int AwakeID = 0;  // equipment id * 100 + slot number
    int AffixID = 0;  // 0 or less for none
    int AttrValue = 0;

    bool operator==(const EquipmentAffixData&) const = default;
};

// The awakening state of one kind of equipment.
struct EquipmentAwakeData {
    int EquipmentID = 0;
    std::vector<EquipmentAffixData> CurAffixList{};
    std::vector<EquipmentAffixData> NewAffixList{};  // a recast that waits for the player's choice

    bool HasAwaken() const { return !CurAffixList.empty(); }
    // An opened slot may be empty.
    bool HasAffix() const {
        return std::ranges::any_of(CurAffixList, [](const EquipmentAffixData& affix) { return affix.AffixID > 0; });
    }
};

using EquipmentAwakeDic = OrderedMap<int, EquipmentAwakeData>;

// The record lasts only for the call. It is null in local-test mode, and when the server left it out.
using AwakeCallback = Delegate<void(const EquipmentAwakeData*)>;
// Likewise, with the recast stones and the recast locks that are left.
using RecastCallback = Delegate<void(const EquipmentAwakeData*, int, int)>;

}  // namespace threefold
