#pragma once

#include <map>
#include <vector>

namespace threefold {

// The ids that the picks and the shop draw from, by level or quality, in table order.
using OfferPools = std::map<int, std::vector<int>>;

inline constexpr int TOP_OFFERED_LEVEL = 2;

// Units up to that level. The later races join once the player has passed enough chapters.
OfferPools OfferedUnits();
// All qualities up to 3.
OfferPools OfferedEquipment();

}  // namespace threefold
