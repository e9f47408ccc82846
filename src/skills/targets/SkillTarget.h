#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace threefold {

class BattleUnit;
class SkillTarget;

// Targets are shared, not copied: lists of them are searched by identity.
using SkillTargetPtr = std::shared_ptr<SkillTarget>;
using SkillTargets = std::vector<SkillTargetPtr>;

// What a skill aims at: a unit or a cell.
class SkillTarget : public Object, public std::enable_shared_from_this<SkillTarget> {
public:
    const bool IsCoord;
    const Ref<BattleUnit> TargetUnit;
    const Vec2i Coord;  // For a unit, where it stood when the target was made.

    static SkillTargetPtr Of(BattleUnit& unit) { return std::make_shared<SkillTarget>(unit); }
    static SkillTargetPtr Of(Vec2i coord) { return std::make_shared<SkillTarget>(coord); }

    explicit SkillTarget(BattleUnit& unit);
    explicit SkillTarget(Vec2i coord);

    // Null for a cell.
    BattleUnit* Unit() const;
    // Follows a unit as it moves.
    Vec2 Pos() const;
    bool Equals(const SkillTarget& other) const;
};

}  // namespace threefold
