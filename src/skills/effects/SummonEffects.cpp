#include <optional>

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "engine/core/Registry.h"
#include "skills/core/SkillDisplay.h"
#include "skills/core/SkillMath.h"
#include "skills/effects/SkillEffectBase.h"

namespace threefold {
namespace {

std::optional<Vec2i> RandomEmptyCoord(const MapGrids& map) {
    const std::vector<Vec2i> coords = map.RandomPickCoords(1, BattleCamp::None);
    return coords.empty() ? std::nullopt : std::optional(coords.front());
}

// Asked when the effect lands: during its flight or delay another skill may have had the body.
bool IsFreeBody(const BattleUnit& unit) {
    return !unit.IsAlive && unit.IsUsefulBody();
}

// Parameters: the unit id, the percent of the sender's attributes that it inherits, its life time in ms. The relative
// lists give single attributes another percent.
class SummonEffect : public InstantEffect {
protected:
    // Null for an unknown unit id.
    BattleUnit* CreateServant(int unitID, const std::vector<int>& refusedSkillIDs) const {
        BattleUnit* unit = BattleField::Instance().CreateBattleUnit(unitID, Sender().Camp, true, refusedSkillIDs);
        if (!unit) return nullptr;

        const DataSkillEffect& data = Data();
        BattleUnitAttr::Percents specifiedAttr;
        for (size_t i = 0; i < std::min(data.RelativeAttrIDs.size(), data.RelativeRatios.size()); ++i) {
            specifiedAttr.try_emplace(data.RelativeAttrIDs[i], data.RelativeRatios[i]);
        }
        unit->SetMaster(&Sender(), Param(1), specifiedAttr);
        unit->SetLifeTime(Seconds(Param(2)));
        return unit;
    }
};

// A fourth parameter of 1 tints the unit as a mirror image. RelativeTargets lists the skills that it goes without.
class SkillEffectSummon : public SummonEffect {
    static constexpr Color mMirrorColor{0.219f, 0.396f, 1, 1};

    EffectNeeds Needs() const override { return {.Unit = false, .Sender = true, .Params = 3}; }

    void Apply() override {
        // The target's own cell is the nearest, when it is empty.
        const MapCell* cell = Map().GetNearestEmptyCell(Target().Coord);
        BattleUnit* unit = cell ? CreateServant(Param(0), Data().RelativeTargets) : nullptr;
        if (!unit) return;

        if (Param(3) == 1) unit->SetColor(mMirrorColor);
        BattleField::Instance().AddUnit(unit, cell->Coord);
        unit->Active(true);
        if (Sender().Camp == BattleCamp::Player) ++PlayerArmyManager::Instance().SummonCount;
        ShowFx();
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectSummon)

// Uses up a body for a summon. A unit id of 0 raises the body's own kind; a negative one also tints it.
class SkillEffectRaiseDead : public SummonEffect {
    static constexpr Color mSummonColor{1, 0.3f, 0.7f, 1};

    EffectNeeds Needs() const override { return {.Sender = true, .Params = 3}; }

    void Apply() override {
        BattleUnit& body = Receiver();
        const std::optional<Vec2i> place = IsFreeBody(body) ? RandomEmptyCoord(Map()) : std::nullopt;
        BattleUnit* unit = place ? CreateServant(Param(0) > 0 ? Param(0) : body.UnitID, {}) : nullptr;
        if (!unit) return;

        body.IsBodyUsed = true;
        BattleField::Instance().RemoveDeadUnit(&body);
        BattleField::Instance().AddUnit(unit, *place);
        if (Param(0) < 0) unit->SetColor(mSummonColor);
        unit->Active(true);
        ShowFx();
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectRaiseDead)

// The receiver gets up where it fell. Parameters: the wait in ms, the action it rises with, the percent of HP.
class SkillEffectReborn : public SkillEffectBase {
    EffectNeeds Needs() const override { return {.Params = 1}; }

    void Start() override {
        BattleUnit& unit = Receiver();
        // After a delay the body may have been used up, or have faded away.
        const bool isSpent = !unit.MyRct() || (unit.IsBodyUsed && Data().EffectDelay > 0);
        if (isSpent || !Reclaim(unit)) return Over();
        BattleField::Instance().RemoveDeadUnit(&unit);
        unit.ChangeEmptyState();
        unit.IsReborning = true;
        After(Seconds(Param(0)), [this] { GetUp(); });
    }

    // Takes back the unit's cell, or the nearest free one when another unit has stepped in.
    static bool Reclaim(BattleUnit& unit) {
        MapCell* own = Map().GetCell(unit.Coord);
        if (own && (!own->IsTaken() || own->MyUnit() == &unit)) {
            own->SetUnit(&unit);
            return true;
        }
        const MapCell* nearest = Map().GetNearestEmptyCell(unit.Coord);
        if (nearest) Map().FillCell(nearest->Coord, &unit);
        return nearest != nullptr;
    }

    void GetUp() {
        ShowFx();
        BattleUnitAttr& attr = Receiver().UnitAttr();
        const int hp = FloorPercent(Param(2, 100), attr[AttrName::MaxHP]);
        if (attr.CurHP() < hp) attr.SetCurHP(hp);

        const DataSkillAction* action = Param(1) != 0 ? TableSkillAction::Instance().GetData(Param(1)) : nullptr;
        if (action) Receiver().PlayAni(action->ActionName);
        After(action ? action->ActionLength : 0, [this] { Rejoin(); });
    }

    void Rejoin() {
        BattleUnit& unit = Receiver();
        if (std::exchange(unit.IsReborning, false)) {
            unit.Active(true);
            unit.UnitEventMgr().SendEvent(SkillTriggerType::AfterReborn);
        }
        Over();
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectReborn)

// Brings a body of either camp back on the sender's side. Parameters: a life time in ms, the percent of HP.
class SkillEffectRevive : public InstantEffect {
    static constexpr Color mDeadColor{1, 0.345f, 0.467f, 1};

    EffectNeeds Needs() const override { return {.Sender = true}; }

    void Apply() override {
        BattleUnit& unit = Receiver();
        const std::optional<Vec2i> place = IsFreeBody(unit) ? RandomEmptyCoord(Map()) : std::nullopt;
        if (!place) return;
        const float lifeTime = Seconds(Param(0));

        BattleField& field = BattleField::Instance();
        field.RemoveDeadUnit(&unit);
        unit.ChangeEmptyState();
        unit.IsReborning = true;
        unit.IsBodyUsed = lifeTime > 0;
        Map().FillCell(*place, &unit);
        SkillDisplay::FxAt(unit.Pos(), Data().EffectFx);
        ShowFx();
        unit.UnitAttr().SetCurHP(FloorPercent(Param(1, 100), unit.UnitAttr()[AttrName::MaxHP]));
        if (unit.Camp != Sender().Camp) field.ChangeUnitCamp(&unit);

        unit.IsReborning = false;
        unit.Active(true);
        if (lifeTime > 0) {
            unit.SetColor(mDeadColor);
            unit.SetLifeTime(lifeTime);
        } else {
            unit.UnitEventMgr().SendEvent(SkillTriggerType::AfterReborn);
        }
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectRevive)

}  // namespace
}  // namespace threefold
