#include "skills/buffs/BuffLogic.h"

#include "battle/bonus/AttrBonus.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillTables.h"
#include "skills/core/SkillMath.h"
#include "skills/core/SkillUnit.h"
#include "skills/effects/EffectSender.h"

namespace threefold {
namespace {

// A buff that lasts a whole number of periods ends just before it would tick once more.
constexpr float EARLY_END_SECONDS = 0.05f;

}  // namespace

void BuffLogicBase::Init(const DataBuffAttr& data, const DataSkillEffect& effect, SkillUnit* skill,
                         BattleUnit& master) {
    mDataBuff = &data;
    mDataEffect = &effect;
    mSkill = skill;
    mMaster = &master;
    mActiveTarget = SkillTarget::Of(master);
}

int BuffLogicBase::DurationOf(const DataSkillEffect& effect) {
    return EntryOrZero(effect.EffectParams, 1);
}

int BuffLogicBase::ValueOf(const DataSkillEffect& effect) {
    return EntryOrZero(effect.EffectParams, 2);
}

// Every step can end the buff, by killing its holder.
void BuffLogicCommon::StartBuff() {
    mLedger.AddMarks(*mMaster, Data().MarkList);
    mLedger.AddFx(*mMaster, Data().PersistentFx);
    mLedger.Send(Data().OnOffEffectIDs, mSkill, mActiveTarget);

    if (const int duration = DurationOf(*mDataEffect); duration > 0 && !mHasEnded) {
        mBuffTimer.Start({this, &BuffLogicCommon::EndBuff}, Seconds(duration) - EARLY_END_SECONDS);
    }
    if (Data().ActiveTimeSpan <= 0 || mHasEnded) return;
    Progress();
    if (!mHasEnded) mActiveTimer.Start({this, &BuffLogicCommon::Progress}, Seconds(Data().ActiveTimeSpan), UNLIMITED);
}

void BuffLogicCommon::Progress() {
    const auto keepAlive = shared_from_this();
    EffectSender::Instance().Send(Data().ProgressEffectIDs, mSkill, mActiveTarget);
}

void BuffLogicCommon::EndBuff() {
    if (std::exchange(mHasEnded, true)) return;
    const auto keepAlive = shared_from_this();
    mBuffTimer.Destroy();
    mActiveTimer.Destroy();
    BuffLogicBase::EndBuff();
    mLedger.Undo();
}

void BuffLogicCommon::ResetTime() {
    if (!mHasEnded) mBuffTimer.Start({this, &BuffLogicCommon::EndBuff}, Seconds(DurationOf(*mDataEffect)));
}

void BuffLogicCommon::AddTime(int milliseconds) {
    mBuffTimer.AddTime(Seconds(milliseconds));
}

}  // namespace threefold
