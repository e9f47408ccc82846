/*
 * Three carriers that move their node a step in each Update and hit on arrival. Active sets up one
 * flight; a bounce calls it again from inside Effect, so it must reset all the state of the flight
 * before. The bullet and the falling object stop on mReached, while the wave walks an index along
 * a line of cells and may hit several units on its way.
 */
#include "battle/unit/BattleUnit.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"
#include "skills/carriers/SkillCarrierBase.h"

namespace threefold {

// Homes in on its target, and vanishes when that dies first.
class SkillCarrierBullet : public SkillCarrierBase {
public:
    void Init(SkillUnit& skill, const DataSkillCarrier& data, const std::vector<int>& effectIDs) override {
        SkillCarrierBase::Init(skill, data, effectIDs);
        GetNode()->SetPosition(MuzzlePos());
    }

    void Active(SkillTargetPtr target) override {
        SkillCarrierBase::Active(std::move(target));
        // The position is left alone, so after a bounce the bullet flies on from where it hit;
        // only Init puts it at the muzzle.
        mReached = false;
        PointAlong(mCurTarget->Pos() - GetNode()->Position());
    }

    void DestroyCarrier(bool) override {
        // Stops the steering while the node lingers. The default delay of -1 is raised to 0 by
        // End.
        mReached = true;
        End(mDestroyDelay);
    }

private:
    void Update() override {
        if (mReached) return;
        const Vec2 pos = GetNode()->Position(), goal = mCurTarget->Pos();
        if (glm::distance(pos, goal) < ARRIVAL_DISTANCE) {
            // Set before Effect, because a bounce in there calls Active, which clears the flag for
            // the next flight. Set afterwards, it would halt the bounced bullet.
            mReached = true;
            return Effect();
        }
        PointAlong(goal - pos);
        GetNode()->SetPosition(MoveTowards(pos, goal, mSpeed * Time::Delta()));
        // Checked after the arrival test, so a bullet that is already close enough still hits a
        // target that has just died.
        if (const BattleUnit* unit = mCurTarget->Unit(); unit && !unit->IsAlive) DestroyCarrier(false);
    }

    float mSpeed = 40;
    float mDestroyDelay = -1;  // Lets a trail fade.
    // True until Active, so Update does not touch a target that is not there yet.
    bool mReached = true;

    COMPONENT(SkillCarrierBullet, SkillCarrierBase, mSpeed, mDestroyDelay)
};
REGISTER_COMPONENT(SkillCarrierBullet)

// Rolls along a line of cells and hits whoever of the right camp stands there.
class SkillCarrierWave : public SkillCarrierBase {
public:
    int PickCamp = CampFilter::Enemy;

    void Active(SkillTargetPtr target) override {
        SkillCarrierBase::Active(std::move(target));
        // Each activation starts at the master again, even one that comes from a bounce.
        GetNode()->SetPosition(mMaster->Pos());
        mMoveLine = LineToTarget(mRange);
        mMoveIndex = 0;
        mHitCount = 0;
        // Without cells Update would do nothing and never reach an end, so the wave ends here.
        if (mMoveLine.empty()) End();
    }

    // Only its own course ends a wave.
    void DestroyCarrier(bool) override {}

private:
    void Update() override {
        if (mIsDestroying || mMoveIndex >= mMoveLine.size()) return;
        const Vec2 pos = GetNode()->Position(), goal = SkillTarget(mMoveLine[mMoveIndex]).Pos();
        if (glm::distance(pos, goal) < ARRIVAL_DISTANCE) return ReachCell();
        if (mHasDirection) PointAlong(goal - pos);
        GetNode()->SetPosition(MoveTowards(pos, goal, mSpeed * Time::Delta()));
    }

    void ReachCell() {
        // The index moves on before the hit, so it is at least 1 unless a bounce has called Active
        // and set it back to 0. That is how the next line tells a bounce.
        const bool hasHit = HitOccupant(mMoveLine[mMoveIndex++], PickCamp);
        const bool hasBounced = mMoveIndex == 0;
        // A dodged or blocked hit counts too. After a bounce the count was reset, so the hit that
        // caused it becomes the first of the new course.
        if (hasHit) ++mHitCount;
        if (mHitCount >= mHittable || (!hasBounced && mMoveIndex == mMoveLine.size())) End();
    }

    float mSpeed = 20;
    int mRange = 2;
    int mHittable = 6;
    bool mHasDirection = true;
    std::vector<Vec2i> mMoveLine;
    size_t mMoveIndex = 0;
    int mHitCount = 0;

    COMPONENT(SkillCarrierWave, SkillCarrierBase, PickCamp, mSpeed, mRange, mHittable, mHasDirection)
};
REGISTER_COMPONENT(SkillCarrierWave)

// Drops from the sky, a little to one side of its target, and hits when it is down to the target's height.
class SkillCarrierFallingObject : public SkillCarrierBase {
public:
    // Only the height is compared with the target later on: the object falls straight down from
    // here and does not follow a target sideways.
    void Active(SkillTargetPtr target) override {
        SkillCarrierBase::Active(std::move(target));
        const float x = Random::Range(-mRandomOffset, mRandomOffset);
        const auto y = static_cast<float>(Random::Range(-1, 1));
        GetNode()->SetPosition(mCurTarget->Pos() + Vec2(x, mHeight + y));
        mReached = false;
        mSpeed = mInitSpeed;
    }

    void DestroyCarrier(bool) override {
        mReached = true;
        End();
    }

private:
    void Update() override {
        if (mReached) return;
        const Vec2 pos = GetNode()->Position();
        const float leftAmount = pos.y - mCurTarget->Pos().y;
        if (leftAmount < ARRIVAL_DISTANCE) {
            mReached = true;
            return Effect();
        }
        // The initial speed is gained again in every frame; templates are tuned to that.
        mSpeed += mInitSpeed + mAcc * Time::Delta();
        // Never drops below the target's height. With the default values and a frame of 0.02
        // seconds, the speed goes from 20 to 40.16 in the first frame, a fall of about 0.8.
        GetNode()->SetPosition(pos - Vec2(0, std::min(leftAmount, mSpeed * Time::Delta())));
    }

    float mHeight = 40;
    float mInitSpeed = 20;
    float mAcc = 8;
    float mRandomOffset = 1.5f;
    bool mReached = true;
    float mSpeed = 0;

    COMPONENT(SkillCarrierFallingObject, SkillCarrierBase, mHeight, mInitSpeed, mAcc, mRandomOffset)
};
REGISTER_COMPONENT(SkillCarrierFallingObject)

}  // namespace threefold
