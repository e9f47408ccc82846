#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillReleaserTables.h"
#include "engine/core/Registry.h"
#include "skills/core/SkillUnit.h"
#include "skills/effects/EffectSender.h"
#include "skills/releasers/SkillReleaserBase.h"

namespace threefold {
namespace {

// Answers an event inside its own call, with effects on whoever the event names.
template <class Table>
class ReactionReleaser : public SkillReleaserBase {
public:
    void Release(int triggerValue, Object* extra) final {
        const auto* data = FindRow<Table>();
        if (!data || !Passes(data->ReleaseCondition, triggerValue)) return;
        ReleaseStart();
        EffectSender::Instance().Send(data->EffectIDs, mSkill, ReceiverOf(extra));
        ReleaseDone();
    }

private:
    // Null when the event carries something else; effects that pick the receiver then find nothing.
    virtual SkillTargetPtr ReceiverOf(Object* extra) const = 0;
};

// For the events that carry what was hit: NormalAtkHit, SkillEffect and CriticalAttack.
class SkillReleaserAttachEffect : public ReactionReleaser<TableSkillReleaserAttachEffect> {
    SkillTargetPtr ReceiverOf(Object* extra) const override {
        auto* target = dynamic_cast<SkillTarget*>(extra);
        return target ? target->shared_from_this() : nullptr;
    }
};
REGISTER_CLASS(SkillReleaserBase, SkillReleaserAttachEffect)

// For the events that carry a unit: NormalAtkBeaten and KillUnit.
class SkillReleaserStrikeBack : public ReactionReleaser<TableSkillReleaserStrikeBack> {
    SkillTargetPtr ReceiverOf(Object* extra) const override {
        auto* unit = dynamic_cast<BattleUnit*>(extra);
        return unit ? SkillTarget::Of(*unit) : nullptr;
    }
};
REGISTER_CLASS(SkillReleaserBase, SkillReleaserStrikeBack)

}  // namespace
}  // namespace threefold
