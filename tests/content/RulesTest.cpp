// The rules that the game takes for granted. Content that breaks one of them would fail without a word.

#include <gtest/gtest.h>

#include <set>

#include "content/Sheet.h"
#include "data/GameSettings.h"
#include "data/GuideSettings.h"
#include "data/tables/ChapterLevels.h"
#include "data/tables/SkillEnums.h"
#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

using Row = Sheet::Row;

const std::vector<Row>& RowsOf(const std::string& table) {
    return Sheet::Table(table).Rows;
}

void RequireSameLength(const Row& row, std::string_view columns) {
    std::set<std::size_t> lengths;
    for (const auto column : Words(columns)) lengths.insert(row.Numbers(std::string(column)).size());
    row.Require(lengths.size() == 1, Format("{0} are equally long", columns));
}

class ContentRules : public testing::Test {
    Driver mApp;
};

TEST_F(ContentRules, KeysAreUniqueAndFlagsAreWords) {
    for (const auto& file : Resources::List("tables", ".csv")) {
        std::set<std::string> keys;
        for (const Row& row : Sheet(file, 1).Rows) {
            row.Require(keys.insert(row.Key).second, "a key is used once");
            for (const auto& [column, cell] : row.Cells)
                if (column.starts_with("Is") || column.starts_with("Has") || column.starts_with("Ignore"))
                    row.Require(cell.empty() || cell == "true" || cell == "false", column + " is true or false");
        }
    }
}

TEST_F(ContentRules, Units) {
    const Sheet& units = Sheet::Table("UnitCard");
    std::set<std::pair<int, bool>> levelsAndReach;
    for (const Row& unit : units.Rows) {
        const int level = unit.Number("Level");
        const Row& attributes = *Sheet::Table("BattleUnitAttr").Find(unit.Key);
        levelsAndReach.emplace(level, attributes.Number("AtkRange") < 2);
        unit.Require(level >= 0 && level <= 4 && unit.Number("Race") >= 1 && unit.Number("Race") <= 4,
                     "level 0 to 4, race 1 to 4");
        attributes.Require(attributes.Number("Accuracy") > 0, "a unit without accuracy always misses");
        attributes.Require(attributes.Number("CriticalDmgAddition") > 100, "a critical hit adds something");

        const auto upgrades = unit.Numbers("UpgradeIDs");
        for (const Row& other : units.Rows) {
            const bool isNext = level > 0 && other.Number("Level") == level + 1;
            unit.Require(std::ranges::count(upgrades, other.Number("UnitID")) == isNext,
                         "UpgradeIDs lists just the next level, which a merge must have loaded");
        }
        const auto isPlainAttack = [](int id) {
            const Row* skill = Sheet::Table("SkillAttr").Find(id);
            return skill && SkillType{skill->Number("SkillType")} == SkillType::Normal &&
                   skill->Number("TriggerType") == 1;
        };
        const auto skills = unit.Numbers("SkillIDs");
        unit.Require(std::ranges::any_of(skills, isPlainAttack), "a unit has a plain attack");
        unit.Require(level == 0 || skills.size() > 1, "a unit has a skill of its own");
        for (const int skill : skills)
            unit.Require(skill / 100 == unit.Number("UnitID"), "only skills numbered after the unit are preloaded");
    }
    for (const int level : {2, 3, 4})
        for (const bool isMelee : {true, false})
            EXPECT_TRUE(levelsAndReach.contains({level, isMelee}))
                << "the generator needs both kinds at level " << level;
    for (const int starter : {110101, 110102, 110103}) EXPECT_TRUE(units.Find(starter));
}

