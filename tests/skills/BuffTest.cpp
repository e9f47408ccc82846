/*
 * Puts buffs on the foe of a small battle and reads their work back from its armour, marks, look
 * and lost health. The fixture's effect 20 adds 1 to the attribute that Armour() reads, so the
 * armour counts the applications now in force. Tests define their rows first, send them from the
 * caster, then move time on with Wait, because checks made straight after a send see just what the
 * start of the buff did.
 */
#include "battle/unit/Avatar.h"
#include "skills/SkillArena.h"

namespace threefold {
namespace {

class Buffs : public SkillArena {
public:
    static constexpr int ARMOUR = 20;
    static constexpr int BUFF = 21;

    void SetUp() override {
        Effect(ARMOUR, SkillEffectType::ChangeAttr, "RelativeAttrIDs=102 EffectParams=1");
        // A second opponent is still standing when a test kills Foe, and it has to be placed
        // before Start.
        Opponent(DUMMY, {5, 5});
        Start();
    }

    int Armour() const { return Attr(Foe, AttrName::PhysicalDefense); }
};

// Ticks fall at 0, 1 and 2 s for 10 each, hence 30; one more at the 3 s end would give 40. The
// armour and the mark are checked at 2.9 s and again at 2.98 s, so they go slightly before the
// nominal time.
TEST_F(Buffs, TickFromTheStartAndEndJustBeforeTheirTime) {
    Buff(BUFF, 3000, "OnOffEffectIDs=20 MarkList=3 ActiveTimeSpan=1000 ProgressEffectIDs=10");
    Send(Caster, {BUFF}, Foe);
    Wait(2.9f);
    EXPECT_EQ(Armour(), 1);
    EXPECT_TRUE(Has(Foe, MarkType::NoMove));
    Wait(0.08f);
    EXPECT_EQ(Armour(), 0);
    EXPECT_FALSE(Has(Foe, MarkType::NoMove));
    Wait(2);
    EXPECT_EQ(Lost(Foe), 30);
}

TEST_F(Buffs, OverlapByTheirRule) {
    // Applied at 0, 0.5 and 1 s, for 2 s each.
    const struct {
        BuffOverlapType Type;
        int Stacks;
        // Seconds from the first send to the end of the last application. AddTime, for example,
        // joins three spans of 2 s into 6 s, while AddValue keeps the first span of 2 s.
        float End;
    } cases[] = {{BuffOverlapType::None, 3, 2.95f},     {BuffOverlapType::AddTime, 1, 5.95f},
                 {BuffOverlapType::AddValue, 1, 1.95f}, {BuffOverlapType::AddBoth, 1, 5.95f},
                 {BuffOverlapType::NumLimit, 2, 3},     {BuffOverlapType::Replace, 1, 2.95f}};
    for (const auto& [type, stacks, end] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        Buff(BUFF, 2000, Format("OnOffEffectIDs=20 BuffOverlapType={0} BuffOverlapLimit=2", static_cast<int>(type)));
        for (int i = 0; i < 3; ++i) {
            Send(Caster, {BUFF}, Foe);
            Wait(0.5f);
        }
        EXPECT_EQ(Armour(), stacks);
        // The loop has used 1.5 s, so this stops 0.03 s before End and the next wait goes 0.04 s
        // past it: for 5.95 the checks fall at about 5.92 and 5.99 s. The closing zero also means
        // that the next case starts with no armour left over.
        Wait(end - 1.53f);
        EXPECT_EQ(Armour(), 1);
        Wait(0.07f);
        EXPECT_EQ(Armour(), 0);
    }
}

TEST_F(Buffs, TakeBackExactlyWhatTheyApplied) {
    Effect(ARMOUR, SkillEffectType::ChangeAttr,
           "RelativeAttrIDs=102 EffectParams=1 EffectChance=50 TargetPicker=1 EffectArea=1");
    Row<TableSkillAttr>("SkillID=5 IsUnique=true");
    Effect(22, SkillEffectType::AddSkill, "EffectParams=5");
    Buff(BUFF, 0, "OnOffEffectIDs=20,22");
    Give(Foe, 5);
    Send(Caster, std::vector(40, BUFF), Foe);
    // With a chance of 50 percent, some of the 40 applications miss. Ending the buffs must
    // therefore undo just those that landed, or the armour would not return to 0.
    EXPECT_THAT(Armour(), testing::AllOf(testing::Gt(0), testing::Lt(40)));

    // The marks arrive after the buffs, and taking an effect back must still get through them.
    Foe->UnitMarkMgr().AddMark(MarkType::MagicalImmune);
    Foe->UnitMarkMgr().AddMark(MarkType::Unselectable);
    Foe->UnitBuffMgr().EndAllBuff();
    EXPECT_EQ(Armour(), 0);
    // The foe was given skill 5 on its own as well as by the buffs, so its own copy has to outlast
    // theirs.
    EXPECT_TRUE(Foe->UnitSkillMgr().FindSkill(5));
}

// Buff 21 is so short that it is over within its start, and buff 23 kills its bearer with its
// first tick. In both cases the marks and effects of the start must not be left behind.
TEST_F(Buffs, OneThatEndsInItsOwnStartLeavesNothing) {
    Buff(BUFF, 30, "OnOffEffectIDs=20 MarkList=3 ActiveTimeSpan=100 ProgressEffectIDs=10");
    Effect(22, SkillEffectType::RealDamage, "EffectParams=1000");
    Buff(23, 5000, "OnOffEffectIDs=20 MarkList=3 ActiveTimeSpan=100 ProgressEffectIDs=22");
    Send(Caster, {BUFF, 23}, Foe);
    Wait(1);
    EXPECT_FALSE(Foe->UnitBuffMgr().HasBuffID(BUFF) || Foe->UnitBuffMgr().HasBuffID(23));
    EXPECT_FALSE(Has(Foe, MarkType::NoMove));
    EXPECT_EQ(Armour(), 0);
    EXPECT_EQ(Caster->UnitRecordMgr().GetRecord(RecordType::Damage), 1000);
}

TEST_F(Buffs, AreDispelledByType) {
    for (const int type : {0, 1, 2}) Buff(30 + type, 0, Format("BuffFirstType={0} OnOffEffectIDs=20", type));
    Send(Caster, {30, 31, 32, 32}, Foe);
    // The counts build on each other: four applications, none matched by -1, then both of buff 32
    // go, then buff 30, which leaves buff 31.
    for (const auto& [type, left] : {std::pair{-1, 4}, {2, 2}, {0, 1}}) {
        Effect(22, SkillEffectType::DispelBuff, Format("EffectParams={0}", type));
        Send(Caster, {22}, Foe);
        EXPECT_EQ(Armour(), left);
    }
}

TEST_F(Buffs, AStunLastsUntilItsLastHolderEndsAndSparesTheImmune) {
    Buff(BUFF, 1000, "MarkList=2,4");
    Buff(22, 2000, "MarkList=2,4");
    Give(Foe, PLAIN_ATTACK);
    Send(Caster, {BUFF, 22}, Foe);
    // The 1 s buff has ended by now but the 2 s one still holds the same marks, so the foe must
    // not have attacked yet.
    Wait(1.9f);
    EXPECT_EQ(Lost(Caster), 0);
    EXPECT_EQ(Foe->CurAvatar()->CurMatName(), "Mat_UnitFrozen");
    Wait(0.5f);
    EXPECT_EQ(Lost(Caster), 100);
    EXPECT_EQ(Foe->CurAvatar()->CurMatName(), "");

    Foe->UnitMarkMgr().AddMark(MarkType::ControlImmune);
    Send(Caster, {BUFF}, Foe);
    EXPECT_FALSE(Has(Foe, MarkType::NoAny));
}

}  // namespace
}  // namespace threefold
