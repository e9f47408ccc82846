/*
 * The course of a hit that all carriers share. Init takes over the row, Active stores a target,
 * and Effect settles whether the target dodges, blocks or is hit. After a hit, Bounce either picks
 * a next target and calls the virtual Active, which starts the kind's movement anew, or asks the
 * carrier to end. Kinds with a node finish through End, which sets mIsDestroying.
 */
#include "skills/carriers/SkillCarrierBase.h"

#include <algorithm>

#include "battle/BattleSettings.h"
#include "battle/GameUtils.h"
#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillTables.h"
#include "skills/core/SkillDisplay.h"
#include "skills/core/SkillUnit.h"
#include "skills/effects/EffectSender.h"
#include "skills/targets/TargetPicker.h"

namespace threefold {
namespace {

constexpr int MUZZLE_ANCHOR = 1;
constexpr int AS_FAR_AS_THE_SKILL = -1;

}  // namespace

void SkillCarrierBase::Init(SkillUnit& skill, const DataSkillCarrier& data, const std::vector<int>& effectIDs) {
    mSkill = &skill;
    mMaster = &skill.Master();
    mData = &data;
    mEffectIDs = effectIDs.empty() ? data.EffectIDs : effectIDs;
    mNoEffect = false;
    // The first hit is not a bounce: a BounceCount of 2 allows 3 hits, and the count runs 3, 2, 1,
    // 0.
    mHittableCount = data.BounceCount + 1;
    mTouchedTargets.clear();
}

void SkillCarrierBase::Active(SkillTargetPtr target) {
    // For a row that aims at cells, a unit is replaced by the cell it is on now, so the carrier
    // does not follow it any further.
    mCurTarget = mData->IsAimCoord && !target->IsCoord ? SkillTarget::Of(target->Coord) : std::move(target);
}

bool SkillCarrierBase::HasTouchedUnit(const SkillTargetPtr& target) const {
    return std::ranges::count(mTouchedTargets, target) > 0;
}

void SkillCarrierBase::Effect() {
    if (mNoEffect) return;
    // A copy, because a bounce replaces mCurTarget before DelEffect reports the target of this
    // hit.
    const SkillTargetPtr target = mCurTarget;
    BattleUnit* unit = target->Unit();
    // Recorded before the outcome is known, so units that dodge or block count as touched as well.
    if (unit && !HasTouchedUnit(target)) mTouchedTargets.push_back(target);
    // Stops at 0, since pulsing kinds call Effect more often than the bounces allow.
    mHittableCount = std::max(mHittableCount - 1, 0);

    if (unit && IsDodgedBy(*unit)) {
        unit->UnitEventMgr().SendEvent(SkillTriggerType::Dodge);
        SkillDisplay::JumpWord(*unit, "Game_Dodge");
        // Not forced, so a pulsing field goes on after a dodge. No bounce follows a dodge or a
        // block.
        DestroyCarrier(false);
    } else if (unit && IsBlockedBy(*unit)) {
        unit->UnitAttr().ChangeAdditionAttr(AttrName::SkillStopCount, -1);
        SkillDisplay::JumpWord(*unit, "Game_Block");
        DestroyCarrier(false);
    } else {
        Hit(target);
        Bounce(target);
    }
    // In kinds that hit within Active, the bounces have run by now, so the last target of a chain
    // is reported first.
    DelEffect(this, target);
}

bool SkillCarrierBase::IsDodgedBy(BattleUnit& unit) const {
    return mSkill->Data().IsDodggable &&
           !GameUtils::CheckIfHit(mMaster->UnitAttr()[AttrName::Accuracy], unit.UnitAttr()[AttrName::Dodge]);
}

bool SkillCarrierBase::IsBlockedBy(BattleUnit& unit) const {
    return mSkill->Data().IsStoppable && unit.UnitAttr()[AttrName::SkillStopCount] > 0;
}

void SkillCarrierBase::Hit(const SkillTargetPtr& target) {
    SkillDisplay::FxOn(*target, mData->ReceiverFx);
    SkillDisplay::Sound(mData->EffectSE);
    EffectSender::Instance().Send(mEffectIDs, mSkill, target);

    BattleUnit* unit = target->Unit();
    // A cell receives the effects above, but there is no unit to take part in the events below.
    if (!unit) return;
    const DataSkillAttr& skill = mSkill->Data();
    if (skill.SkillType == SkillType::Active) {
        mMaster->UnitEventMgr().SendEvent(SkillTriggerType::SkillEffect, skill.SkillID, target.get());
    } else if (skill.SkillType == SkillType::Normal) {
        mMaster->UnitEventMgr().SendEvent(SkillTriggerType::NormalAtkHit, skill.SkillID, target.get());
        unit->UnitEventMgr().SendEvent(SkillTriggerType::NormalAtkBeaten, skill.SkillID, mMaster.Get());
        BattleUnitAttr& attr = mMaster->UnitAttr();
        if (attr[AttrName::MaxMP] > 0)
            attr.SetCurMP(attr.CurMP() + BQGame::GetSettings<BattleSettings>().AtkMpRecoverNum);
    }
}

void SkillCarrierBase::Bounce(const SkillTargetPtr& from) {
    // The hit may have ended the channel that this carrier belongs to.
    if (mIsDestroying) return;
    if (mHittableCount < 1) return DestroyCarrier(false);

    SkillTargets mask;
    // After hits on A and then B, the mask is B alone if the row may hit the same target again,
    // otherwise A and B. From a cell it stays empty.
    if (!from->IsCoord) mask = mData->HitSameTarget ? SkillTargets{from} : mTouchedTargets;
    const int range = mData->BounceDistance == AS_FAR_AS_THE_SKILL ? mSkill->ReleaseDistance() : mData->BounceDistance;
    const SkillTargets next = TargetPicker::Instance().Pick(mData->BounceTargetPicker, mSkill, range, 1, from, mask);
    if (next.empty()) return DestroyCarrier(false);
    Active(next.front());
}

void SkillCarrierBase::End(float delay) {
    // The flag is set before DelDestroy runs, so a handler that ends the carrier again returns
    // here, and the end is announced once.
    if (std::exchange(mIsDestroying, true)) return;
    DelDestroy(this);
    GetNode()->Destroy(std::max(delay, 0.0f));
}

Vec2 SkillCarrierBase::MuzzlePos() const {
    const Node* muzzle = mMaster->UnitFxMgr().GetFxPosTrans(MUZZLE_ANCHOR);
    return muzzle ? muzzle->Position() : mMaster->Pos();
}

void SkillCarrierBase::PointAlong(Vec2 direction) {
    // The up axis is already at 90 degrees when the rotation is 0, so that much is taken off.
    GetNode()->SetRotation(AngleOf(direction) - 90);
}

bool SkillCarrierBase::HitOccupant(Vec2i coord, int pickCamp) {
    BattleUnit* unit = BattleField::Instance().Map()->GetCell(coord)->MyUnit();
    if (!unit || !GameUtils::CheckRightCamp(pickCamp, unit->Camp, mMaster->Camp)) return false;
    // Sets the target without Active, which would restart the course of a wave or path field for
    // each unit it meets.
    mCurTarget = SkillTarget::Of(*unit);
    Effect();
    // Also true when the unit dodged or blocked.
    return true;
}

// Needs a current target, so call it after the base's Active.
std::vector<Vec2i> SkillCarrierBase::LineToTarget(int length) const {
    return BattleField::Instance().Map()->GetLine(mMaster->Coord, mCurTarget->Coord, length);
}

}  // namespace threefold
