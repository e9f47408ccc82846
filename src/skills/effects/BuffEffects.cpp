#include <algorithm>

#include "battle/unit/BattleUnit.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "skills/buffs/BuffManager.h"
#include "skills/buffs/MarkManager.h"
#include "skills/core/SkillDisplay.h"
#include "skills/core/SkillUnit.h"
#include "skills/effects/SkillEffectBase.h"

namespace threefold {
namespace {

bool IsControl(MarkType mark) {
    return mark == MarkType::NoAny || mark == MarkType::NoMove || mark == MarkType::NoAction ||
           mark == MarkType::Confuse;
}

// Parameters: the buff id, its duration in ms (0 or less: until removed), its value.
class SkillEffectAddBuff : public InstantEffect {
    EffectNeeds Needs() const override { return {.Params = Param(0) > 0 ? 2u : 0u}; }

    void Apply() override {
        const int buffID = Param(0);
        if (buffID <= 0) return Log::Error("技能效果[{0}]要添加的BuffID不存在", Data().EffectID);
        const DataBuffAttr* buff = TableBuffAttr::Instance().GetData(buffID);
        if (!buff) return;

        BattleUnit& unit = Receiver();
        if (std::ranges::any_of(buff->MarkList, IsControl) && unit.UnitMarkMgr().HasMark(MarkType::ControlImmune)) {
            return SkillDisplay::JumpWord(unit, "Game_ControlImmune");
        }
        unit.UnitBuffMgr().AddBuff(buffID, Data(), Use().Skill);
        ShowFx();
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectAddBuff)

// The parameter is the type of buff to end, or 0 for all that have a type.
class SkillEffectDispelBuff : public InstantEffect {
    void Apply() override {
        if (Param(0, -1) < 0) return;
        Receiver().UnitBuffMgr().RemoveBuffType(static_cast<BuffFirstType>(Param(0)));
        ShowFx();
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectDispelBuff)

}  // namespace
}  // namespace threefold
