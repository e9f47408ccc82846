/*
 * Changes attributes of units, or the player's coins, in a single step: healing and draining,
 * mana, shield, bonuses, theft and plunder. Where an effect depends on a sender, a relative value
 * or parameters, its Needs declares them, and Apply then uses them without a check. Apply works
 * out an amount, writes it through the unit's attributes or GetHurt, and shows it by effect or
 * jumping text. Some effects also enter the amount in the battle statistics.
 */
#include "battle/bonus/AttrBonus.h"
#include "battle/run/BattleDPSDetailsManager.h"
#include "battle/run/BattleData.h"
#include "battle/unit/BattleUnit.h"
#include "engine/core/Registry.h"
#include "framework/helpers/BQUtils.h"
#include "framework/widgets/ResBar.h"
#include "skills/core/SkillDisplay.h"
#include "skills/core/SkillMath.h"
#include "skills/effects/SkillEffectBase.h"
#include "ui/battle/screen/UIPanelBattle.h"

namespace threefold {
namespace {

void ShowGain(BattleUnit& unit, int amount, ColorType color) {
    // A negative number brings its own sign, so 5 reads +5, 0 reads +0 and -5 stays as it is.
    SkillDisplay::JumpText(unit, (amount >= 0 ? "+" : "") + std::to_string(amount), color);
}

void ShowLoss(BattleUnit& unit, int amount, ColorType color) {
    // The amount is the size of the loss, so callers pass 5 for a text of -5.
    SkillDisplay::JumpText(unit, "-" + std::to_string(amount), color);
}

void AddHp(BattleUnit& unit, int amount) {
    unit.UnitAttr().SetCurHP(unit.UnitAttr().CurHP() + amount);
}

void AddMp(BattleUnit& unit, int amount) {
    unit.UnitAttr().SetCurMP(unit.UnitAttr().CurMP() + amount);
}

void AddToStatistics(BattleUnit& unit, RecordType type, int value) {
    BattleDPSDetailsManager::Instance().SetRecord(&unit, type, value);
}

// Heals or drains. A drain is no hurt: it can leave a unit alive at 0 HP.
class SkillEffectChangeHp : public InstantEffect {
    EffectNeeds Needs() const override { return {.RelativeValue = true}; }

    void Apply() override {
        const int value = RelativeValue(TEN_THOUSANDTH);
        // Only healing is scaled by the receiver's HealingEffect. With a value of 100, an
        // InputPercent of 100 and a HealingEffect of 50, the factor is 1.5 and the heal 150; at
        // -100 or below the factor is 0.
        const float factor = value > 0 ? BonusFactor(Receiver().UnitAttr()[AttrName::HealingEffect]) : 1;
        // The floor makes a fractional loss larger: -10 at an InputPercent of 25 is -2.5 and
        // becomes -3.
        const int amount = FloorToInt(factor * static_cast<float>(value) * Percent(Use().InputPercent));
        AddHp(Receiver(), amount);
        ShowFx();
        if (amount != 0) ShowGain(Receiver(), amount, amount > 0 ? ColorType::Heal : ColorType::RealDamage);

        if (amount <= 0) {
            AddToStatistics(Receiver(), RecordType::Tank, -amount);
        } else if (HasSender()) {
            // Needs does not ask for a sender, so a heal may come without one and is then left out
            // of the statistics.
            AddToStatistics(Sender(), RecordType::Therapy, amount);
        }
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectChangeHp)

class SkillEffectChangeMp : public InstantEffect {
    EffectNeeds Needs() const override { return {.RelativeValue = true}; }

    void Apply() override {
        const int amount = Scaled(RelativeValue(PERCENT));
        AddMp(Receiver(), amount);
        ShowGain(Receiver(), amount, ColorType::MpChange);
        ShowFx();
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectChangeMp)

class SkillEffectChangeDmgShield : public InstantEffect {
    EffectNeeds Needs() const override { return {.RelativeValue = true}; }

    void Apply() override {
        BattleUnitAttr& attr = Receiver().UnitAttr();
        attr.SetCurShield(attr.CurShield() + Scaled(RelativeValue(TEN_THOUSANDTH)));
        ShowFx();
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectChangeDmgShield)

// Burns mana and deals as much true damage.
class SkillEffectBurnMp : public InstantEffect {
    EffectNeeds Needs() const override { return {.Sender = true, .RelativeValue = true}; }

