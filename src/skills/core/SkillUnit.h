#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace threefold {

class BattleUnit;
class SkillReleaserBase;
class SkillTriggerBase;
struct DataSkillAttr;

// One skill on one unit: the gate between its trigger and its releaser, with the cool-down and the cost.
class SkillUnit : public Object {
public:
    SkillUnit(BattleUnit& master, const DataSkillAttr& data);
    ~SkillUnit() override;

    // Makes the trigger and the releaser; Destroy drops them again.
    void Init();
    void Destroy();

    BattleUnit& Master() const { return mMaster; }
    const DataSkillAttr& Data() const { return mData; }
    // In cells; follows the master's attack range unless the row fixes it.
    int ReleaseDistance() const;
    float CDTimer() const { return mCDTimer; }
    int ReleaseCount() const { return mReleaseCount; }

    void UpdateSkill(float deltaTime);
    void CancelSkill();
    void StartCD();
    void RefreshCD() { mCDTimer = NO_CD; }
    void ResetInitCD();

private:
    static constexpr float NO_CD = -1;

    bool MayRelease() const;
    void OnTrigger(int value, Object* extra);
    void OnReleaseStart();
    void OnReleaseDone();
    void CostMp();

    BattleUnit& mMaster;
    const DataSkillAttr& mData;
    std::unique_ptr<SkillTriggerBase> mTrigger;
    std::unique_ptr<SkillReleaserBase> mReleaser;
    float mCDTimer = 0;
    int mReleaseCount = 0;
    bool mIsInitCD = true;
};

}  // namespace threefold
