/*
 * Checks how a level is put together, from table rows or the random generator, to the opponents
 * that stand in the arena. The fixture defines units and equipment whose numbers encode their
 * properties, so that results can be read back from the numbers alone. Tests add the rows they
 * need, choose a chapter or endless run and a level index, and then let LevelManager load the
 * configuration. The managers are shared instances, so rows and the level index must be set before
 * the load that uses them.
 */
#include <gmock/gmock.h>

#include <set>

#include "battle/run/BattleChapter.h"
#include "battle/run/BattleEndless.h"
#include "battle/run/LevelDisplay.h"
#include "battle/run/LevelGenerator.h"
#include "battle/run/LevelManager.h"
#include "engine/canvas/Text.h"
#include "engine/render/Canvas.h"
#include "support/Arena.h"

namespace threefold {
namespace {

using testing::ElementsAre;

// Units are numbered level x 10, plus 1 for the ranged and magical one; equipment is quality x 100 plus its kind.
class Levels : public testing::Test {
protected:
    Levels() {
        for (int level = 2; level <= 4; ++level) {
            mArena.DefineUnit(level * 10, "", Format("Level={0}", level));
            mArena.DefineUnit(level * 10 + 1, "AtkRange=3 MagicalAttack=200", Format("Level={0}", level));
        }
        for (const int id : {201, 202, 203, 301, 302, 303}) {
            Row<TableEquipment>(
                Format("EquipmentID={0} EquipmentQuality={1} EquipmentType={2}", id, id / 100, id % 10));
        }
        mRun.SaveCards({{true, {0, 2}, Arena::FIGHTER}});
    }

    // Loads one level of a chapter by its zero-based index. The result refers to the manager's
    // current configuration, so read it before loading another level.
    const LevelConfig& Load(int chapterID, int levelIndex) {
        BattleChapter::Instance().StartChapter(chapterID);
        mRun.SetCurLevelIndex(levelIndex);
        LevelManager::Instance().LoadData(false);
        return LevelManager::Instance().CurConfig();
    }
    // Each opponent as its level and the qualities of its equipment.
    static std::vector<std::string> Generate(int budget, Vec2i unitLevels, Vec2i equipmentLevels) {
        std::vector<std::string> bought;
        for (const LevelMonster& monster : LevelGenerator::Instance().GenerateLevel(
                 budget, unitLevels.x, unitLevels.y, equipmentLevels.x, equipmentLevels.y)) {
            bought.push_back(Format("{0}:", TableUnitCard::Instance().GetData(monster.MonsterID)->Level));
            for (const int id : monster.EquipmentIDs) bought.back() += std::to_string(id / 100);
        }
        return bought;
    }

