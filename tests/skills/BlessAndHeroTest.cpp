/*
 * Applies blessings and hero skills in a small arena and checks which units they reach and by how
 * much. The fixtures write the table rows that the logic reads, create it by type or hero id and
 * run it at once, so a test is mainly its rows and the expected numbers.
 */
#include "battle/bonus/BlessManager.h"
#include "skills/SkillArena.h"
#include "skills/blessings/BlessLogicBase.h"
#include "skills/heroes/HeroSkillBase.h"

namespace threefold {
namespace {

class BlessLogics : public SkillArena {
public:
    // The row refers to target picker 9, so a test whose blessing picks units defines that picker
    // first.
    static void Apply(BlessType type, std::string_view cells, int count = 1) {
        Row<TableBless>(Format("BlessID=1 TargetPicker=9 {0}", cells));
        BlessLogicBase::Create(type)->ApplyBless(*TableBless::Instance().GetData(1), count);
    }
};

TEST_F(BlessLogics, ReachTheFilteredUnitsOfTheNamedCamp) {
    DefineUnit(7, "AtkRange=3");
    const BattleUnit* archer = &Player(7, {0, 0});
    Row<TableSkillTargetFilter>("FilterID=1 FilterType=1000 FilterVal=1 CompareType=3 ReferenceVal=1");
    Row<TableSkillTargetPicker>("TargetPickerID=9 PickCamp=1 FilterList=1");
    // Applied twice: the attack of 100 gains 50 each time and ends at 200, and MaxHP gains 25
    // percent of its base of 1000 each time and ends at 1500, without compounding.
    Apply(BlessType::ChangeAttr, "AttrIDs=100,4 AttrVals=50 AttrRatios=0,25", 2);
    EXPECT_EQ(std::pair(Attr(archer, AttrName::PhysicalAttack), Attr(archer, AttrName::MaxHP)), std::pair(200, 1500));
    EXPECT_EQ(Attr(Caster, AttrName::PhysicalAttack), 100);

    Row<TableSkillTargetPicker>("TargetPickerID=9 PickCamp=2");
    Apply(BlessType::AddSkill, "AttrVals=1");
    EXPECT_TRUE(Foe->UnitSkillMgr().FindSkill(PLAIN_ATTACK));
    EXPECT_FALSE(Caster->UnitSkillMgr().FindSkill(PLAIN_ATTACK));
}

TEST_F(BlessLogics, APromotedUnitIsBlessedOnceAndTheTopLevelIsLeftAlone) {
    DefineUnit(7, "", "Level=2");
    DefineUnit(8, "", "Level=4");
    Row<TableSkillTargetPicker>("TargetPickerID=9 PickCamp=1");
    Row<TableBless>("BlessID=1 BlessType=1 EffectType=2 TargetPicker=9 AttrIDs=100 AttrVals=5");
    Row<TableBless>("BlessID=2 BlessType=2 EffectType=1");
    LoadArmy({{true, {0, 0}, 8, {}}, {true, {1, 0}, FIGHTER, {}}});
    for (int hint = 0; hint <= 6; ++hint) BattleData::Instance().FinishHint(hint);
    BattleData::Instance().AddBless(1);
    BlessManager::Instance().ApplyBlessAtOnce(2);
    BlessManager::Instance().ApplyBless(BlessEffectType::BeforeBattle);
    EXPECT_EQ(std::pair(UnitAt({0, 0})->UnitID, UnitAt({1, 0})->UnitID), std::pair(8, 7));
    // One blessing of 5 on an attack of 100. If the promoted unit were blessed a second time, it
    // would have 110.
    EXPECT_EQ(Attr(UnitAt({1, 0}), AttrName::PhysicalAttack), 105);
}

TEST_F(BlessLogics, AGradeRaisesTheGridsLimit) {
    Row<TableGrade>("GradeID=2 ExpRequired=10 Population=5");
    Apply(BlessType::AddGrade, "");
    EXPECT_EQ(Map().PlayerLimit(), 5);
}

class Heroes : public SkillArena {
public:
    // Effect 20 adds 10 to the shield, so a unit's shield tells how many times it was reached.
    static void Release(int heroID, std::string_view values, int level, Object* extra = nullptr) {
        Effect(20, SkillEffectType::ChangeDmgShield, "EffectParams=10");
        Row<TableHero>(Format("HeroID={0} SkillVal={1} EffectIDs=20", heroID, values));
        HeroSkillBase::Create(heroID)->ReleaseHeroSkill(*TableHero::Instance().GetData(heroID), level, extra);
    }
    static int Shield(const BattleUnit* unit) { return Attr(unit, AttrName::DamageShield); }
};

TEST_F(Heroes, EffectsGrowByWholeMultiplesOfTheFirstValue) {
    Release(400001, "100,150", 2, Caster);
    // At level 2 the value is 150, which holds the first value of 100 once: 10. The next release
    // has 120 over 50, two whole times, and adds 20.
    EXPECT_EQ(Shield(Caster), 10);
    Release(400001, "50,120", 2, Caster);
    EXPECT_EQ(Shield(Caster), 30);
}

TEST_F(Heroes, GoByCampWhereverTheUnitsStand) {
    const BattleUnit *raider = &Player(DUMMY, {0, 5}), *intruder = &Opponent(DUMMY, {0, 0});
    Release(400002, "1", 1);
    EXPECT_EQ(std::pair(Shield(raider), Shield(intruder)), std::pair(10, 0));
    Release(400006, "1,3", 1);
    EXPECT_EQ(Shield(Foe) + Shield(intruder), 10);
    Release(400006, "1,3", 2);
    // The value of 3 exceeds the two foes present, so each gets 10 once more and the sum grows
    // from 10 to 30. The sum is compared because either foe may have been the one picked at level
    // 1.
    EXPECT_EQ(Shield(Foe) + Shield(intruder), 30);
    EXPECT_EQ(Shield(raider), 10);
}

}  // namespace
}  // namespace threefold
