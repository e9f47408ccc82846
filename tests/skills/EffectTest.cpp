/*
 * Sends single effects, or small groups of them, between the units of a running battle and checks
 * the resulting attributes, positions, records and errors. Most tests go through Cast(), which
 * rewrites effect 20 and sends it to Foe; a later Send of 20 reuses whatever row was written last.
 * Delayed effects are paired with deaths, moves or a scene change in between, to check that they
 * act on the state they find when they land. Units have 1000 health and 100 physical attack to
 * start with, which the expected numbers build on.
 */
#include "battle/unit/Avatar.h"
#include "skills/SkillArena.h"

namespace threefold {
namespace {

using enum AttrName;
using Kind = SkillEffectType;

class Effects : public SkillArena {
public:
    void SetUp() override {
        // Has to be on the map before Start, like the fixture's other units.
        Reserve = &Opponent(DUMMY, {5, 5});
        Start();
    }

    // Defines one effect and sends it from the caster to the foe.
    void Cast(Kind kind, std::string_view cells, int percent = 100) {
        Effect(20, kind, cells);
        Send(Caster, {20}, Foe, percent);
    }

    Ref<BattleUnit> Reserve;  // Keeps the battle going when the foe falls.
};

TEST_F(Effects, DamageFollowsTheSinglePrecisionRules) {
    const auto damage = [&](Kind kind, std::string_view cells, int percent = 100) {
        // Refills the foe, so that Lost gives the damage of this one cast.
        Foe->UnitAttr().SetCurHP(1000);
        Cast(kind, cells, percent);
        return Lost(Foe);
    };
    // Ten percent of 1000 gives 99 here: the ratio is slightly under a tenth in single precision
    // and the product is cut to a whole number. Changing the type or order of the arithmetic would
    // turn it into 100.
    EXPECT_EQ(damage(Kind::RealDamage, "EffectParams=0 RelativeAttrIDs=4 RelativeTargets=2 RelativeRatios=10"), 99);
    // Half of 101 is 50.5, which is cut to 50.
    EXPECT_EQ(damage(Kind::RealDamage, "EffectParams=101", 50), 50);
    Add(Foe, PhysicalDefense, 100);
    Add(Caster, DamageAddition, 50);
    // 100 armour halves the 100 to 50 and the addition of 50 percent raises it to 75. Magical
    // damage skips that armour and gives 150. MainDamage follows the physical result until the
    // caster's magical attack is raised, then the magical one.
    EXPECT_EQ(damage(Kind::PhysicalDamage, "EffectParams=100"), 75);
    EXPECT_EQ(damage(Kind::MagicalDamage, "EffectParams=100"), 150);
    EXPECT_EQ(damage(Kind::MainDamage, "EffectParams=100"), 75);
    Add(Caster, MagicalAttack, 100);
    EXPECT_EQ(damage(Kind::MainDamage, "EffectParams=100"), 150);

    Row<TableSkillAttr>("SkillID=99 IsCriticalSkill=true");
    Add(Caster, CriticalDmgAddition, 250);
    Add(Caster, CriticalDmgReduction, 50);
    // A critical hit counts 250 less 50, so 200 percent. Taking off another 130 would leave 70,
    // but the result stops at 100 percent. Both values are set on the attacker, and the earlier
    // damage addition does not touch this kind.
    EXPECT_EQ(damage(Kind::RealDamage, "EffectParams=100"), 200);
    Add(Caster, CriticalDmgReduction, 130);
    EXPECT_EQ(damage(Kind::RealDamage, "EffectParams=100"), 100);
}

TEST_F(Effects, LifeStealHealsBeforeTheReflectionHurts) {
    Row<TableSkillAttr>("SkillID=99 IsLifeSteal=true IsAntiDamage=true");
    Add(Caster, PhysicalLifeSteal, 50);
    Add(Caster, PhysicalDefense, 100);
    Add(Foe, PhysicalAntiDmg, 50);
    Caster->UnitAttr().SetCurHP(950);
    Cast(Kind::PhysicalDamage, "EffectParams=200");
    // The order shows in the number. Healing 100 first fills 950 up to the limit of 1000, then the
    // reflected 100, halved by armour, costs 50. The other way round the caster would end at full
    // health.
    EXPECT_EQ(Lost(Caster), 50);
    EXPECT_EQ(Caster->UnitRecordMgr().GetRecord(RecordType::Damage), 200);
}

// Even a heal is refused by the physical mark, and passing the magical one does not help. The
// second heal gets through, is cut by 30 percent to 70, and is recorded at that reduced amount.
TEST_F(Effects, ImmunityRefusesEveryKindUnlessTheRowPassesIt) {
    Foe->UnitAttr().SetCurHP(500);
    Foe->UnitMarkMgr().AddMark(MarkType::PhysicalImmune);
    Cast(Kind::ChangeHp, "EffectParams=100 IgnoreMagicalImmune=true");
    EXPECT_EQ(Lost(Foe), 500);
    Add(Foe, HealingEffect, -30);
    Cast(Kind::ChangeHp, "EffectParams=100 IgnorePhysicalImmune=true");
    EXPECT_EQ(Lost(Foe), 430);
    EXPECT_EQ(Caster->UnitRecordMgr().GetRecord(RecordType::Therapy), 70);
}

TEST_F(Effects, ResourcesAreGivenBurntAndStolen) {
    Cast(Kind::ChangeDmgShield, "EffectParams=0 RelativeAttrIDs=4 RelativeTargets=1 RelativeRatios=2500");
    EXPECT_EQ(Attr(Foe, DamageShield), 250);
    // 15 at 200 percent gives the foe 30 mana. Burning 80 finds no more than that, so it costs 30
    // health, and the shield does not take up the loss.
    Cast(Kind::ChangeMp, "EffectParams=15", 200);
    Cast(Kind::BurnMp, "EffectParams=80");
    EXPECT_EQ(Lost(Foe), 30);

    Foe->UnitAttr().SetCurHP(40);
    Caster->UnitAttr().SetCurHP(100);
    // Health: 5 plus 10 percent of the foe's 40 makes 9, so 31 and 109. Attack: 500 is asked for
    // but the foe has 100, so that is what changes hands.
    Cast(Kind::StealAttr, "RelativeAttrIDs=1001,100 EffectParams=5,500 RelativeRatios=10,0");
    EXPECT_EQ(std::pair(Attr(Foe, CurHP), Attr(Caster, CurHP)), std::pair(31, 109));
    EXPECT_EQ(std::pair(Attr(Foe, PhysicalAttack), Attr(Caster, PhysicalAttack)), std::pair(0, 200));

    Cast(Kind::Plunder, "EffectParams=7");
    // The opponent sends the same effect, and the player's coins must stay at 7.
    Send(Foe, {20}, Caster);
    EXPECT_EQ(BattleData::Instance().BattleCoin, 7);
}

TEST_F(Effects, AScaledAttributeChangeReversesExactly) {
    Cast(Kind::ChangeAttr, "RelativeAttrIDs=100 EffectParams=5 RelativeRatios=5", 150);
    EXPECT_GT(Attr(Foe, PhysicalAttack), 112);
    // The final argument makes this a reversal, which works without a skill behind it. The attack
    // has risen since the effect was applied, so taking five percent of the present value would
    // remove too much and miss 100. The percentage has to be the same 150 as before.
    EffectSender::Instance().SendDirectlyToUnit({20}, nullptr, *Foe, 150, true);
    EXPECT_EQ(Attr(Foe, PhysicalAttack), 100);
}

// Three reasons for skipping, in order: a bare cell as the target, no skill to act as sender, and
// a relative target without a matching attribute. The effect ID 0 in the first list is passed over
// without a message.
TEST_F(Effects, OneThatLacksItsUnitOrSenderIsSkipped) {
    ExpectError("Effect 10 is skipped: its target is not a unit");
    ExpectError("Effect 10 is skipped: it has no sender");
    ExpectError("Effect 20 is skipped: its relative lists differ");
    EffectSender::Instance().Send({0, TEN_DAMAGE}, InertSkill(Caster), SkillTarget::Of(Foe->Coord));
    EffectSender::Instance().SendDirectlyToUnit({TEN_DAMAGE}, nullptr, *Foe);
    Cast(Kind::RealDamage, "EffectParams=10 RelativeTargets=1");
    EXPECT_EQ(Lost(Foe), 0);
}

TEST_F(Effects, OneWithoutARowIsSkippedAndOnlySendingAroundAddsAMessageToTheTables) {
    ExpectError("表[TableSkillEffect]找不到ID为[404]的数据！");
    ExpectError("技能效果ID[404]数据不存在！");
    // The missing row must not stop the rest of the list: the effect after it still takes 10.
    // Sending directly leaves just the table's own message, and the second one appears when Send
    // is used.
    EffectSender::Instance().SendDirectlyToUnit({404, TEN_DAMAGE}, InertSkill(Caster), *Foe);
    EXPECT_EQ(Lost(Foe), 10);
    EXPECT_FALSE(WasLogged("技能效果ID[404]"));
    Send(Caster, {404}, Foe);
    EXPECT_TRUE(WasLogged("技能效果ID[404]"));
}

TEST_F(Effects, ASummonInheritsAndItsPoisonOutlivesIt) {
    Effect(21, Kind::RealDamage, "EffectParams=0 RelativeAttrIDs=100 RelativeTargets=1 RelativeRatios=100");
    Buff(22, 6000, "ActiveTimeSpan=1000 ProgressEffectIDs=21");
    Cast(Kind::Summon, "EffectParams=1,50,100 RelativeAttrIDs=4 RelativeRatios=25 RelativeTargets=1");
    const Ref<BattleUnit> summon = UnitAt({1, 3});
    ASSERT_TRUE(summon);
    // A quarter of the caster's 1000, as the row's ratio of 25 asks.
    EXPECT_EQ(Attr(summon, MaxHP), 250);
    EXPECT_THAT(summon->UnitSkillMgr().Skills(), testing::IsEmpty());

    Send(summon, {22}, Foe);
    Wait(2.6f);
    // The summon's time is up and its node is gone; the Ref is what still lets the test ask it.
    EXPECT_EQ(summon->MyRct(), nullptr);
    Wait(5);
    // Six ticks, at 0 to 5 s, of 50 each. The later ones still use the attack of the departed
    // summon, and the whole sum is credited to its summoner.
    EXPECT_EQ(Lost(Foe), 300);
    EXPECT_EQ(Caster->UnitRecordMgr().GetRecord(RecordType::Damage), 300);
}

TEST_F(Effects, ABodyServesOnlyTheFirstEffectThatLands) {
    Kill(*Foe);
    Effect(21, Kind::Revive, "EffectParams=0,50 EffectDelay=100");
    Effect(22, Kind::RaiseDead, "EffectParams=-1,50,0 EffectDelay=200");
    // Three effects want the same body. The first revival lands at 0.1 s and puts Foe on the
    // caster's side with half its health; the other two must then do nothing, or there would be a
    // fourth unit.
    Send(Caster, {21, 21, 22}, Foe);
    Wait(0.5f);
    EXPECT_EQ(Map().GetAllUnits().size(), 3u);
    EXPECT_EQ(Foe->Camp, BattleCamp::Player);
    EXPECT_EQ(Lost(Foe), 500);

    Kill(*Foe);
    // Now two raisings compete. The first uses the body up, which also takes Foe off the list of
    // the dead.
    Send(Caster, {22, 22}, Foe);
    Wait(0.3f);
    EXPECT_EQ(Map().GetAllUnits().size(), 3u);
    EXPECT_TRUE(Foe->IsBodyUsed);
    EXPECT_THAT(BattleField::Instance().DeadUnits(), testing::IsEmpty());
}

TEST_F(Effects, ARevivalsLifeTimeDoesNotReachTheNextOne) {
    Kill(*Foe);
    Kill(*Reserve);
    // The 500 is a life time in milliseconds, so Foe is dead again after the wait. Effect 21 gives
    // none, and Reserve must not inherit it.
    Cast(Kind::Revive, "EffectParams=500");
    Effect(21, Kind::Revive);
    Send(Caster, {21}, Reserve);
    Wait(1);
    EXPECT_FALSE(Foe->IsAlive);
    EXPECT_TRUE(Reserve->IsAlive);
}

TEST_F(Effects, ARebirthHoldsItsCellAndEndsInItsEvent) {
    // The caster is the sole unit on its side, so its wait of 2 s must not count as a defeat, and
    // its cell must stay taken. The skill set off by the rebirth then hits Foe for 10, with the
    // caster back at half health.
    Effect(20, Kind::Reborn, "EffectParams=2000,1,50");
    Reflex(5, SkillTriggerType::UnitDie, PICK_SENDER, "20");
    Reflex(6, SkillTriggerType::AfterReborn, PICK_ENEMY, "10");
    Caster->UnitSkillMgr().AddSkills({5, 6});
    Kill(*Caster);
    Wait(2.3f);
    EXPECT_EQ(UnitAt({2, 2}), Caster.Get());
    EXPECT_FALSE(Caster->IsAlive);
    Wait(0.2f);
    EXPECT_TRUE(Caster->IsAlive);
    EXPECT_EQ(std::pair(Lost(Caster), Lost(Foe)), std::pair(500, 10));
    EXPECT_THAT(Results, testing::IsEmpty());
}

TEST_F(Effects, ALateRebirthMakesWayForWhoeverTookTheCell) {
    Kill(*Foe);
    Cast(Kind::Reborn, "EffectParams=0 EffectDelay=300");
    Effect(21, Kind::Teleport);
    // The caster moves onto the dead foe's cell before the rebirth is due at 0.3 s. Foe then has
    // to take another cell, here the one the caster left, rather than push it out or stay dead.
    Send(Caster, {21}, Foe);
    Wait(0.4f);
    EXPECT_EQ(UnitAt({2, 3}), Caster.Get());
    EXPECT_EQ(UnitAt({2, 2}), Foe.Get());
    EXPECT_THAT(BattleField::Instance().DeadUnits(), testing::IsEmpty());
}

TEST_F(Effects, ATransformationThatLoadsAfterItsEndIsDiscarded) {
    const Avatar* own = Foe->CurAvatar();
    Templates::Define("Avatar_77", "<Avatar_110004/>");
    Effect(21, Kind::Deform, "EffectParams=77");
    Effect(22, Kind::Scale, "EffectParams=150");
    Buff(23, 2000, "OnOffEffectIDs=21,22");
    Send(Caster, {23}, Foe);
    // The buff ends before the avatar has been loaded. The late arrival must not replace the foe's
    // own look, while the second round waits long enough to see the new one.
    Foe->UnitBuffMgr().EndAllBuff();
    Wait(0.2f);
    EXPECT_EQ(Foe->CurAvatar(), own);

    Send(Caster, {23}, Foe);
    Wait(1.5f);
    EXPECT_NE(Foe->CurAvatar(), own);
    EXPECT_FLOAT_EQ(Foe->ScaleTrans()->LocalScale().y, 1.5f);
    Wait(2);
    EXPECT_EQ(Foe->CurAvatar(), own);
}

TEST_F(Effects, BrokenEquipmentLeavesTheWearersOwnCard) {
    Row<TableEquipment>("EquipmentID=7");
    LoadArmy({{true, {0, 0}, DUMMY, {0, 7}}, {true, {1, 0}, DUMMY, {0, 7}}});
    BattleUnit *wearer = UnitAt({0, 0}), *twin = UnitAt({1, 0});
    // Two units with the same card and equipment trade cells. A card found by unit ID or by
    // starting cell would now be the twin's, so the check below goes by the present cell.
    Map().FillCell({1, 0}, wearer);
    Map().FillCell({0, 0}, twin);
    Map().DelFormationChanged();
    Step(2);

    Effect(20, Kind::DestroyEquipment, "EffectParams=7");
    Send(wearer, {20}, wearer);
    EXPECT_THAT(wearer->UnitEquipmentMgr().GetAvailableEquipments(), testing::IsEmpty());
    for (const CardData& card : BattleData::Instance().CardList()) {
        EXPECT_EQ(card.Equipments.at(1), card.Coord == wearer->Coord ? -1 : 7);
    }
}

using Displacement = Effects;

TEST_F(Displacement, AKnockBackGoesAsFarAsThereIsRoom) {
    // Three cells are asked for and two are free, so Foe stops at {2, 5}. The map gives it the new
    // cell at once, while its figure is still moving and cannot be selected for about 0.6 s.
    Cast(Kind::BeatBack, "EffectParams=3");
    EXPECT_EQ(UnitAt({2, 5}), Foe.Get());
    EXPECT_EQ(UnitAt({2, 3}), nullptr);
    Wait(0.55f);
    EXPECT_TRUE(Has(Foe, MarkType::Unselectable));
    Wait(0.1f);
    EXPECT_FALSE(Has(Foe, MarkType::Unselectable));
    EXPECT_EQ(Foe->Pos(), Map().GetCell({2, 5})->Pos());
    EXPECT_EQ(Foe->CurState(), Caster->CurState());

    Caster->UnitMarkMgr().AddMark(MarkType::ControlImmune);
    Send(Foe, {20}, Caster);
    EXPECT_EQ(UnitAt({2, 2}), Caster.Get());
}

// In the 0.2 s before the blow, Foe teleports away and Reserve takes its old cell. The knock back
// must empty {0, 5}, where Foe is now, and not {2, 3}, or Reserve would vanish from the map.
TEST_F(Displacement, ALateKnockBackClearsTheCellThatItsVictimHasNow) {
    Cast(Kind::BeatBack, "EffectDelay=200");
    Effect(21, Kind::Teleport);
    EffectSender::Instance().Send({21}, InertSkill(Foe), SkillTarget::Of(Vec2i{0, 5}));
    EffectSender::Instance().Send({21}, InertSkill(Reserve), SkillTarget::Of(Vec2i{2, 3}));
    Wait(1);
    EXPECT_THAT(Map().GetAllUnits(), testing::ElementsAre(Caster.Get(), Reserve.Get(), Foe.Get()));
    EXPECT_EQ(UnitAt({2, 4}), Foe.Get());
}

TEST_F(Displacement, LandingWakesNeitherTheDeadNorTheStunned) {
    const Vec2 rest = Foe->CtnAvatar()->Position();
    Buff(21, 5000, "MarkList=2");
    Cast(Kind::BeatUp, "EffectParams=3000,200,300");
    Send(Caster, {20, 21}, Reserve);
    Wait(0.5f);
    EXPECT_NEAR(Foe->CtnAvatar()->Position().y, rest.y + 3, 0.001f);
    Kill(*Foe);
    // Copied, so that it can be compared with the state after the landing.
    const std::string dying(Foe->CurState());
    Wait(0.6f);
    EXPECT_EQ(Foe->CtnAvatar()->Position(), rest);
    EXPECT_EQ(Foe->CurState(), dying);
    // The stun from buff 21 lasts 5 s, so landing must not put Reserve back into an idle state,
    // though it does become selectable again.
    EXPECT_EQ(Reserve->CurState(), "");
    EXPECT_FALSE(Has(Reserve, MarkType::Unselectable));
}

TEST_F(Displacement, ADashEndsBesideItsTargetButTheDeadStay) {
    Effect(20, Kind::Dash);
    Send(Caster, {20}, Reserve);
    Wait(0.4f);
    EXPECT_EQ(Caster->Pos(), Map().GetCell({5, 4})->Pos());

    Effect(21, Kind::Teleport);
    Kill(*Foe);
    // A dead unit is no longer on the map, and a dash or teleport that it sent must not place it
    // there: the caster and Reserve remain the only two.
    Send(Foe, {20, 21}, Caster);
    EXPECT_EQ(Map().GetAllUnits().size(), 2u);
}

TEST_F(Effects, ThoseCutOffByASceneChangeLeaveTheNextBattleClean) {
    Templates::Define("Avatar_77", "<Avatar_110004/>");
    Templates::Define("Late", "<SkillCarrierForceField/>");
    Carrier(30, SkillCarrierType::ForceField, "", "CarrierPrefab=Late");
    Effect(20, Kind::BeatBack, "EffectParams=2");
    Effect(21, Kind::Reborn, "EffectParams=3000");
    Effect(22, Kind::Deform, "EffectParams=77,1");
    Effect(23, Kind::CreateCarrier, "EffectParams=30");
    Effect(24, Kind::BeatUp, "EffectParams=0,0,2000");
    Buff(25, 0, "ActiveTimeSpan=100 ProgressEffectIDs=10");
    Kill(*Reserve);
    Send(Caster, {21}, Reserve);
    // The knock back, the loading avatar and carrier, and the ticking buff are all still under way
    // when the board is replaced below.
    Send(Caster, {20, 22, 23, 25}, Foe);
    Send(Foe, {24}, Caster);

    NewBoard();
    // The old units are gone, and the Ref shows it by turning empty.
    EXPECT_FALSE(Caster);
    SetBoard();
    Start();
    Send(Caster, {20}, Foe);
    // Longer than the 3 s rebirth and the 2 s in the air, so leftovers from the old battle would
    // have shown up as damage, extra units or a stuck mark.
    Wait(4);
    EXPECT_EQ(Lost(Foe) + Lost(Caster), 0);
    EXPECT_THAT(Map().GetAllUnits(), testing::ElementsAre(Caster.Get(), Foe.Get()));
    EXPECT_FALSE(Has(Foe, MarkType::Unselectable));
}

}  // namespace
}  // namespace threefold
