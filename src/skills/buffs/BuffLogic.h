#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "skills/core/SkillTimer.h"
#include "skills/effects/EffectLedger.h"

namespace threefold {

struct DataBuffAttr;

// One instance of a buff on one unit.
class BuffLogicBase : public Object, public std::enable_shared_from_this<BuffLogicBase> {
public:
    Delegate<void(BuffLogicBase*)> DelEnd;

    virtual void Init(const DataBuffAttr& data, const DataSkillEffect& effect, SkillUnit* skill, BattleUnit& master);
    virtual void UpdateBuff(float /*deltaTime*/) {}
    virtual void StartBuff() {}
    virtual void EndBuff() { DelEnd(this); }
    virtual void ResetTime() {}
    virtual void AddTime(int /*milliseconds*/) {}
    virtual void ResetValue() {}
    virtual void AddValue(int /*value*/) {}

    const DataBuffAttr& Data() const { return *mDataBuff; }

    // What the effect row that adds a buff says of it.
    static int DurationOf(const DataSkillEffect& effect);
    static int ValueOf(const DataSkillEffect& effect);

protected:
    Ref<SkillUnit> mSkill;  // Empty for a hero's buff.
    Ref<BattleUnit> mMaster;
    const DataBuffAttr* mDataBuff = nullptr;
    const DataSkillEffect* mDataEffect = nullptr;
    SkillTargetPtr mActiveTarget;  // The holder, around which the buff's effects pick their targets.
};

// Holds marks, a visual and on/off effects for its duration, and repeats its progress effects meanwhile.
class BuffLogicCommon : public BuffLogicBase {
public:
    void StartBuff() override;
    void EndBuff() override;
    void ResetTime() override;
    void AddTime(int milliseconds) override;

private:
    void Progress();

    EffectLedger mLedger;
    SkillTimer mBuffTimer;
    SkillTimer mActiveTimer;
    bool mHasEnded = false;
};

}  // namespace threefold
