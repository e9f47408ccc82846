/*
 * Checks what equipment, treasures, the hero and blessings add to units or to the run. Each test
 * writes the few table rows it needs, sets up the equipment, the player's data or the run, and
 * then compares attributes, skills or records with values worked out by hand. Units of the
 * opponent serve as the contrast where a bonus is meant for the player alone.
 */
#include <gmock/gmock.h>

#include "battle/bonus/BlessManager.h"
#include "battle/bonus/HeroManager.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "net/features/EquipmentAwakeManager.h"
#include "skills/core/SkillManager.h"
#include "support/Arena.h"

namespace threefold {
namespace {

using enum AttrName;
using testing::ElementsAre;

// A dummy has no plain attack of its own, so finding one shows that a bonus gave it.
bool CanAttack(const BattleUnit& unit) {
    return unit.UnitSkillMgr().FindSkill(Arena::PLAIN_ATTACK);
}

TEST(Equipment, GivesAttributesSkillsAndThePlayersAffixesAndTakesThemBack) {
    Arena arena;
    Row<TableEquipment>("EquipmentID=12 AttrIDs=100,4 AttrVals=50 AttrRatios=0,10 SkillIDs=1");
    Row<TableAffix>("AffixID=1 AffixType=1 AttrID=100 AttrType=1");
    Row<TableAffix>("AffixID=2 AffixType=1 AttrID=4 AttrType=2");
    EquipmentAwakeManager::Instance().UpDateEquipmentAwakeData({12, {{1201, 1, 7}, {1202, 2, 40}}});
    const auto describe = [](const BattleUnit& unit) {
        return std::tuple(unit.UnitAttr()[PhysicalAttack], unit.UnitAttr()[MaxHP], CanAttack(unit));
    };

    BattleUnit& opponent = arena.Opponent(Arena::DUMMY, {0, 5});
    opponent.UnitEquipmentMgr().AppendEquipment(12);
    // A dummy starts with 100 attack and 1000 health. The equipment adds 50 and 10 percent, and
    // the affixes do not count for an opponent.
    EXPECT_EQ(describe(opponent), std::tuple(150, 1100, true));
    BattleUnit& player = arena.Player(Arena::DUMMY, {0, 0});
    player.UnitEquipmentMgr().InitEquipments({0, 12});
    // The affixes add 7 attack and 40 percent health. Percentages are summed before they are
    // applied: 1000 * (1 + 0.1 + 0.4) is 1500, where compounding would give 1540. The 0 in the
    // list is an empty slot and adds nothing.
    EXPECT_EQ(describe(player), std::tuple(157, 1500, true));
    player.UnitEquipmentMgr().UnloadAllEquipment();
    EXPECT_EQ(describe(player), std::tuple(100, 1000, false));
}

TEST(Equipment, FillsTheFirstEmptySlotAndNoFourth) {
    Arena arena;
    for (const char* row : {"EquipmentID=12", "EquipmentID=13", "EquipmentID=15"}) Row<TableEquipment>(row);
    EquipmentManager& slots = arena.Player(Arena::DUMMY, {0, 0}).UnitEquipmentMgr();
    // The -1 leaves the second slot empty and the fourth entry is dropped. So 13 goes into the
    // second slot, and the 12 after it finds no room and changes nothing.
    slots.InitEquipments({12, -1, 15, 15});
    slots.AppendEquipment(13);
    slots.AppendEquipment(12);
    EXPECT_THAT(slots.Equipments(), ElementsAre(12, 13, 15));
}

TEST(Treasures, ScaleByStarAndCountAndSumTheirPercentages) {
    Arena arena;
    arena.DefineUnit(3, "PhysicalAttack=200", "SkillIDs=");
    BQGame::GetSettings<GameSettings>().TreasureStarAddition = 0.5f;
    Row<TableTreasure>("TreasureID=300001 AttrIDs=100 AttrRatios=10");
    Row<TableTreasure>("TreasureID=300002 AttrIDs=100 AttrRatios=10");
    Row<TableTreasure>("TreasureID=300003 AttrIDs=102 AttrVals=7 SkillIDs=91,92,1");
    PlayerData& player = PlayerData::Instance();
    player.TreasureInfoDic() = {{300001, {300001, 1}}, {300002, {300002, 1}}, {300003, {300003, 3, 2}}};
    player.SetTreasureSlot(0, 300003);
    player.SetTreasureSlot(1, 399999);
    ExpectError("表[TableTreasure]找不到ID为[399999]的数据！");

    const BattleUnit& unit = arena.Player(3, {0, 0});
    // Two treasures of 10 percent each make 200 into 240; compounded it would be 242. Neither of
    // them is in a slot, so owning them is enough for the attributes.
    EXPECT_EQ(unit.UnitAttr()[PhysicalAttack], 240);
    // Three copies at star 2 give 7 * 3 * (1 + 2 * 0.5) = 42. Star 2 also picks the third skill of
    // the row, which is the plain attack checked next.
    EXPECT_EQ(unit.UnitAttr()[PhysicalDefense], 42);
    EXPECT_TRUE(CanAttack(unit));
    EXPECT_FALSE(player.TreasureInfoDic().contains(399999)) << "A slot's unknown treasure must not become owned.";
}

TEST(Hero, StrengthensOnlyThePlayersOwnUnitsOfItsRace) {
    Arena arena;
    arena.DefineUnit(3, "", "Race=2");
    Row<TableHero>("HeroID=400004 Race=2 AttrIDs=100,4 AttrVals=100 AttrRatios=0,50 AttrGrowth=20 SkillVal=5,10,15");
    PlayerData::Instance().HeroDic()[400004] = 3;
    PlayerData::Instance().SetHeroInBattle(400004);
    const auto describe = [](int unitID, BattleCamp camp, bool isSummoned = false) {
        const BattleUnitAttr& attr = BattleField::Instance().CreateBattleUnit(unitID, camp, isSummoned)->UnitAttr();
        return std::pair(attr[PhysicalAttack], attr[MaxHP]);
    };
    const std::pair plain(100, 1000);
    // At level 3 the hero's 100 attack has grown twice by 20, so the unit has 100 + 140. Its
    // health rises by 50 percent. The skill value below is the third of the row for the same
    // reason.
    EXPECT_EQ(describe(3, BattleCamp::Player), std::pair(240, 1500));
    EXPECT_EQ(describe(Arena::FIGHTER, BattleCamp::Player), plain);
    EXPECT_EQ(describe(3, BattleCamp::Player, true), plain);
    EXPECT_EQ(describe(3, BattleCamp::Opponent), plain);
    EXPECT_EQ(HeroManager::Instance().GetHeroSkillVal(HeroType::Hero400004), 15);
    EXPECT_EQ(HeroManager::Instance().GetHeroSkillVal(HeroType::Hero400001), 0);

    // The switch turns off both the attributes of units created from now on and the hero's skill
    // value.
    BattleData::Instance().PlayerAdditionOn = false;
    EXPECT_EQ(describe(3, BattleCamp::Player), plain);
    EXPECT_EQ(HeroManager::Instance().GetHeroSkillVal(HeroType::Hero400004), 0);
}

TEST(Blessings, AreValuedByTheirCountsAndReplacedWithinAFamily) {
    Arena arena;
    Row<TableBless>("BlessID=1 FamilyID=5 BlessType=7 EffectType=3 AttrVals=4 IsStackable=true");
    Row<TableBless>("BlessID=2 FamilyID=5 BlessType=7 EffectType=3 AttrVals=10 IsStackable=true");
    Row<TableBless>("BlessID=3 BlessType=7 EffectType=3 AttrVals=30");
    // The families are read from the rows, so this has to follow them. Blessing 3 has no family
    // and is left out.
    BlessManager::Instance().ReadBlessFamily();
    EXPECT_THAT(BlessManager::Instance().BlessFamilyDic(), ElementsAre(testing::Pair(5, ElementsAre(1, 2))));

    BattleData& run = BattleData::Instance();
    for (const int blessID : {1, 3}) run.AddBless(blessID);
    run.StackBless();
    for (const int blessID : {2, 3}) run.AddBless(blessID);
    // A record holds the blessing, its family and its count. Stacking raised blessing 1 to a count
    // of 2, and blessing 2 of the same family took over its place and its count. Blessing 3 is not
    // stackable and has no family, so it stayed at 1 and was added a second time.
    EXPECT_THAT(run.BlessList(), ElementsAre(BlessRecord{2, 5, 2}, BlessRecord{3, 0, 1}, BlessRecord{3, 0, 1}));
    // The value is the sum over the records: 10 * 2 + 30 + 30.
    EXPECT_EQ(BlessManager::Instance().GetBlessVal(BlessType::GetCoin), 80);
    EXPECT_EQ(BlessManager::Instance().GetBlessVal(BlessType::GetExp), 0);

    TableBless::Instance().Clear();
    Row<TableBless>("BlessID=2");
    ExpectError("表[TableBless]找不到ID为[3]的数据！");
    run.VerifyBless();
    // Both records of the blessing that is gone from the table are dropped. The other keeps its
    // family 5 and its count, although its new row names neither.
    EXPECT_THAT(run.BlessList(), ElementsAre(BlessRecord{2, 5, 2}));
}

}  // namespace
}  // namespace threefold
