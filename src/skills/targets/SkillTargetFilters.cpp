/*
 * Holds the filter kinds that a target search can chain, each registered by its class name against
 * SkillTargetFilterBase. PlaceFilter and UnitFilter turn one yes-or-no Keeps test into list
 * filtering, the former for units and cells alike, the latter for units only. The sorts and the
 * random draw reorder a list, which matters because the picker later takes targets from its front.
 * The filters hold no state: what they need comes from the table row and the two search points.
 */
#include <algorithm>
#include <functional>

#include "battle/GameUtils.h"
#include "battle/RandomDraw.h"
#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillTables.h"
#include "engine/core/Registry.h"
#include "skills/buffs/BuffManager.h"
#include "skills/buffs/MarkManager.h"
#include "skills/conditions/ParamComparer.h"
#include "skills/core/SkillMath.h"
#include "skills/targets/SkillTargetFilterBase.h"

namespace threefold {
namespace {

using Row = DataSkillTargetFilter;

// Measured from the reference point, not from the receiver; the two differ when the picker row
// centres the search on the master.
int Distance(Vec2i coord, SearchPoints points) {
    return GameUtils::GetAtkDistance(coord, points.Reference);
}

// FilterVal says which attribute to read, which leaves ReferenceVal free for the value it is
// compared with.
int Attribute(const Row& data, const BattleUnit& unit) {
    return unit.UnitAttr()[static_cast<AttrName>(data.FilterVal)];
}

// Equal keeps the units that have the thing, NotEqual those that lack it, any other code nobody.
bool IsWanted(const Row& data, bool hasIt) {
    // With NotEqual in the row, a unit that has the thing is tested against Equal and dropped,
    // while one that lacks it is tested against NotEqual and kept.
    return data.CompareType == (hasIt ? CompareType::Equal : CompareType::NotEqual);
}

// Keeps the units and the cells that lie in the right place.
class PlaceFilter : public SkillTargetFilterBase {
    // The one method a subclass supplies. Both list methods below are final, so units and cells
    // cannot come to follow different rules.
    virtual bool Keeps(const Row& data, Vec2i coord, SearchPoints points) const = 0;

    Units FilterUnits(const Row& data, Units units, SearchPoints points) const final {
        // Erasing keeps the survivors in order, so a sort or a draw earlier in the chain still
        // holds. A unit counts by the cell it stands on now.
        std::erase_if(units, [&](const BattleUnit* unit) { return !Keeps(data, unit->Coord, points); });
        return units;
    }
    Coords FilterCoords(const Row& data, Coords coords, SearchPoints points) const final {
        std::erase_if(coords, [&](Vec2i coord) { return !Keeps(data, coord, points); });
        return coords;
    }
};

// Keeps the units that are in the right condition.
class UnitFilter : public SkillTargetFilterBase {
    // The unit is handed over as a reference, so the list must hold no null pointers.
    virtual bool Keeps(const Row& data, const BattleUnit& unit) const = 0;

    Units FilterUnits(const Row& data, Units units, SearchPoints) const final {
        std::erase_if(units, [&](const BattleUnit* unit) { return !Keeps(data, *unit); });
        return units;
    }
};

class SkillTargetFilterDistanceCompare : public PlaceFilter {
    bool Keeps(const Row& data, Vec2i coord, SearchPoints points) const override {
        return ParamComparer::Compare(Distance(coord, points), data.ReferenceVal, data.CompareType);
    }
};
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterDistanceCompare)

template <class Order>
class DistanceSort : public SkillTargetFilterBase {
    // Ties keep the order that the previous filter left, so in a chain of sorts the last one
    // decides first. After AttrMin then DistanceMin, the nearest unit leads, and of two equally
    // near the one with the lower attribute comes first.
    Units FilterUnits(const Row&, Units units, SearchPoints points) const override {
        std::ranges::stable_sort(units, Order(), [&](const BattleUnit* unit) { return Distance(unit->Coord, points); });
        return units;
    }
    Coords FilterCoords(const Row&, Coords coords, SearchPoints points) const override {
        std::ranges::stable_sort(coords, Order(), [&](Vec2i coord) { return Distance(coord, points); });
        return coords;
    }
};
using SkillTargetFilterDistanceMin = DistanceSort<std::less<>>;
using SkillTargetFilterDistanceMax = DistanceSort<std::greater<>>;
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterDistanceMin)
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterDistanceMax)

