/*
 * Gives units skills of the various releaser kinds and checks when they fire, what they cost and
 * when they count as released. Rows are written first, then the skill is given and the battle
 * started. After that a test either raises the trigger itself or lets the battle do so, and
 * watches health and records as time passes. Two further fixtures share rows for channelled skills
 * and for auras, whose lasting effects must be taken back exactly once.
 */
#include "skills/SkillArena.h"

namespace threefold {
namespace {

using Trigger = SkillTriggerType;
using Kind = SkillReleaserType;
using Releasers = SkillArena;

TEST_F(Releasers, APlainAttackIsShortenedToTheAttackIntervalAndFeedsMana) {
    Row<TableSkillAction>("ActionID=1 ActionName=attack ActionLength=1.2 ActivePoint=0.5");
    const SkillUnit* attack = Give(Caster, PLAIN_ATTACK);
    Add(Caster, AttrName::AtkSpeed, 100);
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Caster->UnitSkillMgr().CurActingSkill == attack; }));
    // The 1.2 s action is shortened so far that the blow lands between 0.25 and 0.35 s. Mana comes
    // with the blow, but the attack is counted later, when the action has ended.
    Wait(0.25f);
    EXPECT_EQ(Lost(Foe), 0);
    Wait(0.1f);
    EXPECT_EQ(Lost(Foe), 100);
    EXPECT_EQ(Caster->UnitAttr().CurMP(), 10);
    EXPECT_EQ(attack->ReleaseCount(), 0);
    Wait(0.3f);
    EXPECT_EQ(Caster->UnitRecordMgr().GetRecord(RecordType::NormalAttackCount), 1);
}

TEST_F(Releasers, AnInstantSkillRepeatsAtOnceOrActionByAction) {
    Skill(5, Trigger::Dodge, Kind::Instant);
    Skill(6, Trigger::AfterReborn, Kind::Instant, "HasAct=true");
    for (const int id : {5, 6}) {
        Row<TableSkillReleaserInstant>(
            Format("SkillID={0} TargetPicker=1 ReleaseCount=3 ActionList=1 CarrierIDs=1 EffectIDs=10", id));
        Give(Caster, id);
    }
    Start();
    Raise(Caster, Trigger::Dodge);
    // Without an action the three releases happen inside the trigger, 10 each. With one, each
    // release waits for its own action, so two have landed after 0.8 s and the third follows.
    EXPECT_EQ(Lost(Foe), 30);
    Raise(Caster, Trigger::AfterReborn);
    Wait(0.8f);
    EXPECT_EQ(Lost(Foe), 50);
    Wait(2);
    EXPECT_EQ(Lost(Foe), 60);
}

TEST_F(Releasers, ADelayedSkillPaysFirstAndIsDroppedByDeath) {
    Skill(5, Trigger::Dodge, Kind::Delay, "MpCost=-7");
    Row<TableSkillReleaserDelay>("SkillID=5 TargetPicker=1 ActiveDelay=500 EffectIDs=10");
    const SkillUnit* skill = Give(Caster, 5);
    const BattleUnit& other = Opponent(DUMMY, {5, 5});
    Start();
    Raise(Caster, Trigger::Dodge);
    Wait(0.45f);
    // The cost of -7 shows up as 7 mana gained, before any damage is done.
    EXPECT_EQ(Caster->UnitAttr().CurMP(), 7);
    EXPECT_EQ(Lost(Foe), 0);
    Wait(0.1f);
    EXPECT_EQ(Lost(Foe) + Lost(&other), 20);

    Raise(Caster, Trigger::Dodge);
    // Death during the delay drops the second release: no more damage, and the count stays at 1.
    Kill(*Caster);
    Wait(1);
    EXPECT_EQ(Lost(Foe), 10);
    EXPECT_EQ(skill->ReleaseCount(), 1);
}

TEST_F(Releasers, ADelayedBlastThatKillsItsMasterIsCountedThoughTheMasterIsReborn) {
    Effect(20, SkillEffectType::RealDamage, "EffectParams=1000 TargetPicker=3");
    Effect(21, SkillEffectType::Reborn, "EffectParams=0");
    // The effects hit the enemy for 10 and then kill the sender, while skill 6 brings it back in
    // the middle of the release. Both counts must still go up once. The limits of 1 keep the two
    // skills from setting each other off again.
    Reflex(5, Trigger::ActiveAttack, PICK_ENEMY, "10,20", "ReleaseLimit=1");
    Reflex(6, Trigger::UnitDie, PICK_SENDER, "21", "ReleaseLimit=1");
    const SkillUnit* blast = Give(Caster, 5);
    Give(Caster, 6);
    Start();
    Wait(1);
    EXPECT_TRUE(Caster->IsAlive);
    EXPECT_EQ(Lost(Foe), 10);
    EXPECT_EQ(blast->ReleaseCount(), 1);
    EXPECT_EQ(Caster->UnitRecordMgr().GetRecord(RecordType::ActiveAttackCount), 1);
}

