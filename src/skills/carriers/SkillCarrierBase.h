#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "skills/targets/SkillTarget.h"

namespace threefold {

class SkillUnit;
struct DataSkillCarrier;

// Takes a skill's effects to a target. The kinds decide how it gets there and when it hits; the hit itself, with its
// dodge, block, unit events and bounce, is the same for all. A carrier of no kind is this class alone, without a node.
class SkillCarrierBase : public Component {
public:
    static constexpr std::string_view KIND_PREFIX = "SkillCarrier";

    Delegate<void(SkillCarrierBase*, const SkillTargetPtr&)> DelEffect;  // After every attempt to hit.
    Delegate<void(SkillCarrierBase*)> DelDestroy;

    // Without effect ids it delivers those of its row.
    virtual void Init(SkillUnit& skill, const DataSkillCarrier& data, const std::vector<int>& effectIDs);
    // Called again by each bounce.
    virtual void Active(SkillTargetPtr target);
    virtual void Effect();
    // Unless forced, a kind may refuse.
    virtual void DestroyCarrier(bool /*force*/) { DelDestroy(this); }
    // What a template of this kind lacks of the parts that the kind draws with; empty when it has them all.
    virtual std::string_view Lacks() const { return {}; }

    const SkillTargetPtr& CurrentTarget() const { return mCurTarget; }
    const SkillTargets& TouchedTargets() const { return mTouchedTargets; }
    bool HasTouchedUnit(const SkillTargetPtr& target) const;
    void DisableEffect() { mNoEffect = true; }

protected:
    static constexpr float ARRIVAL_DISTANCE = 0.5f;

    // Ends the carrier once; its node lingers for the delay.
    void End(float delay = 0);
    // Where the master's shots start.
    Vec2 MuzzlePos() const;
    // Turns the carrier's up axis.
    void PointAlong(Vec2 direction);
    // Hits whoever stands on the cell, if the camp filter lets it; false when nobody was there to hit.
    bool HitOccupant(Vec2i coord, int pickCamp);
    // The cells from the master towards the current target and beyond.
    std::vector<Vec2i> LineToTarget(int length) const;

    Ref<SkillUnit> mSkill;
    Ref<BattleUnit> mMaster;
    const DataSkillCarrier* mData = nullptr;
    SkillTargetPtr mCurTarget;
    bool mIsDestroying = false;

private:
    bool IsDodgedBy(BattleUnit& unit) const;
    bool IsBlockedBy(BattleUnit& unit) const;
    void Hit(const SkillTargetPtr& target);
    void Bounce(const SkillTargetPtr& from);

    std::vector<int> mEffectIDs;
    bool mNoEffect = false;
    int mHittableCount = 0;
    SkillTargets mTouchedTargets;

    COMPONENT(SkillCarrierBase, Component)
};

}  // namespace threefold
