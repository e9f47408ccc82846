#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace threefold {

class BattleUnit;
struct DataSkillTargetFilter;

// The two points that a target search is about. Without a receiver both are the cell of the skill's master.
struct SearchPoints {
    Vec2i Reference;
    Vec2i Receiver;
};

// Narrows or orders the candidates of a target search. A kind leaves alone the list type that it does not know.
class SkillTargetFilterBase {
public:
    using Units = std::vector<BattleUnit*>;
    using Coords = std::vector<Vec2i>;
    static constexpr std::string_view KIND_PREFIX = "SkillTargetFilter";

    virtual ~SkillTargetFilterBase() = default;

    virtual Units FilterUnits(const DataSkillTargetFilter&, Units units, SearchPoints) const { return units; }
    virtual Coords FilterCoords(const DataSkillTargetFilter&, Coords coords, SearchPoints) const { return coords; }
};

}  // namespace threefold