TEST_F(Releasers, ADelayedSkillThatItsOwnBlastSetsOffAgainWaitsForItsNextActivation) {
    Effect(20, SkillEffectType::RealDamage, "EffectParams=1000");
    Skill(5, Trigger::KillUnit, Kind::Delay);
    Row<TableSkillReleaserDelay>("SkillID=5 TargetPicker=1 ActiveDelay=500 EffectIDs=20");
    Give(Caster, 5);
    DefineUnit(7, "MoveSpeed=-1 MaxHP=2000", "SkillIDs=");
    const BattleUnit& tough = Opponent(7, {2, 5});
    Start();
    Raise(Caster, Trigger::KillUnit);
    Wait(0.6f);
    ASSERT_FALSE(Foe->IsAlive);
    // The blast's own kill triggers the skill again while it is still being released. Firing at
    // once would have killed this 2000 health unit already, and losing the trigger would leave it
    // at 1000 for good; the right result is a second blast after another 0.5 s.
    EXPECT_EQ(Lost(&tough), 1000);
    Wait(0.5f);
    EXPECT_FALSE(tough.IsAlive);
}

TEST_F(Releasers, AttachedEffectsReachTheVictimAndStrikeBacksTheAttacker) {
    Skill(5, Trigger::NormalAtkHit, Kind::AttachEffect);
    Row<TableSkillReleaserAttachEffect>("SkillID=5 EffectIDs=10");
    Skill(6, Trigger::NormalAtkBeaten, Kind::StrikeBack);
    Row<TableSkillReleaserStrikeBack>("SkillID=6 EffectIDs=10,10");
    Caster->UnitSkillMgr().AddSkills({PLAIN_ATTACK, 5});
    Give(Foe, 6);
    Start();
    Wait(0.6f);
    // One plain attack of 100 plus the attached 10. The answer is two effects of 10 on the
    // attacker.
    EXPECT_EQ(Lost(Foe), 110);
    EXPECT_EQ(Lost(Caster), 20);
}

class Channel : public SkillArena {
public:
    void SetUp() override {
        Effect(20, SkillEffectType::ChangeAttr, "RelativeAttrIDs=102 EffectParams=30");
        Carrier(20, SkillCarrierType::None);
        // The long cooldown keeps a second channel from starting within a test, and the initial
        // one of 0 lets the first begin without delay.
        Skill(5, Trigger::ActiveAttack, Kind::Persistent, "HasAct=true CD=60000 InitCD=0");
    }

    // Call it after SetUp has defined the skill and before Start. The cells given are appended to
    // the row.
    SkillUnit* Learn(std::string_view cells = "") {
        Row<TableSkillReleaserPersistent>(
            Format("SkillID=5 TargetPicker=1 HoldActionID=1 MarkList=11 OnOffEffectIDs=20 Duration=3000 "
                   "ActiveTimeSpan=1000 ProgressCarrierIDs=20 {0}",
                   cells));
        return Give(Caster, 5);
    }
    void WaitForChannel() {
        // A fatal failure leaves just this helper; the calling test carries on.
        ASSERT_TRUE(WaitUntil([this] { return Caster->UnitSkillMgr().CurActingSkill != nullptr; }));
    }
    // The mark and the armour are put on by the same channel, so they must appear and vanish
    // together.
    void ExpectChannelling(bool isOn) const {
        EXPECT_EQ(Has(Caster, MarkType::ControlImmune), isOn);
        EXPECT_EQ(Attr(Caster, AttrName::PhysicalDefense), isOn ? 30 : 0);
    }
};

TEST_F(Channel, PulsesAndHoldsItsMarksAndEffectsForItsDuration) {
    const SkillUnit* skill = Learn();
    Start();
    WaitForChannel();
    EXPECT_EQ(Lost(Foe), 10);
    Wait(2.9f);
    ExpectChannelling(true);
    Wait(0.2f);
    ExpectChannelling(false);
    // Pulses at 0, 1 and 2 s; none falls on the end at 3 s.
    EXPECT_EQ(Lost(Foe), 30);
    EXPECT_EQ(skill->ReleaseCount(), 1);

    Kill(*Caster);
    // Dying after the channel must not take the armour back a second time, which would show as
    // -30.
    ExpectChannelling(false);
}