class SkillTargetFilterRandom : public SkillTargetFilterBase {
    // The draw is given no limit of its own: cutting the list to the wanted count is left to the
    // picker, after the whole chain has run.
    Units FilterUnits(const Row&, Units units, SearchPoints) const override {
        return RandomDraw(std::move(units), UNLIMITED);
    }
    Coords FilterCoords(const Row&, Coords coords, SearchPoints) const override {
        return RandomDraw(std::move(coords), UNLIMITED);
    }
};
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterRandom)

// A straight hit splashes across its direction, a diagonal one over the rectangle between its two ends.
class SkillTargetFilterSplash : public PlaceFilter {
    // From (2,3) to (2,5) the hit is straight, so cells with y = 5 such as (1,5) and (3,5) stay.
    // From (1,1) to (3,2) it is diagonal, so (2,1), (3,1), (1,2) and (2,2) stay. How far a
    // straight splash reaches sideways is bounded only by the candidates given.
    bool Keeps(const Row&, Vec2i coord, SearchPoints points) const override {
        // Bound by field order, so `from` is the reference and `to` the receiver. Swapping the
        // fields of SearchPoints would move a straight splash to the wrong end.
        const auto [from, to] = points;
        // Both ends have to go first, as the tests below would let them in: the receiver's cell
        // passes the straight ones, and both corners pass the rectangle.
        if (coord == from || coord == to) return false;
        // Also taken when both points are the same cell, as in a search without a receiver; the
        // splash then runs along that cell's row.
        if (from.x == to.x) return coord.y == to.y;
        if (from.y == to.y) return coord.x == to.x;
        // Clamping leaves a cell unchanged only if it is inside the rectangle, edges included.
        // Between (1,1) and (3,2), the cell (4,2) becomes (3,2) and is dropped.
        return coord == glm::clamp(coord, glm::min(from, to), glm::max(from, to));
    }
};
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterSplash)

class SkillTargetFilterAttrCompare : public UnitFilter {
    bool Keeps(const Row& data, const BattleUnit& unit) const override {
        return ParamComparer::Compare(Attribute(data, unit), data.ReferenceVal, data.CompareType);
    }
};
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterAttrCompare)

template <class Order>
class AttrSort : public SkillTargetFilterBase {
    // Only units have attributes, so a list of cells passes through unsorted. As with distance,
    // equal values keep their earlier order.
    Units FilterUnits(const Row& data, Units units, SearchPoints) const override {
        std::ranges::stable_sort(units, Order(), [&](const BattleUnit* unit) { return Attribute(data, *unit); });
        return units;
    }
};
using SkillTargetFilterAttrMin = AttrSort<std::less<>>;
using SkillTargetFilterAttrMax = AttrSort<std::greater<>>;
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterAttrMin)
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterAttrMax)

class SkillTargetFilterCheckBuffID : public UnitFilter {
    // ReferenceVal is the buff's ID here, and CompareType picks between having it and lacking it.
    bool Keeps(const Row& data, const BattleUnit& unit) const override {
        return IsWanted(data, unit.UnitBuffMgr().HasBuffID(data.ReferenceVal));
    }
};
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterCheckBuffID)

class SkillTargetFilterCheckBuffType : public UnitFilter {
    bool Keeps(const Row& data, const BattleUnit& unit) const override {
        return unit.UnitBuffMgr().HasBuffType(static_cast<BuffFirstType>(data.ReferenceVal));
    }
};
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterCheckBuffType)

class SkillTargetFilterCheckMark : public UnitFilter {
    bool Keeps(const Row& data, const BattleUnit& unit) const override {
        return IsWanted(data, unit.UnitMarkMgr().HasMark(static_cast<MarkType>(data.ReferenceVal)));
    }
};
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterCheckMark)

class SkillTargetFilterHasEmptySurroundingSpace : public PlaceFilter {
    // Serves both lists: a unit is judged by the surroundings of the cell it stands on.
    bool Keeps(const Row&, Vec2i coord, SearchPoints) const override {
        return BattleField::Instance().Map()->HasEmptySurrounding(coord, 1);
    }
};
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterHasEmptySurroundingSpace)

class SkillTargetFilterEmptyCoord : public SkillTargetFilterBase {
    // For cells only; a list of units comes back unchanged from the base class.
    Coords FilterCoords(const Row&, Coords coords, SearchPoints) const override {
        std::erase_if(coords, [](Vec2i coord) { return !BattleField::Instance().Map()->CheckCoordAvailable(coord); });
        return coords;
    }
};
REGISTER_CLASS(SkillTargetFilterBase, SkillTargetFilterEmptyCoord)

}  // namespace
}  // namespace threefold