    void Apply() override {
        // The receiver's mana is the ceiling, so a burn of 80 against 50 mana takes 50 and deals
        // 50 damage.
        const int amount = std::min(Scaled(RelativeValue(PERCENT)), Receiver().UnitAttr().CurMP());
        AddMp(Receiver(), -amount);
        Receiver().GetHurt(&Sender(), amount, DamageType::Real);
        ShowLoss(Receiver(), amount, ColorType::MpChange);
        ShowFx();
        AddToStatistics(Sender(), RecordType::Damage, amount);
        AddToStatistics(Receiver(), RecordType::Tank, amount);
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectBurnMp)

// Parameters are flat additions and ratios percents, one of each per attribute.
class SkillEffectChangeAttr : public InstantEffect {
    void Apply() override {
        const DataSkillEffect& data = Data();
        BattleUnitAttr& attr = Receiver().UnitAttr();
        // Negated after the floor, so that a reversal takes back just what was given.
        const int sign = Use().IsReverse ? -1 : 1;
        for (size_t i = 0; i < data.RelativeAttrIDs.size(); ++i) {
            const int ratio = EntryOrZero(data.RelativeRatios, i);
            // For a scaled 2.5 the floor gives 2 and the reversal -2; flooring -2.5 would give -3
            // and take back too much. Zero entries are skipped.
            if (Param(i) != 0) attr.ChangeAdditionAttr(data.RelativeAttrIDs[i], sign * Scaled(Param(i)));
            if (ratio != 0) attr.ChangeRatioAttr(data.RelativeAttrIDs[i], sign * Scaled(ratio));
        }
        ShowFx();
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectChangeAttr)

// Moves a share of each attribute, plus a flat amount, from the receiver to the sender.
class SkillEffectStealAttr : public InstantEffect {
    EffectNeeds Needs() const override { return {.Sender = true, .Params = Data().RelativeAttrIDs.size()}; }

    void Apply() override {
        const DataSkillEffect& data = Data();
        for (size_t i = 0; i < data.RelativeAttrIDs.size(); ++i) {
            const int ratio = EntryOrZero(data.RelativeRatios, i);
            // The value is read anew for each entry, so an attribute listed twice is judged by
            // what it is after the first theft.
            const auto held = static_cast<float>(Receiver().UnitAttr()[data.RelativeAttrIDs[i]]);
            // The flat part cannot push the theft beyond what is held: half of 40 plus 30 would be
            // 50, so 40 moves.
            Steal(data.RelativeAttrIDs[i],
                  FloorToInt(std::min(Percent(ratio) * held + static_cast<float>(Param(i)), held)));
        }
        ShowFx();
    }

    void Steal(AttrName name, int amount) const {
        // CurMP and CurHP change through their setters or GetHurt and are shown as text; other
        // attributes shift by a flat addition on both sides, without text.
        if (name == AttrName::CurMP) {
            AddMp(Receiver(), -amount);
            ShowLoss(Receiver(), amount, ColorType::MpChange);
            AddMp(Sender(), amount);
            ShowGain(Sender(), amount, ColorType::MpChange);
        } else if (name == AttrName::CurHP) {
            Receiver().GetHurt(&Sender(), amount, DamageType::Real);
            ShowLoss(Receiver(), amount, ColorType::RealDamage);
            AddHp(Sender(), amount);
            ShowGain(Sender(), amount, ColorType::Heal);
        } else {
            Receiver().UnitAttr().ChangeAdditionAttr(name, -amount);
            Sender().UnitAttr().ChangeAdditionAttr(name, amount);
        }
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectStealAttr)

// Battle coins for the player, shown at once and paid with the level's reward.
class SkillEffectPlunder : public InstantEffect {
    EffectNeeds Needs() const override { return {.Unit = false, .Sender = true, .Params = 1}; }

    void Apply() override {
        if (Sender().Camp != BattleCamp::Player) return;
        const int coins = Param(0);
        BattleData& run = BattleData::Instance();
        // The displayed total is raised first, because the flying coins below are given the new
        // sum.
        run.SetFakeCoin(run.FakeCoin() + coins);
        run.BattleCoin += coins;
        // Without the battle panel the coins still count; just their flight is left out.
        if (const auto screen = BQUtils::GetPanel<UIPanelBattle>()) {
            screen->CoinBar()->FlyResWorld(Sender().Pos(), coins, run.FakeCoin());
        }
        ShowFx();
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectPlunder)

}  // namespace
}  // namespace threefold
