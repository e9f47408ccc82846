/*
 * Skill effects that change a unit's figure, size, skills, equipment or animation, plus one that
 * launches a carrier. An effect that is taken back runs again with IsReverse set, and both runs
 * share the record in Outcome. The figure and skill effects mark a forward run that did not take
 * hold as refused, so that the reversal does not remove something that came from elsewhere.
 */
#include <algorithm>

#include "battle/run/BattleData.h"
#include "battle/unit/Avatar.h"
#include "battle/unit/BattleUnit.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "framework/services/ResourceManager.h"
#include "skills/carriers/CarrierLauncher.h"
#include "skills/core/SkillManager.h"
#include "skills/core/SkillMath.h"
#include "skills/effects/SkillEffectBase.h"

namespace threefold {
namespace {

// Without an Outcome nothing can have been noted, so the answer is false and a reversal goes
// ahead.
bool WasRefused(const EffectUse& use) {
    return use.Outcome && use.Outcome->WasRefused;
}

void Refuse(const EffectUse& use) {
    if (use.Outcome) use.Outcome->WasRefused = true;
}

// Lends the receiver another unit's figure. Parameters: that unit's id, the action that it appears with.
class SkillEffectDeform : public SkillEffectBase {
    // One is enough, since Wear reads the second parameter only when the list holds it.
    EffectNeeds Needs() const override { return {.Params = 1}; }

    void Start() override {
        ShowFx();
        if (Use().IsReverse) {
            // The load may still be pending here. This flag makes Wear drop a figure that arrives
            // after the reversal.
            if (Use().Outcome) Use().Outcome->IsReversed = true;
            if (!WasRefused(Use())) Receiver().ChangeAvatar(nullptr);
            return Over();
        }
        // The callback holds a shared pointer to the effect, which keeps it alive until the
        // prototype arrives.
        ResourceManager::Instance().LoadPrefabAsync<Avatar>(
            "Avatar_" + std::to_string(Param(0)),
            {Owner(), [this, self = shared_from_this()](Ref<Avatar> prototype) { Wear(prototype); }});
    }

    void Wear(const Ref<Avatar>& prototype) {
        BattleUnit& unit = Receiver();
        const bool isUnwanted = (Use().Outcome && Use().Outcome->IsReversed) || !unit.MyRct();
        const Ref<Avatar> avatar = isUnwanted ? nullptr : Instantiate(prototype);
        if (avatar) unit.ChangeAvatar(avatar);
        // A unit that is already transformed keeps that figure.
        if (!avatar || unit.CurAvatar() != avatar) {
            Refuse(Use());
            return Over();
        }

        const bool hasAction = Data().EffectParams.size() > 1;
        const DataSkillAction* action = hasAction ? TableSkillAction::Instance().GetData(Param(1)) : nullptr;
        if (!action) return Over();
        unit.PlayAni(action->ActionName);
        // The effect stays open until the action ends. The unit may die in the meantime, and a
        // dead unit must not go back to idling.
        After(action->ActionLength, [this] {
            if (Receiver().IsAlive) Receiver().PlayIdle();
            Over();
        });
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectDeform)

// The parameter is the figure's size in percent.
class SkillEffectScale : public InstantEffect {
    static constexpr float GROW_SECONDS = 1;

    EffectNeeds Needs() const override { return {.Params = 1}; }

    void Apply() override {
        if (Node* figure = Receiver().ScaleTrans()) {
            // An earlier scaling may still run on this node and would pull against the new one.
            // The reversal aims for 1, not for the size before; a parameter of 150 aims for 1.5.
            Tween::KillAll(figure);
            Tween::Scale(figure, Use().IsReverse ? 1 : Percent(Param(0)), GROW_SECONDS);
        }
        ShowFx();
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectScale)

class SkillEffectAddSkill : public InstantEffect {
    void Apply() override {
        const int skillID = Param(0);
        SkillManager& skills = Receiver().UnitSkillMgr();
        if (skillID <= 0) {
            Log::Error("技能效果[{0}]要添加的SkillID不存在", Data().EffectID);
        } else if (!Use().IsReverse) {
            // If the manager turns the skill down, the reversal must leave it alone: the unit may
            // hold it from elsewhere.
            if (!skills.AddAndActiveSkill(skillID)) Refuse(Use());
            ShowFx();
        } else if (!WasRefused(Use())) {
            skills.RemoveAndCancelSkill(skillID);
        }
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectAddSkill)

// Takes the piece named by the parameter off one of the player's units, for the rest of the run.
class SkillEffectDestroyEquipment : public InstantEffect {
    static constexpr int NO_EQUIPMENT = -1;

    EffectNeeds Needs() const override { return {.Params = 1}; }

    void Apply() override {
        BattleUnit& unit = Receiver();
        const std::vector<int>& slots = unit.UnitEquipmentMgr().Equipments();
        const auto found = std::ranges::find(slots, Param(0));
        if (unit.Camp != BattleCamp::Player || found == slots.end()) return;

        // Only the first match goes: with slots 7, 9, 9 and a parameter of 9, the index is 1.
        const int slot = static_cast<int>(found - slots.begin());
        unit.UnitEquipmentMgr().ChangeEquipment(slot, NO_EQUIPMENT);
        // The battle data keeps its own record of the slot. Clearing the unit's alone would not
        // last for the run.
        BattleData::Instance().ChangeEquipmentInBattle(unit.DataCoord, unit.UnitID, slot, NO_EQUIPMENT);
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectDestroyEquipment)

// Parameters: the action, and the one for the reversal.
class SkillEffectPlayAnimation : public InstantEffect {
    // Only the reversal reads Param(1), so a forward use gets by with one.
    EffectNeeds Needs() const override { return {.Params = Use().IsReverse ? 2u : 1u}; }

    void Apply() override {
        const DataSkillAction* action = TableSkillAction::Instance().GetData(Param(Use().IsReverse ? 1 : 0));
        // The rest of a killing blow must not cut the death short.
        const bool isCorpse = !Receiver().IsAlive && !Receiver().IsReborning;
        if (action && !isCorpse) Receiver().PlayAni(action->ActionName);
        ShowFx();
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectPlayAnimation)

// Sends the carrier named by the parameter from the sender to the target.
class SkillEffectCreateCarrier : public InstantEffect {
    // Receiver() is not used here, so the target need not be a unit.
    EffectNeeds Needs() const override { return {.Unit = false, .Sender = true, .Params = 1}; }

    void Apply() override {
        const DataSkillCarrier* carrier = Param(0) > 0 ? TableSkillCarrier::Instance().GetData(Param(0)) : nullptr;
        if (carrier) CarrierLauncher::LaunchAt(*Use().Skill, *carrier, Use().Target);
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectCreateCarrier)

}  // namespace
}  // namespace threefold