    Arena mArena;
    BattleData& mRun = BattleData::Instance();
};

TEST_F(Levels, ChaptersShareTwentyLevelSets) {
    // Each chapter's attribute value is its own number, which shows whose bonus was loaded even
    // where the levels are shared.
    for (const int chapterID : {9000, 9003, 9023}) Row<TableChapter>(Format("ChapterID={0} AttrVals={0}", chapterID));
    Row<TableLevel>("LevelID=9000001 LevelMonsters=1&1");
    for (int n = 1; n <= 15; ++n)
        Row<TableLevel>(Format("LevelID={0} LevelMonsters=1&1 HasBless={1}", 3000 + n, n == 12));

    EXPECT_EQ(Load(9000, 0).LevelID, 9000001);
    EXPECT_EQ(Load(9003, 5).CurSpots.size(), 10u);
    // Chapter 9023 uses the levels of set 3, as 9003 does, because 23 - 20 = 3. Index 12 is
    // therefore level 3013, while the bonus remains that of 9023.
    const LevelConfig& config = Load(9023, 12);
    EXPECT_EQ(std::pair(config.LevelID, config.TotalLevelCount), std::pair(3013, 15));
    EXPECT_THAT(config.AttrVals, ElementsAre(9023));
    ASSERT_EQ(config.CurSpots.size(), 5u);
    // The spots cover levels 3011 to 3015, so element 1 is 3012, the blessed one.
    EXPECT_TRUE(config.CurSpots[1].HasBless);

    // An index outside the chapter is clamped to its first or last level, and the stored index is
    // corrected as well.
    EXPECT_EQ(Load(9003, 99).LevelID, 3015);
    EXPECT_EQ(mRun.CurLevelIndex(), 14);
    EXPECT_EQ(Load(9003, -5).LevelID, 3001);
}

TEST_F(Levels, TheStripShowsTheCurrentGroupOfTen) {
    for (int n = 1; n <= 15; ++n) {
        // The type follows from n % 4 + 1: level 11 gets 4, a shop, and levels 12 to 15 get 1, 2,
        // 3 and 4.
        Row<TableLevel>(
            Format("LevelID={0} LevelMonsters=1&1 LevelType={1} HasBless={2}", 1000 + n, n % 4 + 1, n == 15));
    }
    Load(9001, 13);
    const Ref<Node> strip = Templates::Instantiate("LevelStrip", UIManager::Instance().UIRoot()->GetNode());
    strip->GetComponent<LevelDisplay>()->SetLevel(13);
    mArena.Screenshot("LevelStrip");

    std::vector<std::string> shown;
    for (const LevelSpot* spot : strip->GetComponentsInChildren<LevelSpot>()) {
        shown.emplace_back();
        // The marks are tried in this order, so a spot's text is its type, then its progress, then
        // the blessing.
        for (const char* mark : {"Normal", "Elite", "Boss", "Shop", "Passed", "Current", "Bless"}) {
            if (spot->GetNode()->FindBelow(mark)->ActiveSelf()) shown.back() += mark;
        }
    }
    EXPECT_THAT(shown, ElementsAre("ShopPassed", "NormalPassed", "ElitePassed", "BossCurrent", "ShopBless"));
    EXPECT_EQ(mArena.Get<Text>("Txt@Count")->GetText(), "14/15");
}

TEST_F(Levels, OpponentsGetEquipmentThenTheChaptersBonusAndBadEntriesAreSkipped) {
    Row<TableEquipment>("EquipmentID=5 AttrIDs=4 AttrVals=100");
    Row<TableTreasure>("TreasureID=300001 SkillIDs=9,1");
    Row<TableChapter>("ChapterID=9001 AttrIDs=4 AttrVals=400 AttrRatios=50 TreasureIDs=0,300001 TreasureStars=0,1");
    // An entry is position, unit and optional equipment. Position 19 lies beyond the 18 places, 0
    // is neither a position nor a unit, and the last entry wants place 1 again, so just 1&2&5
    // yields an opponent.
    Row<TableLevel>("LevelID=1001 LevelMonsters=19&1;0&1;2&0;1&2&5;1&1");
    mArena.LoadLevel();
    ASSERT_EQ(mArena.Map().GetAllUnits().size(), 2u);
    // The equipment's 100 and the chapter's 400 are added before the ratio applies: (1000 + 100 +
    // 400) * 1.5 = 2250.
    EXPECT_EQ(mArena.UnitAt({0, 3})->UnitAttr().CurHP(), 2250);
    EXPECT_FALSE(mArena.Fight()) << "The treasure has taught the dummy to hit back.";
}

TEST_F(Levels, GeneratedChapterOpponentsAreKeptForGood) {
    // Without LevelMonsters the opponents are generated from the formation row.
    Row<TableLevel>("LevelID=1001");
    Row<TableFormation>("FormationID=1 BPTotal=50000 MinUnitLv=1 MaxUnitLv=4 MinEquipmentLv=1 MaxEquipmentLv=3");
    // Held as a copy, so that later loads cannot change what they are compared with.
    const std::vector<LevelMonster> first = Load(9001, 0).Monsters;
    ASSERT_FALSE(first.empty());
    BattleChapter::Instance().ClearData();
    EXPECT_EQ(Load(9001, 0).Monsters, first);
    mArena.Restart();
    EXPECT_EQ(*BattleChapter::Instance().GetMonsters(1001), first);
}

TEST_F(Levels, EndlessRowsRepeatWhileTheBonusGrows) {
    for (int row = 0; row < 200; ++row) Row<TableEndless>(Format("LevelID={0} MinUnitLv=1 MaxUnitLv=1", row));
    BattleEndless::Instance().StartEndless(true);
    struct Case {
        int Index, Row, Ratio;
    };
    // The bonus grows by 10 per level in the first ten levels, by 20 in the next ten, and so on:
    // index 10 gives 10 * 10 + 20 = 120. Past the last row the final hundred repeat, so index 250
    // uses row 150. Index 10 comes last because the rest of the test continues from it.
    for (const Case& c :
         {Case{0, 0, 10}, Case{19, 19, 300}, Case{99, 99, 5500}, Case{250, 150, 32760}, Case{10, 10, 120}}) {
        mRun.SetCurLevelIndex(c.Index);
        LevelManager::Instance().LoadData(true);
        EXPECT_EQ(LevelManager::Instance().CurConfig().LevelID, c.Row);
        EXPECT_EQ(LevelManager::Instance().CurConfig().AttrRatios, std::vector(5, c.Ratio));
    }

    BattleEndless::Instance().StartEndless(false);
    EXPECT_TRUE(BattleEndless::Instance().Monsters().empty()) << "They were made for the first level.";
    mRun.SaveCards({{true, {0, 2}, 40}});
    mArena.LoadLevel();
    // The ratio of 120 at index 10 turns 1000 into 2200.
    EXPECT_EQ(mArena.Map().GetTakenCells(BattleCamp::Opponent).at(0)->MyUnit()->UnitAttr().CurHP(), 2200);
    // Continuing at the same level keeps the opponents that were generated for it.
    BattleEndless::Instance().StartEndless(false);
    EXPECT_EQ(BattleEndless::Instance().Monsters().size(), 1u);
    mArena.Fight();
    EXPECT_EQ(mArena.Results.size(), 1u);
}

TEST_F(Levels, TheGeneratorSpendsAtRandomWithinTheBoundsAndThenGreedily) {
    EXPECT_THAT(Generate(500, {1, 4}, {1, 3}), ElementsAre("1:"));
    EXPECT_TRUE(WasLogged("Near Left BP :0"));
    // This has to come before the budget of 40000, which does log a "Far" line.
    EXPECT_FALSE(WasLogged("Far"));
    EXPECT_THAT(Generate(2001, {1, 4}, {1, 3}), ElementsAre("1:", "1:"));
    // Level 1 units turn up although the bounds ask for level 4, so the lower bound does not hold
    // for everything that is bought.
    EXPECT_THAT(Generate(40000, {4, 4}, {3, 3}), ElementsAre("4:", "1:", "4:", "1:"));
    EXPECT_TRUE(WasLogged("Far Left BP :250"));
    EXPECT_THAT(Generate(4000, {2, 2}, {1, 3}), ElementsAre("1:32", "1:32"));
}

TEST_F(Levels, TheGeneratorPutsMeleeInFrontAndEquipsEachUnitToSuitIt) {
    std::set<int> positions, meleePieces, rangedPieces;
    // The budget is large enough to fill all 18 places. Levels start at 2 because the last digit
    // tells melee from ranged just for the units the fixture numbers.
    for (const LevelMonster& monster : LevelGenerator::Instance().GenerateLevel(2000000, 2, 4, 2, 3)) {
        const bool isMelee = monster.MonsterID % 10 == 0;
        // Melee units may stand in places 1 to 12 and ranged ones in 7 to 18, so the middle six
        // are open to both.
        EXPECT_TRUE(isMelee ? monster.MonsterPos <= 12 : monster.MonsterPos >= 7);
        positions.insert(monster.MonsterPos);
        for (const int id : monster.EquipmentIDs) (isMelee ? meleePieces : rangedPieces).insert(id % 10);
    }
    EXPECT_EQ(positions.size(), 18u);
    EXPECT_THAT(meleePieces, ElementsAre(1, 3));
    EXPECT_THAT(rangedPieces, ElementsAre(2));
}

}  // namespace
}  // namespace threefold