TEST_F(ContentRules, Skills) {
    for (const Row& skill : RowsOf("SkillAttr")) {
        using enum SkillTriggerType;
        const SkillTriggerType trigger{skill.Number("TriggerType")};
        const SkillReleaserType releaser{skill.Number("ReleaseType")};
        skill.Require(skill.Number("ReleaseLimit") != 0, "a limit of 0 never fires");
        skill.Require(trigger != UnitActive || skill.Number("CD") <= 0, "a battle-start skill has no cooldown");
        skill.Require(releaser != SkillReleaserType::Aura || skill.Text("HasAct") != "true", "an aura has no action");
        if (releaser == SkillReleaserType::AttachEffect)
            skill.Require(trigger == NormalAtkHit || trigger == SkillEffect || trigger == CriticalAttack,
                          "an attached effect needs a hit");
        if (releaser == SkillReleaserType::StrikeBack)
            skill.Require(trigger == NormalAtkBeaten || trigger == KillUnit, "striking back needs someone to strike");
    }
    for (const Row& effect : RowsOf("SkillEffect")) {
        effect.Require(effect.Number("EffectChance") > 0 && effect.Number("TargetPicker") > 0,
                       "an effect has a chance and a picker");
        if (SkillEffectType{effect.Number("EffectType")} != SkillEffectType::Summon) continue;
        const Row* summon = Sheet::Table("UnitCard").Find(effect.Numbers("EffectParams").at(0));
        effect.Require(summon && summon->Number("Level") <= 2, "only units up to level 2 are always loaded");
    }
    for (const Row& carrier : RowsOf("SkillCarrier"))
        carrier.Require(carrier.Number("CarrierCount") >= 1, "at least one carrier");
    for (const Row& release : RowsOf("SkillReleaserInstant"))
        release.Require(release.Number("ReleaseCount") >= 1, "at least one release");
    for (const Row& channel : RowsOf("SkillReleaserPersistent"))
        channel.Require(channel.Number("Duration") > 0, "a channel lasts");
    for (const Row& action : RowsOf("SkillAction"))
        action.Require(ParseNumber<float>(action.Text("ActivePoint")).value_or(0) <= 1,
                       "the active point lies within the action");
}

TEST_F(ContentRules, HeroesTreasuresAndBlessings) {
    for (int id = 400001; id <= 400006; ++id) EXPECT_TRUE(Sheet::Table("Hero").Find(id)) << id;
    for (const Row& hero : RowsOf("Hero")) {
        RequireSameLength(hero, "FragmentNeeded InitCoin InitLife SkillVal");
        RequireSameLength(hero, "AttrIDs AttrVals AttrRatios AttrGrowth");
        hero.Require(std::ranges::min(hero.Numbers("FragmentNeeded")) > 0 && hero.Number("HeroWeight") > 0,
                     "a hero costs fragments and can be drawn");
    }
    const Row& guideHero = *Sheet::Table("Hero").Find(BQGame::GetSettings<GuideSettings>().GuideHeroFragmentList.at(0));
    guideHero.Require(guideHero.Numbers("FragmentNeeded").at(0) <= 20, "the tutorial's 20 fragments unlock this hero");

    for (const Row& treasure : RowsOf("Treasure")) {
        RequireSameLength(treasure, "UpgradePrice UpgradeAD");
        RequireSameLength(treasure, "AttrIDs AttrVals AttrRatios");
        const auto stars = treasure.Numbers("UpgradePrice").size() + 1;
        treasure.Require(
            treasure.Numbers("SkillIDs").size() == stars && Split(treasure.Text("TreasureVals"), ',').size() == stars,
            "each star has a skill and a value");
    }
    EXPECT_GT(Sheet::Table("Treasure").Count([](const Row& row) {
        return row.Number("TreasureQuality") > 3 && row.Number("TreasureWeight") > 0;
    }),
              0);

    const auto isAlwaysOnOffer = [](const Row& row) {
        return row.Number("FamilyID") <= 0 && row.Text("IsUnique") != "true" && row.Number("BlessWeight") > 0;
    };
    EXPECT_GE(Sheet::Table("Bless").Count(isAlwaysOnOffer), 3);

    const auto& settings = BQGame::GetSettings<GameSettings>();
    EXPECT_TRUE(settings.SlotUnlockChapters.size() == 5 && settings.SlotUnlockChapters[0] == 0 &&
                std::ranges::is_sorted(settings.SlotUnlockChapters));
    EXPECT_GT(settings.TreasureFullCount, 0);
}

TEST_F(ContentRules, EquipmentAndItsAwakening) {
    std::set<std::pair<int, int>> qualitiesAndKinds;
    std::size_t slotCount = 0;
    for (const Row& piece : RowsOf("Equipment")) {
        const int quality = piece.Number("EquipmentQuality");
        piece.Require(quality == 2 || quality == 3, "the quality is 2 or 3");
        RequireSameLength(piece, "AttrIDs AttrVals AttrRatios");
        qualitiesAndKinds.emplace(quality, piece.Number("EquipmentType"));
        const int slots = Sheet::Table("Global").Find(quality == 2 ? 10054 : 10055)->Number("value2");
        piece.Require(slots >= 3, "with two affixes locked, one is left to recast");
        for (int slot = 1; slot <= slots; ++slot, ++slotCount)
            piece.Require(Sheet::Table("EquipmentAwake").Find(piece.Number("EquipmentID") * 100 + slot),
                          "each slot has its battle");
    }
    EXPECT_EQ(qualitiesAndKinds.size(), 6u) << "the generator needs each kind in each quality";
    EXPECT_EQ(RowsOf("EquipmentAwake").size(), slotCount);
    for (const Row& affix : RowsOf("Affix"))
        affix.Require(affix.Number("AffixQuality") >= 1 && affix.Number("AffixQuality") <= 3, "quality 1 to 3");
}

