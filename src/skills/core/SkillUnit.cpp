/*
 * Carries a skill from its trigger to its release. The trigger calls OnTrigger, which asks
 * MayRelease and then hands over to the releaser. The releaser reports back through
 * OnReleaseStart, where cool-down, cost and events are settled, and OnReleaseDone, where the
 * release is counted. Init has to run before any of this, since it makes both pieces and connects
 * their callbacks. The master's SkillManager is consulted on the way, for the acting skill and for
 * whether this one is still held.
 */
#include "skills/core/SkillUnit.h"

#include <utility>

#include "battle/bonus/HeroManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillTables.h"
#include "engine/core/Log.h"
#include "skills/core/KindCache.h"
#include "skills/core/SkillChain.h"
#include "skills/core/SkillManager.h"
#include "skills/core/SkillMath.h"
#include "skills/releasers/SkillReleaserBase.h"
#include "skills/triggers/SkillTriggerBase.h"

namespace threefold {
namespace {

constexpr float MIN_CD_SECONDS = 1;

template <class Base, class Kind>
std::unique_ptr<Base> CreatePiece(Kind kind, SkillUnit& skill, std::string_view missingMessage) {
    std::unique_ptr<Base> piece = CreateKind<Base>(kind);
    if (piece) {
        piece->Init(skill);
    } else if (kind != Kind::None) {
        // Kind None is a legitimate lack of a piece and is not logged, so callers must test the
        // result for null.
        Log::Error(missingMessage, static_cast<int>(kind));
    }
    return piece;
}

}  // namespace

SkillUnit::SkillUnit(BattleUnit& master, const DataSkillAttr& data) : mMaster(master), mData(data) {}

SkillUnit::~SkillUnit() = default;

void SkillUnit::Init() {
    mTrigger = CreatePiece<SkillTriggerBase>(mData.TriggerType, *this, "Trigger {0} doesn't exist!");
    if (mTrigger) mTrigger->DelActive = {this, &SkillUnit::OnTrigger};

    mReleaser = CreatePiece<SkillReleaserBase>(mData.ReleaseType, *this, "Releaser {0} doesn't exist!");
    if (mReleaser) {
        mReleaser->DelReleaseStart = {this, &SkillUnit::OnReleaseStart};
        mReleaser->DelReleaseDone = {this, &SkillUnit::OnReleaseDone};
    }
}

void SkillUnit::Destroy() {
    if (mTrigger) mTrigger->Destroy();
    if (mReleaser) mReleaser->Destroy();
    mTrigger.reset();
    mReleaser.reset();
}

int SkillUnit::ReleaseDistance() const {
    return mData.ReleaseDistance >= 0 ? mData.ReleaseDistance : mMaster.UnitAttr()[AttrName::AtkRange];
}

void SkillUnit::UpdateSkill(float deltaTime) {
    if (mCDTimer > 0) mCDTimer -= deltaTime;
    if (mReleaser) mReleaser->Update(deltaTime);
}

void SkillUnit::CancelSkill() {
    if (mReleaser) mReleaser->Cancel();
}

void SkillUnit::StartCD() {
    if (mData.CD <= 0) {
        // Without a CD the skill is ready at once, and its InitCD is not used.
        mCDTimer = NO_CD;
        return;
    }
    const int milliseconds = std::exchange(mIsInitCD, false) ? mData.InitCD : mData.CD;
    const float remainder = 1 - static_cast<float>(mMaster.UnitAttr()[AttrName::CDReduction]) / 100;
    // A CD of 8000 ms with a reduction of 25 gives 6 s; 3000 ms with 80 gives 0.6 s and is raised
    // to 1 s.
    mCDTimer = std::max(Seconds(milliseconds) * remainder, MIN_CD_SECONDS);
}

void SkillUnit::ResetInitCD() {
    mIsInitCD = true;
    mCDTimer = 0;
    mReleaseCount = 0;
}

// Death is no obstacle here: the skills that answer it could not fire otherwise.
bool SkillUnit::MayRelease() const {
    if (!mReleaser || !(mCDTimer <= 0)) return false;
    if (mData.MpCost > 0 && mMaster.UnitAttr().CurMP() < mData.MpCost) return false;
    // A negative limit means no limit, and 0 forbids every release. Finished releases count, not
    // started ones.
    if (mData.ReleaseLimit >= 0 && mReleaseCount >= mData.ReleaseLimit) return false;

    const SkillManager& manager = mMaster.UnitSkillMgr();
    const SkillUnit* acting = manager.CurActingSkill;
    // Equal priority does not interrupt: against an acting skill of 2, this one needs at least 3.
    // A skill without an action ignores the acting one.
    if (mData.HasAct && acting && acting->Data().Priority >= mData.Priority) return false;
    // A recycled skill keeps its trigger, so a late call from it is stopped here.
    return manager.Holds(*this);
}

void SkillUnit::OnTrigger(int value, Object* extra) {
    if (!MayRelease()) return;
    // The link has to outlive the Release call, so that skills set off inside it count as nested.
    const SkillChainLink link("Skill", mData.SkillID);
    if (link.IsAllowed()) mReleaser->Release(value, extra);
}

void SkillUnit::OnReleaseStart() {
    if (mData.HasAct) {
        // The old action must be cancelled before this skill takes its place, or the skill would
        // cancel itself.
        mMaster.UnitSkillMgr().CancelCurActingSkill();
        mMaster.UnitSkillMgr().CurActingSkill = this;
    }
    // Cool-down and mana are settled before the event goes out, because skills that answer it run
    // inside that call.
    StartCD();
    CostMp();

    if (mData.SkillType == SkillType::Active) {
        mMaster.UnitEventMgr().SendEvent(SkillTriggerType::SkillRelease, mData.SkillID);
        if (mMaster.Camp == BattleCamp::Player)
            HeroManager::Instance().ReleaseHeroSkill(HeroType::Hero400001, &mMaster);
    } else if (mData.SkillType == SkillType::Normal) {
        mMaster.ResetAtkTimer();
    }
}

void SkillUnit::OnReleaseDone() {
    ++mReleaseCount;
    if (mData.TriggerType == SkillTriggerType::ActiveAttack) {
        mMaster.UnitRecordMgr().AddRecord(RecordType::ActiveAttackCount, 1);
    } else if (mData.TriggerType == SkillTriggerType::NormalAttack) {
        mMaster.UnitRecordMgr().AddRecord(RecordType::NormalAttackCount, 1);
    }
    if (mData.HasAct) mMaster.UnitSkillMgr().CurActingSkill = nullptr;
}

void SkillUnit::CostMp() {
    BattleUnitAttr& attr = mMaster.UnitAttr();
    attr.SetCurMP(attr.CurMP() - mData.MpCost);
}

}  // namespace threefold
