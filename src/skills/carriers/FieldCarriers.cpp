#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillTables.h"
#include "engine/scene/ComponentClass.h"
#include "skills/carriers/Lighting.h"
#include "skills/carriers/SkillCarrierBase.h"
#include "skills/core/SkillTimer.h"

namespace threefold {

// A carrier that hits again and again. Only its last pulse or force ends it, never a dodge or a used-up bounce.
class PulsingCarrier : public SkillCarrierBase {
public:
    void DestroyCarrier(bool force) final {
        if (!force) return;
        mActiveTimer.Destroy();
        CleanUp();
        End();
    }

protected:
    // The first pulse comes at once. A bounce starts the count over.
    void StartPulses() {
        mCurActiveNum = 0;
        Pulse();
    }
    virtual void EffectOnce() { Effect(); }
    virtual void CleanUp() {}

private:
    void Pulse() {
        ++mCurActiveNum;
        EffectOnce();
        if (mIsDestroying) return;
        if (mCurActiveNum >= mActiveCount) return DestroyCarrier(true);
        mActiveTimer.Start({this, &PulsingCarrier::Pulse}, mActiveDelta);
    }

    int mActiveCount = 10;
    float mActiveDelta = 0.5f;
    SkillTimer mActiveTimer;
    int mCurActiveNum = 0;

    COMPONENT(PulsingCarrier, SkillCarrierBase, mActiveCount, mActiveDelta)
};

// Pulses on one spot, or on a unit, which it follows.
class SkillCarrierForceField : public PulsingCarrier {
public:
    void Active(SkillTargetPtr target) override {
        SkillCarrierBase::Active(std::move(target));
        GetNode()->SetPosition(mCurTarget->Pos());
        StartPulses();
    }

private:
    void Update() override {
        if (mCurTarget && !mData->IsAimCoord) GetNode()->SetPosition(mCurTarget->Pos());
    }

    COMPONENT(SkillCarrierForceField, PulsingCarrier)
};
REGISTER_COMPONENT(SkillCarrierForceField)

// Pulses on a line of cells from its master towards the target.
class SkillCarrierPathField : public PulsingCarrier {
public:
    int PickCamp = CampFilter::Enemy;

    void Active(SkillTargetPtr target) override {
        SkillCarrierBase::Active(std::move(target));
        CleanUp();
        mPathCells = LineToTarget(mRange);
        if (mTplPathPointFx) ShowPath();
        StartPulses();
    }

private:
    void ShowPath() {
        for (const Vec2i& coord : mPathCells) {
            const Ref<Node> marker = Instantiate(mTplPathPointFx, mCtnPathPoint);
            marker->SetPosition(SkillTarget(coord).Pos());
            marker->SetActive(true);
            mPathPointFxes.push_back(marker);
        }
    }

    void EffectOnce() override {
        // A copy, because a hit may bounce or end the field.
        for (const Vec2i& coord : std::vector(mPathCells)) {
            if (!mIsDestroying) HitOccupant(coord, PickCamp);
        }
    }

    void CleanUp() override {
        for (const Ref<Node>& marker : std::exchange(mPathPointFxes, {})) marker->Destroy();
        mPathCells.clear();
    }

    Ref<Node> mTplPathPointFx;
    Ref<Node> mCtnPathPoint;
    int mRange = 3;
    std::vector<Vec2i> mPathCells;
    std::vector<Ref<Node>> mPathPointFxes;

    COMPONENT(SkillCarrierPathField, PulsingCarrier, PickCamp, mTplPathPointFx, mCtnPathPoint, mRange)
};
REGISTER_COMPONENT(SkillCarrierPathField)

// A beam that pulses on a unit for as long as both its ends are alive.
class SkillCarrierLinkField : public PulsingCarrier {
public:
    void Init(SkillUnit& skill, const DataSkillCarrier& data, const std::vector<int>& effectIDs) override {
        SkillCarrierBase::Init(skill, data, effectIDs);
        mChain.Begin(mTplLighting, mCtnLighting, *mMaster, mSenderLinkPos);
    }

    void Active(SkillTargetPtr target) override {
        SkillCarrierBase::Active(std::move(target));
        if (!mChain.Extend(*mCurTarget, mReceiverLinkPos)) return DestroyCarrier(true);
        StartPulses();
    }

    std::string_view Lacks() const override { return LightingChain::Lacks(mTplLighting); }

private:
    void Update() override {
        const BattleUnit* target = mCurTarget ? mCurTarget->Unit() : nullptr;
        if (target && !(target->IsAlive && mMaster->IsAlive)) DestroyCarrier(true);
    }

    void CleanUp() override { mChain.Destroy(0); }

    int mSenderLinkPos = 1;
    int mReceiverLinkPos = 0;
    Ref<Node> mTplLighting;
    Ref<Node> mCtnLighting;
    LightingChain mChain;

    COMPONENT(SkillCarrierLinkField, PulsingCarrier, mSenderLinkPos, mReceiverLinkPos, mTplLighting, mCtnLighting)
};
REGISTER_COMPONENT(SkillCarrierLinkField)

}  // namespace threefold