TEST_F(ContentRules, ChaptersLevelsAndGrades) {
    int nextChapter = 9001;
    for (const Row& chapter : RowsOf("Chapter")) {
        if (chapter.Text("IsGuide") == "true") continue;
        chapter.Require(chapter.Number("ChapterID") == nextChapter++, "chapters count up from 9001");
        RequireSameLength(chapter, "TreasureIDs TreasureStars");
        const auto levels = LevelIDsOfChapter(TableLevel::Instance(), chapter.Number("ChapterID"));
        ASSERT_FALSE(levels.empty()) << chapter.Place;
        chapter.Require(chapter.Number("LevelCount") == std::ssize(levels), "LevelCount is the number of its levels");
        chapter.Require(levels.back() - levels.front() + 1 == std::ssize(levels), "its level ids are consecutive");
        for (const int end : {levels.front(), levels.back()})
            chapter.Require(TableLevel::Instance().GetData(end)->LevelType != LevelType::Shop,
                            "it neither begins nor ends with a shop");
    }
    EXPECT_EQ(std::ssize(RowsOf("Chapter")), nextChapter - 9001 + 1)
        << "the chapter page counts on exactly one tutorial row";

    EXPECT_GE(RowsOf("Endless").size(), 200u);
    for (const Row& level : RowsOf("Endless")) RequireSameLength(level, "TreasureIDs TreasureStars");
    for (const auto* table : {"Level", "Endless"}) {
        for (const Row& level : RowsOf(table)) {
            level.Require(!level.Text("LevelBg").empty(), "a level has a backdrop");
            level.Require(
                level.Numbers("RewardUnitWeights").size() == 2 && level.Numbers("RewardEquipmentWeights").size() <= 2,
                "rewards come from the two lowest grades");
            level.Require(LevelType{level.Number("LevelType")} != LevelType::Shop || level.Text("HasBless") != "true",
                          "a shop has no blessing");
        }
    }

    const Row* previous = nullptr;
    for (const Row& grade : RowsOf("Grade")) {
        grade.Require(previous ? grade.Number("GradeID") == previous->Number("GradeID") + 1 &&
                                     grade.Number("ExpRequired") > previous->Number("ExpRequired")
                               : grade.Number("ExpRequired") == 0,
                      "grades are consecutive and rise from 0 experience");
        grade.Require(grade.Number("Population") >= 1 && grade.Number("Population") <= 18,
                      "the army fits its half of the grid");
        previous = &grade;
    }
}

TEST_F(ContentRules, ShopTasksAndRewards) {
    std::set<std::string> products;
    std::set<int> kinds;
    for (const Row& goods : RowsOf("Mall")) {
        RequireSameLength(goods, "Reward RewardNum");
        kinds.insert(goods.Number("Type"));
        goods.Require(
            goods.Number("MoneyType") == 2 || (goods.Number("MoneyType") == 1 && !goods.Text("ProductID").empty() &&
                                               products.insert(goods.Text("ProductID")).second),
            "goods are free, or have a product id of their own");
    }
    EXPECT_TRUE(std::ranges::includes(kinds, std::array{1, 2, 3, 4}));

    std::set<std::pair<int, int>> conditions;
    for (const Row& task : RowsOf("Task")) {
        RequireSameLength(task, "TaskRewardItem TaskRewardNum");
        task.Require(task.Number("ConditionVal") > 0 && !task.Numbers("TaskRewardItem").empty(),
                     "a task has a goal and a reward");
        task.Require(conditions.emplace(task.Number("Condition"), task.Number("ConditionID")).second,
                     "twin tasks would count double");
    }
    for (const Row& chest : RowsOf("TaskActivation"))
        chest.Require(chest.Number("ActivationCondition") <= 100, "a chest lies on the bar");
    for (const Row& band : RowsOf("EndlessReward"))
        band.Require(band.Numbers("Reward").size() % 2 == 0, "rewards are pairs of item and count");
    for (const Row& head : RowsOf("PlayerHead"))
        head.Require(head.Number("Sort") > 0 && head.Number("HeadID") / 1000 == head.Number("Sort"),
                     "the id begins with the group");
    EXPECT_TRUE(Sheet::Table("PlayerHead").Find(1001));
    for (int day = 1; day <= 30; ++day) EXPECT_TRUE(Sheet::Table("Sign").Find(day)) << day;
}

}  // namespace
}  // namespace threefold
