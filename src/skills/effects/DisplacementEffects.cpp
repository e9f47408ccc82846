/*
 * Moves units in four ways: the receiver is pushed off or thrown up, or the sender slides or jumps
 * to the target's place. The movements that take time are bracketed by Seize and Free: Seize marks
 * the unit and empties its state, a tween carries the figure, and the last callback calls Free,
 * which lifts the mark and ends the use. An early exit after Seize must also go through Free, one
 * before it through Over alone.
 */
#include "battle/field/MapGrids.h"
#include "battle/unit/BattleUnit.h"
#include "battle/unit/BattleUnitStates.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "skills/buffs/MarkManager.h"
#include "skills/core/SkillDisplay.h"
#include "skills/core/SkillMath.h"
#include "skills/effects/SkillEffectBase.h"

namespace threefold {
namespace {

constexpr float SECONDS_PER_MOVE = 0.3f;

// Moves a unit, which meanwhile cannot be picked and does nothing of its own.
class DisplacementEffect : public SkillEffectBase {
protected:
    // False when cancelling what the unit was doing has killed it.
    static bool Seize(BattleUnit& unit) {
        unit.UnitMarkMgr().AddMark(MarkType::Unselectable);
        unit.ChangeEmptyState();
        return unit.IsAlive;
    }

    // Ends the use as well, so a caller must not call Over after it.
    void Free(BattleUnit& unit) {
        unit.UnitMarkMgr().RemoveMark(MarkType::Unselectable);
        // A dead unit, or one that bears a NoAny mark, is not sent back to idle.
        if (unit.IsAlive && !unit.UnitMarkMgr().HasMark(MarkType::NoAny)) unit.ChangeState<BattleUnitStateIdle>();
        Over();
    }

    void SlideToCell(BattleUnit& unit, float seconds) {
        Tween::LocalMove(unit.MyRct(), {}, seconds).Ease(Ease::OutQuart).Then(Step([this, &unit] { Free(unit); }));
    }

    // A dead receiver counts as resisting, without a word on screen.
    bool ReceiverResists() const {
        BattleUnit& unit = Receiver();
        if (!unit.IsAlive) return true;
        if (!unit.UnitMarkMgr().HasMark(MarkType::ControlImmune)) return false;
        SkillDisplay::JumpWord(unit, "Game_ControlImmune");
        return true;
    }

    // Where the sender can go: the target's cell, or the empty one nearest to it.
    MapCell* Destination() const { return Sender().IsAlive ? Map().GetNearestEmptyCell(Target().Coord) : nullptr; }
};

// Pushes the receiver away from the sender. The parameter is the distance in cells.
class SkillEffectBeatBack : public DisplacementEffect {
    EffectNeeds Needs() const override { return {.Sender = true}; }

    void Start() override {
        if (ReceiverResists()) return Over();

        const Vec2 from = Target().Coord;
        const Vec2 direction = Normalized(from - Vec2(Sender().Coord));
        int steps = 0;
        Vec2i backCoord = OFF_GRID;
        // From a sender at (2, 2) through a target at (4, 3) the direction is about (0.89, 0.45),
        // so two steps reach (5, 3) and then (6, 4). The first unavailable cell ends the push, so
        // the unit is not carried past an obstacle. A missing or zero distance counts as 1.
        for (const int distance = std::max(Param(0), 1); steps < distance; ++steps) {
            const Vec2 point = from + direction * static_cast<float>(steps + 1);
            const Vec2i candidate{RoundToInt(point.x), RoundToInt(point.y)};
            if (!Map().CheckCoordAvailable(candidate)) break;
            backCoord = candidate;
        }
        ShowFx();
        if (steps == 0) return Over();

        BattleUnit& unit = Receiver();
        // The unit changes cell at once; only its figure takes time to follow, 0.3 seconds for
        // each step.
        UnitStep::ChangeCell(unit, *Map().GetCell(backCoord));
        if (!Seize(unit)) return Free(unit);
        unit.PlayAni("pick", 1, true);
        unit.LookAt(SkillTarget(Sender().Coord).Pos());
        SlideToCell(unit, static_cast<float>(steps) * SECONDS_PER_MOVE);
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectBeatBack)

// Throws the receiver's figure up. Parameters: the height in thousandths, the ms each way, the ms at the top.
class SkillEffectBeatUp : public DisplacementEffect {
    static constexpr float MIN_HEIGHT = 2;

    // Serves the way up and the way down alike; 200 ms would be raised to 0.3 seconds.
    float FlyTime() const { return std::max(Seconds(Param(1)), SECONDS_PER_MOVE); }

    void Start() override {
        if (ReceiverResists()) return Over();
        BattleUnit& unit = Receiver();
        if (!Seize(unit)) return Free(unit);

        // A parameter of 3500 gives 3.5, while 1000 gives 1 and is raised to the minimum of 2.
        const float height = std::max(static_cast<float>(Param(0)) * 0.001f, MIN_HEIGHT);
        // Rise, wait and fall are chained through callbacks, so the use stays open until the fall
        // has ended.
        Tween::AnchoredMoveY(unit.CtnAvatar(), height, FlyTime()).Ease(Ease::OutQuart).Then(Step([this] {
            After(Seconds(Param(2)), [this] { Fall(); });
        }));
        unit.PlayAni("pick", 1, true);
        SkillDisplay::FxAt(unit.Pos(), Data().EffectFx);
        SkillDisplay::Sound(Data().EffectSE);
    }

    void Fall() {
        BattleUnit& unit = Receiver();
        // A summon can die and be cleared away in mid-air.
        if (!unit.CtnAvatar()) return Free(unit);
        Tween::AnchoredMoveY(unit.CtnAvatar(), 0, FlyTime()).Ease(Ease::InQuart).Then(Step([this] {
            Free(Receiver());
        }));
        if (unit.IsAlive) unit.PlayAni("down");
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectBeatUp)

class SkillEffectDash : public DisplacementEffect {
    EffectNeeds Needs() const override { return {.Unit = false, .Sender = true}; }

    void Start() override {
        // Null when the sender is dead by now or no cell is empty; the dash then ends without
        // visuals.
        MapCell* cell = Destination();
        if (!cell) return Over();

        BattleUnit& unit = Sender();
        unit.UnitFxMgr().AddInstantFx(Data().EffectFx);
        SkillDisplay::Sound(Data().EffectSE);
        UnitStep::ChangeCell(unit, *cell);
        if (!Seize(unit)) return Free(unit);
        unit.LookAt(cell->Pos());
        SlideToCell(unit, SECONDS_PER_MOVE);
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectDash)

class SkillEffectTeleport : public DisplacementEffect {
    EffectNeeds Needs() const override { return {.Unit = false, .Sender = true}; }

    void Start() override {
        if (MapCell* cell = Destination()) {
            BattleUnit& unit = Sender();
            // The visual at the old place needs the position from before ChangeCell.
            SkillDisplay::FxAt(unit.Pos(), Data().EffectFx);
            SkillDisplay::FxAt(cell->Pos(), Data().EffectFx);
            SkillDisplay::Sound(Data().EffectSE);
            UnitStep::ChangeCell(unit, *cell);
            // Set in one go where SlideToCell would tween, so there is no time in between for
            // Seize and Free to cover.
            unit.MyRct()->SetLocalPosition({});
        }
        Over();
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectTeleport)

}  // namespace
}  // namespace threefold