TEST_F(Channel, AStunEndsItWithItsFields) {
    Carrier(21, SkillCarrierType::ForceField, "<SkillCarrierForceField/>");
    const SkillUnit* skill = Learn("OnOffCarrierIDs=21");
    Start();
    WaitForChannel();
    Wait(0.7f);
    Caster->UnitMarkMgr().AddMark(MarkType::NoAny);
    Wait(3);
    ExpectChannelling(false);
    // By 0.7 s the channel has pulsed once and its force field twice. The stun stops both, and a
    // channel that was cut off does not count as released.
    EXPECT_EQ(Lost(Foe), 30);
    EXPECT_EQ(skill->ReleaseCount(), 0);
    EXPECT_FALSE(Find("TestCarrier21"));
}

TEST_F(Channel, LeavesNothingBehindWhenItsFirstPulseKillsTheCaster) {
    Effect(TEN_DAMAGE, SkillEffectType::RealDamage, "EffectParams=1000 TargetPicker=3");
    Learn();
    Start();
    // Waits for the death rather than for the channel, which is over in the very pulse that starts
    // it.
    ASSERT_TRUE(WaitUntil([this] { return !Caster->IsAlive; }));
    ExpectChannelling(false);
    Wait(2.5f);
    EXPECT_EQ(Caster->UnitRecordMgr().GetRecord(RecordType::Damage), 1000);
}

TEST_F(Channel, WalksUpToTheEnemyWhenItMay) {
    // The old cell is emptied first, or the caster would stand in two cells.
    Map().GetCell(Caster->Coord)->ClearUnit();
    Map().FillCell({2, 0}, Caster);
    Learn("IsMovable=true");
    Start();
    WaitForChannel();
    // Raised once the channel runs, so that the walk to the cell beside the foe is made while
    // channelling.
    Add(Caster, AttrName::MoveSpeed, 11);
    Wait(2);
    ExpectChannelling(true);
    EXPECT_EQ(UnitAt({2, 2}), Caster.Get());
    EXPECT_EQ(UnitAt({2, 0}), nullptr);
    EXPECT_LT(glm::distance(Caster->Pos(), Map().GetCell({2, 2})->Pos()), 0.4f);
}

class Aura : public SkillArena {
public:
    void SetUp() override {
        Effect(20, SkillEffectType::ChangeAttr, "RelativeAttrIDs=102 EffectParams=-30");
        Skill(5, Trigger::UnitActive, Kind::Aura);
        Row<TableSkillReleaserAura>("SkillID=5 PickCamp=2 EffectIDs=20 ActiveTimeSpan=1000 PersistentEffectIDs=10");
    }
};

TEST_F(Aura, EndsWithItsMasterOnJustTheUnitsItReached) {
    Effect(21, SkillEffectType::Summon, "EffectParams=2,100,0 RelativeAttrIDs=102 RelativeRatios=0");
    Give(Caster, 5);
    // A second player unit lets the battle go on after the caster's death.
    Player(DUMMY, {0, 0});
    Start();
    EXPECT_EQ(Attr(Foe, AttrName::PhysicalDefense), -30);
    EXPECT_EQ(Attr(Caster, AttrName::PhysicalDefense), 0);
    Wait(2.2f);
    EXPECT_EQ(Lost(Foe), 20);

    // Summoned after the aura went up. If the end of the aura gave armour back to every opponent,
    // this unit would stand at 30.
    Send(Foe, {21}, Foe);
    const BattleUnit* latecomer = BattleField::Instance().OpponentUnits().back();
    Kill(*Caster);
    // Kill has already raised this event. A repeat must not return the foe's armour twice.
    Raise(Caster, Trigger::UnitDie);
    Wait(2);
    EXPECT_EQ(Attr(Foe, AttrName::PhysicalDefense), 0);
    EXPECT_EQ(Attr(latecomer, AttrName::PhysicalDefense), 0);
    EXPECT_EQ(Lost(Foe), 20);
}

TEST_F(Aura, IsInForceOnceAfterAnInstantRebirth) {
    Effect(21, SkillEffectType::Reborn, "EffectParams=0");
    Reflex(6, Trigger::UnitDie, PICK_SENDER, "21", "ReleaseLimit=1");
    Caster->UnitSkillMgr().AddSkills({5, 6});
    Start();
    Kill(*Caster);
    EXPECT_TRUE(Caster->IsAlive);
    // The death takes the aura off and the rebirth within the same call puts it on again: 0 would
    // mean it was lost, -60 that it was doubled. The second death is final, because the rebirth is
    // limited to one.
    EXPECT_EQ(Attr(Foe, AttrName::PhysicalDefense), -30);
    Kill(*Caster);
    EXPECT_EQ(Attr(Foe, AttrName::PhysicalDefense), 0);
}

}  // namespace
}  // namespace threefold
