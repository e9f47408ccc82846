/*
 * Runs one use of a pooled effect from delivery to its end. Effect stores the use and waits out
 * the delay, StartIfValid checks the use against Needs, and then either the subclass's Start takes
 * over or the fault is logged and the use ended. The accessors read the stored use, and those that
 * dereference the unit or the sender count on that check.
 */
#include "skills/effects/SkillEffectBase.h"

#include <algorithm>

#include "battle/field/BattleField.h"
#include "battle/unit/BattleUnit.h"
#include "engine/core/Log.h"
#include "framework/kernel/TimerManager.h"
#include "skills/core/SkillDisplay.h"
#include "skills/core/SkillMath.h"
#include "skills/core/SkillUnit.h"

namespace threefold {
namespace {

// In RelativeTargets this value means the sender; any other means the receiver.
constexpr int FROM_SENDER = 1;

}  // namespace

void SkillEffectBase::Effect(EffectUse use) {
    mUse = std::move(use);
    // Without a delay the effect starts inside this call.
    After(Seconds(Data().EffectDelay), [this] { StartIfValid(); });
}

void SkillEffectBase::StartIfValid() {
    const char* fault = FindFault();
    if (!fault) return Start();
    Log::Error("Effect {0} is skipped: {1}", Data().EffectID, fault);
    Over();
}

const char* SkillEffectBase::FindFault() const {
    const DataSkillEffect& data = Data();
    EffectNeeds needs = Needs();
    if (needs.RelativeValue) {
        // The attribute and ratio lists may be longer than the targets, but not shorter, because
        // RelativeValue indexes all three by target.
        if (std::min(data.RelativeAttrIDs.size(), data.RelativeRatios.size()) < data.RelativeTargets.size()) {
            return "its relative lists differ in length";
        }
        needs.Params = std::max<size_t>(needs.Params, 1);
        needs.Sender = needs.Sender || std::ranges::count(data.RelativeTargets, FROM_SENDER) > 0;
    }
    if (needs.Unit && !Target().Unit()) return "its target is not a unit";
    if (needs.Sender && !HasSender()) return "it has no sender";
    if (data.EffectParams.size() < needs.Params) return "it has too few parameters";
    return nullptr;
}

Action SkillEffectBase::Step(std::function<void()> step) {
    // The captured pointer keeps the object alive while it waits, since the pool holds only idle
    // ones.
    return {Owner(), [self = shared_from_this(), step = std::move(step)] { step(); }};
}

void SkillEffectBase::After(float seconds, std::function<void()> step) {
    if (seconds <= 0) return step();
    TimerManager::Instance().Schedule(Step(std::move(step)), seconds);
}

const Object* SkillEffectBase::Owner() const {
    if (const BattleUnit* receiver = Target().Unit()) return receiver;
    // For a target without a unit the skill is the owner, and the result is null when the use has
    // no skill either.
    return mUse.Skill.Get();
}

BattleUnit& SkillEffectBase::Receiver() const {
    return *Target().TargetUnit;
}

BattleUnit& SkillEffectBase::Sender() const {
    return mUse.Skill->Master();
}

bool SkillEffectBase::HasSender() const {
    return mUse.Skill.Get() != nullptr;
}

MapGrids& SkillEffectBase::Map() {
    return *BattleField::Instance().Map();
}

int SkillEffectBase::Param(size_t index, int fallback) const {
    return index < Data().EffectParams.size() ? Data().EffectParams[index] : fallback;
}

int SkillEffectBase::RelativeValue(float scale) const {
    const DataSkillEffect& data = Data();
    int value = Param(0);
    for (size_t i = 0; i < data.RelativeTargets.size(); ++i) {
        const BattleUnit& unit = data.RelativeTargets[i] == FROM_SENDER ? Sender() : Receiver();
        const float fraction = static_cast<float>(data.RelativeRatios[i]) * scale;
        // Each share is rounded down by itself: half of 15 taken twice adds 7 + 7 = 14, not 15.
        value += FloorToInt(fraction * static_cast<float>(unit.UnitAttr()[data.RelativeAttrIDs[i]]));
    }
    return value;
}

int SkillEffectBase::Scaled(int value) const {
    return FloorPercent(mUse.InputPercent, value);
}

void SkillEffectBase::ShowFx() const {
    SkillDisplay::FxOn(Target(), Data().EffectFx);
    SkillDisplay::Sound(Data().EffectSE);
}

}  // namespace threefold
