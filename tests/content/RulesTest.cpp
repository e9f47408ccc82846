// The rules that the game takes for granted. Content that breaks one of them would fail without a word.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "battle/bonus/EquipmentManager.h"
#include "content/Sheet.h"
#include "data/GameSettings.h"
#include "data/GuideSettings.h"
#include "data/tables/ChapterLevels.h"
#include "data/tables/GameEnums.h"
#include "data/tables/LevelTables.h"
#include "data/tables/SkillEnums.h"
#include "engine/assets/Resources.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

using Row = Sheet::Row;

// Hands out the table's own rows, not a copy, so a test may keep a pointer to a row between turns
// of its loop.
const std::vector<Row>& RowsOf(const std::string& table) {
    return Sheet::Table(table).Rows;
}

// For columns that are read side by side by index. The set keeps each length once: 3, 3 and 3
// leave one entry and pass, 3 and 2 leave two and fail. Columns that are all empty pass as well.
void RequireSameLength(const Row& row, std::string_view columns) {
    std::set<std::size_t> lengths;
    for (const auto column : Words(columns)) lengths.insert(row.Numbers(std::string(column)).size());
    row.Require(lengths.size() == 1, Format("{0} are equally long", columns));
}

// Each test gets a fresh application of its own, which lives while the tables and settings are
// read.
class ContentRules : public testing::Test {
    Driver mApp;
};

TEST_F(ContentRules, KeysAreUniqueAndFlagsAreWords) {
    for (const auto& file : Resources::List("tables", ".csv")) {
        // Keys have to be unique within a file; two tables may use the same one, as a skill and
        // its releaser do.
        std::set<std::string> keys;
        for (const Row& row : Sheet(file, 1).Rows) {
            row.Require(keys.insert(row.Key).second, "a key is used once");
            // A flag is known by how its column's name begins. The checks below compare flags with
            // the exact word "true", so "True" or "1" would count as not set. An empty cell is
            // allowed.
            for (const auto& [column, cell] : row.Cells)
                if (column.starts_with("Is") || column.starts_with("Has") || column.starts_with("Ignore"))
                    row.Require(cell.empty() || cell == "true" || cell == "false", column + " is true or false");
        }
    }
}

// The releaser row of a skill, in the table of its kind.
const Row* ReleaserOf(const Row& skill) {
    // A skill and its releaser share one key, so ReleaseType alone decides where to look. The
    // result is null if that table has no such row.
    return Sheet::Table("SkillReleaser" + EnumName(SkillReleaserType{skill.Number("ReleaseType")})).Find(skill.Key);
}

TEST_F(ContentRules, Units) {
    const Sheet& units = Sheet::Table("UnitCard");
    // Pairs of a level and whether the unit is melee, which here means an AtkRange below 2.
    std::set<std::pair<int, bool>> levelsAndReach;
    std::set<int> offeredIDs, earlyLevelsWithOpenRaces;
    for (const Row& unit : units.Rows) {
        const int level = unit.Number("Level");
        const Row& attributes = *Sheet::Table("BattleUnitAttr").Find(unit.Key);
        levelsAndReach.emplace(level, attributes.Number("AtkRange") < 2);
        // Level 0 marks figures that are summoned but never offered, so they stay out of the list
        // of ids that is compared further down.
        if (level > 0) offeredIDs.insert(unit.Number("UnitID"));
        // Collects the levels that have at least one unit of the races 1 to 3, for the check on
        // new accounts below.
        if (unit.Number("Race") <= 3) earlyLevelsWithOpenRaces.insert(level);
        unit.Require(level >= 0 && level <= 4 && unit.Number("Race") >= 1 && unit.Number("Race") <= 4,
                     "level 0 to 4, race 1 to 4");
        attributes.Require(attributes.Number("Accuracy") > 0, "a unit without accuracy always misses");
        // The value is a percentage of the normal damage, so 100 would make a critical hit no
        // stronger than any other.
        attributes.Require(attributes.Number("CriticalDmgAddition") > 100, "a critical hit adds something");
        // Both ends are allowed: 30 and 1500 pass, 29 and 1501 do not.
        attributes.Require(attributes.Number("AtkSpeed") >= 30 && attributes.Number("AtkSpeed") <= 1500,
                           "the attack speed lies where the battle does not clamp it");

        const auto upgrades = unit.Numbers("UpgradeIDs");
        for (const Row& other : units.Rows) {
            const bool isNext = level > 0 && other.Number("Level") == level + 1;
            // The bool counts as 0 or 1. A unit of level 2 has to list each unit of level 3
            // exactly once and none of another level; units of level 4 and of level 0 must list no
            // unit at all. Adding a unit therefore means extending UpgradeIDs of all units one
            // level below it.
            unit.Require(std::ranges::count(upgrades, other.Number("UnitID")) == isNext,
                         "UpgradeIDs lists just the next level, which a merge must have loaded");
        }
        // Instant effects travel only by carrier.
        const auto isPlainAttack = [](int id) {
            // A skill or releaser that does not exist counts as no plain attack, so a broken
            // reference cannot satisfy the rule.
            const Row* skill = Sheet::Table("SkillAttr").Find(id);
            const Row* releaser = skill ? ReleaserOf(*skill) : nullptr;
            return releaser && SkillType{skill->Number("SkillType")} == SkillType::Normal &&
                   skill->Number("TriggerType") == 1 &&
                   SkillReleaserType{skill->Number("ReleaseType")} == SkillReleaserType::Instant &&
                   !releaser->Numbers("CarrierIDs").empty();
        };
        const auto skills = unit.Numbers("SkillIDs");
        unit.Require(std::ranges::any_of(skills, isPlainAttack), "a unit has a plain attack, with a carrier");
        // The plain attack is one entry, so two or more mean that there is something besides it.
        // Summoned figures may do with the plain attack.
        unit.Require(level == 0 || skills.size() > 1, "a unit has a skill of its own");
        for (const int skill : skills) {
            // Integer division cuts off the last two digits: skill 11010102 belongs to unit
            // 110101. A skill borrowed from another unit would break this rule even though its row
            // exists.
            unit.Require(skill / 100 == unit.Number("UnitID"), "only skills numbered after the unit are preloaded");
            const Row* row = Sheet::Table("SkillAttr").Find(skill);
            const Row* releaser = row ? ReleaserOf(*row) : nullptr;
            for (const std::string column : {"CarrierIDs", "OnOffCarrierIDs", "ProgressCarrierIDs"}) {
                // The releaser tables have different columns, so one that this table lacks is
                // passed over.
                if (!releaser || !releaser->Cells.contains(column)) continue;
                for (const int carrier : releaser->Numbers(column))
                    unit.Require(carrier / 100 == unit.Number("UnitID"),
                                 "only carriers numbered after the unit are preloaded");
            }
        }
    }
    // Builds the ids 110101 to 110103, 110201 to 110206, 110301 to 110309 without 110303, and
    // 110401 to 110409: 26 in all. The sets are compared whole, so a unit that is missing fails
    // and so does one too many. Whoever adds a unit to the offer has to extend this list along
    // with the code that knows the ids.
    std::set<int> fixedIDs{110101, 110102, 110103};
    for (int n = 1; n <= 6; ++n) fixedIDs.insert(110200 + n);
    for (int n = 1; n <= 9; ++n) {
        if (n != 3) fixedIDs.insert(110300 + n);
        fixedIDs.insert(110400 + n);
    }
    EXPECT_EQ(offeredIDs, fixedIDs) << "the code knows the units by these ids";
    for (const int level : {1, 2})
        EXPECT_TRUE(earlyLevelsWithOpenRaces.contains(level))
            << "a new account picks from races 1 to 3 at level " << level;
    // Level 1 is not asked for here; from level 2 on, each level needs at least one melee and one
    // ranged unit.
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
        // Negative limits pass. Further down, a rebirth is held to a stricter rule and needs a
        // limit above 0.
        skill.Require(skill.Number("ReleaseLimit") != 0, "a limit of 0 never fires");
        // A cooldown of 0 or less stands for none.
        skill.Require(trigger != UnitActive || skill.Number("CD") <= 0, "a battle-start skill has no cooldown");
        skill.Require(releaser != SkillReleaserType::Aura || skill.Text("HasAct") != "true", "an aura has no action");
        if (releaser == SkillReleaserType::AttachEffect)
            skill.Require(trigger == NormalAtkHit || trigger == SkillEffect || trigger == CriticalAttack,
                          "an attached effect needs a hit");
        if (releaser == SkillReleaserType::StrikeBack)
            skill.Require(trigger == NormalAtkBeaten || trigger == KillUnit, "striking back needs someone to strike");
        // It also fires in the hand and at placement.
        if (trigger == AttrChange) {
            // Gathers the kinds of all release conditions, whose order does not matter. One of
            // them tells which attribute changed and the other compares its value. Without a
            // cooldown the skill could go off at each change.
            std::set<int> conditionKinds;
            for (const int id : ReleaserOf(skill)->Numbers("ReleaseCondition"))
                conditionKinds.insert(Sheet::Table("SkillCondition").Find(id)->Number("ConditionType"));
            skill.Require(skill.Number("CD") > 0 && conditionKinds.contains(int(SkillConditionType::Trigger)) &&
                              conditionKinds.contains(int(SkillConditionType::AttrCompare)),
                          "watching an attribute needs a test of which one changed, of its value, and a cooldown");
        }
        const Row* releaserRow = ReleaserOf(skill);
        // Not all releaser tables have an EffectIDs column, so both the row and the column are
        // tested before the effects are read. One Reborn effect among several is enough.
        const bool reborn =
            releaserRow && releaserRow->Cells.contains("EffectIDs") &&
            std::ranges::any_of(releaserRow->Numbers("EffectIDs"), [](int id) {
                const Row* effect = Sheet::Table("SkillEffect").Find(id);
                return effect && SkillEffectType{effect->Number("EffectType")} == SkillEffectType::Reborn;
            });
        if (reborn) {
            // Stays null when the table has no TargetPicker column or the picker has no row, and
            // the rule below then fails.
            const Row* picker = releaserRow->Cells.contains("TargetPicker")
                                    ? Sheet::Table("SkillTargetPicker").Find(releaserRow->Number("TargetPicker"))
                                    : nullptr;
            // All three parts are needed together: the trigger is the death, the limit is above 0
            // so that the unit cannot come back for ever, and the picker returns the sender, which
            // is the unit that died.
            skill.Require(
                trigger == UnitDie && skill.Number("ReleaseLimit") > 0 && picker &&
                    SkillTargetPickerType{picker->Number("TargetPickerType")} == SkillTargetPickerType::Sender,
                "a rebirth comes at death, to the dying unit itself, a limited number of times");
        }
    }
    for (const Row& effect : RowsOf("SkillEffect")) {
        using enum SkillEffectType;
        effect.Require(effect.Number("EffectChance") > 0 && effect.Number("TargetPicker") > 0,
                       "an effect has a chance and a picker");
        const SkillEffectType kind{effect.Number("EffectType")};
        const auto params = effect.Numbers("EffectParams");
        if (kind == Reborn) effect.Require(effect.Number("EffectDelay") == 0, "a rebirth comes at once");
        if (kind == AddBuff) {
            // The first parameter is the buff's id, the second its duration in milliseconds. A
            // duration of 0 or less means until it is removed, so 0 and 51 pass while 50 does not.
            effect.Require(params.size() >= 2 && (params[1] > 50 || params[1] <= 0),
                           "a buff lasts longer than 50 ms, or until it is taken off");
            const Row* buff = Sheet::Table("BuffAttr").Find(params.at(0));
            // Immunity is meant to keep harmful effects away. A buff of the kinds Positive or
            // Shield has to ignore both immunities, or an immune unit would miss its own side's
            // help.
            const bool isBoon = buff && (BuffFirstType{buff->Number("BuffFirstType")} == BuffFirstType::Positive ||
                                         BuffFirstType{buff->Number("BuffFirstType")} == BuffFirstType::Shield);
            if (isBoon)
                effect.Require(
                    effect.Text("IgnorePhysicalImmune") == "true" && effect.Text("IgnoreMagicalImmune") == "true",
                    "either immunity would keep a boon off");
        }
        // The sign of the first ratio tells a heal from damage: 50 heals, -50 hurts. An empty list
        // is tested first, as at(0) would throw.
        const bool heals =
            kind == ChangeHp && !effect.Numbers("RelativeRatios").empty() && effect.Numbers("RelativeRatios").at(0) > 0;
        if (heals || kind == ChangeDmgShield)
            effect.Require(
                effect.Text("IgnorePhysicalImmune") == "true" && effect.Text("IgnoreMagicalImmune") == "true",
                "either immunity would keep a heal or a shield off");
        // From here on the first parameter is the id of a unit, which holds for these three kinds
        // alone.
        if (kind != Summon && kind != RaiseDead && kind != Deform) continue;
        const Row* summon = Sheet::Table("UnitCard").Find(params.at(0));
        effect.Require(summon && summon->Number("Level") == 0, "a summoned figure is always loaded and never offered");
        // A transformation needs the level 0 figure too, but is not asked for any inherited
        // attributes.
        if (kind == Deform) continue;
        const auto attributes = effect.Numbers("RelativeAttrIDs");
        const auto ratios = effect.Numbers("RelativeRatios");
        // The two columns are read by the same index. With attributes "100,215" and ratios
        // "50,100" the accuracy stands at index 1, whose ratio of 100 passes. A list of ratios
        // that is too short fails here and is not read past its end.
        const auto accuracy = std::ranges::find(attributes, 215);
        effect.Require(accuracy != attributes.end() && std::size_t(accuracy - attributes.begin()) < ratios.size() &&
                           ratios[accuracy - attributes.begin()] == 100,
                       "a summon keeps all of its accuracy");
    }
    for (const Row& buff : RowsOf("BuffAttr")) {
        if (BuffOverlapType{buff.Number("BuffOverlapType")} == BuffOverlapType::NumLimit)
            buff.Require(buff.Number("BuffOverlapLimit") > 0, "a limited stack has a limit");
        // NoAction and Petrify only change the looks.
        if (BuffSecondType{buff.Number("BuffSecondType")} == BuffSecondType::Dizzy)
            buff.Require(std::ranges::count(buff.Numbers("MarkList"), int(MarkType::NoAny)) == 1,
                         "a stun stops everything");
    }
    for (const Row& carrier : RowsOf("SkillCarrier")) {
        carrier.Require(carrier.Number("CarrierCount") >= 1, "at least one carrier");
        // These two kinds are drawn between units, so they cannot be aimed at a mere coordinate.
        const SkillCarrierType kind{carrier.Number("CarrierType")};
        if (kind == SkillCarrierType::Lighting || kind == SkillCarrierType::LinkField)
            carrier.Require(carrier.Text("IsAimCoord") != "true", "a chain or a link needs a unit at its end");
    }
    for (const Row& release : RowsOf("SkillReleaserInstant"))
        release.Require(release.Number("ReleaseCount") >= 1, "at least one release");
    for (const Row& channel : RowsOf("SkillReleaserPersistent"))
        channel.Require(channel.Number("Duration") > 0, "a channel lasts");
    // The point is a fraction of the action's length, where 1 is its end. An empty cell counts as
    // 0, the very start.
    for (const Row& action : RowsOf("SkillAction"))
        action.Require(ParseNumber<float>(action.Text("ActivePoint")).value_or(0) <= 1,
                       "the active point lies within the action");
}

// An attribute bonus on a value or a percent; one with neither does nothing.
void RequireBonuses(const Row& row) {
    // The length check does not rule out that the loop below still meets unequal lists, which is
    // why the loop stops at the shorter one.
    RequireSameLength(row, "AttrIDs AttrVals AttrRatios");
    const auto values = row.Numbers("AttrVals"), ratios = row.Numbers("AttrRatios");
    // Values "0,5" with ratios "10,0" pass, because each position has one of the two. A position
    // with 0 in both fails.
    for (std::size_t i = 0; i < values.size() && i < ratios.size(); ++i)
        row.Require(values[i] != 0 || ratios[i] != 0, "each listed attribute has a value or a ratio");
}

// So that all of the skill system is met in play.
TEST_F(ContentRules, EveryKindOfSkillPartAndBlessingIsUsed) {
    const auto tables = Resources::List("tables", ".csv");
    // The last parameter carries no data. It hands the enum type to the lambda, so that Kind can
    // be deduced from an ordinary call.
    const auto expectUsed = [&tables]<class Kind>(const char* table, const char* column, std::type_identity<Kind>) {
        std::set<int> used;
        for (const Row& row : RowsOf(table)) used.insert(row.Number(column));
        for (const auto& [kind, name] : ENUMERATORS<Kind>) {
            // The enumerator with value 0 needs no row.
            if (int(kind) == 0) continue;
            // A releaser kind without a table of its own is not built.
            if (std::is_same_v<Kind, SkillReleaserType> &&
                std::ranges::count(tables, "tables/TableSkillReleaser" + std::string(name) + ".csv") == 0)
                continue;
            // A new enumerator fails here until some row of the content uses it. A releaser kind
            // is let off as long as its table file, such as tables/TableSkillReleaserDelay.csv for
            // Delay, is not there.
            EXPECT_TRUE(used.contains(int(kind))) << "no row of Table" << table << " uses " << name;
        }
    };
    expectUsed("SkillAttr", "ReleaseType", std::type_identity<SkillReleaserType>{});
    expectUsed("SkillCarrier", "CarrierType", std::type_identity<SkillCarrierType>{});
    expectUsed("SkillEffect", "EffectType", std::type_identity<SkillEffectType>{});
    expectUsed("Bless", "BlessType", std::type_identity<BlessType>{});
}

TEST_F(ContentRules, HeroesTreasuresAndBlessings) {
    // Six known ids and a count of six leave no room for a seventh hero. Adding one means changing
    // this test together with the code that knows the ids.
    for (int id = 400001; id <= 400006; ++id) EXPECT_TRUE(Sheet::Table("Hero").Find(id)) << id;
    EXPECT_EQ(RowsOf("Hero").size(), 6u) << "the code knows the heroes 400001 to 400006";
    for (const Row& hero : RowsOf("Hero")) {
        // All four are indexed by the hero's level, the next four by the attribute.
        RequireSameLength(hero, "FragmentNeeded InitCoin InitLife SkillVal");
        RequireSameLength(hero, "AttrIDs AttrVals AttrRatios AttrGrowth");
        hero.Require(hero.Numbers("FragmentNeeded").size() == 5, "a hero has the five levels of the debug page");
        hero.Require(std::ranges::min(hero.Numbers("FragmentNeeded")) > 0 && hero.Number("HeroWeight") > 0,
                     "a hero costs fragments and can be drawn");
        // The effects are sent with no sender.
        for (const int id : hero.Numbers("EffectIDs")) {
            using enum SkillEffectType;
            const SkillEffectType kind{Sheet::Table("SkillEffect").Find(id)->Number("EffectType")};
            // These three kinds work on the target alone. Another kind might ask for the unit that
            // sent it, and here there is none.
            hero.Require(kind == ChangeAttr || kind == ChangeMp || kind == ChangeDmgShield,
                         "a hero's effect needs no sender");
        }
        const auto values = hero.Numbers("SkillVal");
        // Checks that the first value is above 0 before dividing by it. The values 10, 20 and 30
        // pass; 10 and 15 fail, as 15 is no whole multiple.
        if (hero.Number("HeroID") == 400001 || hero.Number("HeroID") == 400002)
            hero.Require(values.at(0) > 0 && std::ranges::all_of(values, [&](int v) { return v % values[0] == 0; }),
                         "the effects grow by whole multiples of the first level's value");
    }
    // The tutorial hands out fragments of the first hero in this list, so the rule follows the
    // setting if another hero is put there.
    const Row& guideHero = *Sheet::Table("Hero").Find(BQGame::GetSettings<GuideSettings>().GuideHeroFragmentList.at(0));
    guideHero.Require(guideHero.Numbers("FragmentNeeded").at(0) <= 20, "the tutorial's 20 fragments unlock this hero");

    for (const Row& treasure : RowsOf("Treasure")) {
        treasure.Require(treasure.Number("TreasureID") >= 300000 && treasure.Number("TreasureID") <= 399999,
                         "a treasure's id lies in its range");
        treasure.Require(treasure.Numbers("UpgradePrice").size() == 5, "stars 0 to 5 of the debug page");
        RequireSameLength(treasure, "UpgradePrice UpgradeAD");
        RequireBonuses(treasure);
        // A treasure shows a picture for each attribute, and pictures exist for 4 and for 100 to
        // 103.
        for (const int attribute : treasure.Numbers("AttrIDs"))
            treasure.Require(attribute == 4 || (attribute >= 100 && attribute <= 103),
                             "only HP, attack, magic and the defences have icons");
        // There is a price for each step between stars and none for the first, so five prices make
        // six stars, 0 to 5. Skills and values are listed per star and need six entries each.
        const auto stars = treasure.Numbers("UpgradePrice").size() + 1;
        // TreasureVals is split as text, so its entries need not be whole numbers.
        treasure.Require(
            treasure.Numbers("SkillIDs").size() == stars && Split(treasure.Text("TreasureVals"), ',').size() == stars,
            "each star has a skill and a value");
    }
    // At least one treasure above quality 3 has to have a weight, or a draw for such a treasure
    // would have nothing to choose from.
    EXPECT_GT(Sheet::Table("Treasure").Count([](const Row& row) {
        return row.Number("TreasureQuality") > 3 && row.Number("TreasureWeight") > 0;
    }),
              0);

    // Counts the blessings that no earlier choice can take away: they belong to no family, can
    // come again and have a weight. With three of them a choice of three can still be filled late
    // in a run.
    const auto isAlwaysOnOffer = [](const Row& row) {
        return row.Number("FamilyID") <= 0 && row.Text("IsUnique") != "true" && row.Number("BlessWeight") > 0;
    };
    EXPECT_GE(Sheet::Table("Bless").Count(isAlwaysOnOffer), 3);
    for (const Row& bless : RowsOf("Bless")) {
        // The check for an empty list comes first, as it guards the index.
        if (BlessEffectType{bless.Number("EffectType")} == BlessEffectType::GetVal)
            bless.Require(!bless.Numbers("AttrVals").empty() && bless.Numbers("AttrVals")[0] > 0,
                          "a blessing that gives a value has one");
        // The ids weigh unit levels or equipment qualities.
        for (const int id : bless.Numbers("AttrIDs")) {
            if (BlessType{bless.Number("BlessType")} == BlessType::GetUnit)
                bless.Require(id >= 1 && id <= 4, "units of level 1 to 4");
            if (BlessType{bless.Number("BlessType")} == BlessType::GetEquipment)
                bless.Require(id == 2 || id == 3, "equipment of quality 2 or 3");
        }
        // On a level without a pick, opponents are made only after the blessings apply.
        if (const Row* picker = Sheet::Table("SkillTargetPicker").Find(bless.Number("TargetPicker")))
            bless.Require(picker->Number("PickCamp") == 1, "a blessing picks from the player's own camp");
    }

    const auto& settings = BQGame::GetSettings<GameSettings>();
    // The size is tested before the first element is read. Equal neighbours are allowed, so two
    // slots may open with the same chapter; the first is open from the start.
    EXPECT_TRUE(settings.SlotUnlockChapters.size() == 5 && settings.SlotUnlockChapters[0] == 0 &&
                std::ranges::is_sorted(settings.SlotUnlockChapters));
    EXPECT_GT(settings.TreasureFullCount, 0);
    // regex_match has to cover the whole text: "1.0.3" and "2" pass, while "1." and "1.0b" do not.
    EXPECT_TRUE(std::regex_match(settings.AppVersion, std::regex(R"(\d+(\.\d+)*)")))
        << "a version is dotted digits; an empty one would make a test build";
}

TEST_F(ContentRules, EquipmentAndItsAwakening) {
    std::set<std::pair<int, int>> qualitiesAndKinds;
    // Counts the slots of all pieces, to be compared with the number of awakening battles after
    // the loop.
    std::size_t slotCount = 0;
    for (const Row& piece : RowsOf("Equipment")) {
        const int quality = piece.Number("EquipmentQuality");
        piece.Require(quality == 2 || quality == 3, "the quality is 2 or 3");
        RequireBonuses(piece);
        qualitiesAndKinds.emplace(quality, piece.Number("EquipmentType"));
        // The number of slots depends on the quality: row 10054 of TableGlobal holds it for
        // quality 2, row 10055 for quality 3.
        const int slots = Sheet::Table("Global").Find(quality == 2 ? 10054 : 10055)->Number("value2");
        piece.Require(slots >= 3, "with two affixes locked, one is left to recast");
        // The battle's id is the piece's id times 100 plus the slot, counted from 1: slot 2 of
        // piece 7001 is 700102. slotCount goes up along with slot, across all pieces.
        for (int slot = 1; slot <= slots; ++slot, ++slotCount)
            piece.Require(Sheet::Table("EquipmentAwake").Find(piece.Number("EquipmentID") * 100 + slot),
                          "each slot has its battle");
    }
    // Two qualities times three kinds make six pairs. The set drops repeats, so several pieces of
    // one pair count once.
    EXPECT_EQ(qualitiesAndKinds.size(), 6u) << "the generator needs each kind in each quality";
    // Each slot was found above, so an equal count means that no battle is left over without a
    // slot.
    EXPECT_EQ(RowsOf("EquipmentAwake").size(), slotCount);
    for (const int id : {10059, 10060, 10061})
        EXPECT_GT(Sheet::Table("Global").Find(id)->Number("value2"), 0) << "the recast's price " << id;
    for (const Row& affix : RowsOf("Affix"))
        affix.Require(affix.Number("AffixQuality") >= 1 && affix.Number("AffixQuality") <= 3, "quality 1 to 3");
    // A unit wears no more pieces than it has slots, and an opponent's further pieces would be lost without a word.
    // (The player's units of the awakening battle give theirs to the run's pool.)
    for (const auto* table : {"Level", "EquipmentAwake"}) {
        for (const Row& level : RowsOf(table)) {
            // ssize gives a signed count, which compares cleanly with the signed constant.
            for (const LevelMonster& opponent : DataParser::Parse<SlotList>(level.Text("LevelMonsters")))
                level.Require(std::ssize(opponent.EquipmentIDs) <= EquipmentManager::SLOT_COUNT,
                              "an opponent wears no more pieces than a unit has slots");
        }
    }
}

TEST_F(ContentRules, ChaptersLevelsAndGrades) {
    // Goes up once for each chapter that is not a tutorial. After the loop, the difference to 9001
    // is the number of these chapters, and the checks below rely on that.
    int nextChapter = 9001;
    for (const Row& chapter : RowsOf("Chapter")) {
        if (chapter.Text("IsGuide") == "true") continue;
        // The increment is part of the comparison, so it also happens when the rule is broken. The
        // rows have to stand in the file in rising order.
        chapter.Require(chapter.Number("ChapterID") == nextChapter++, "chapters count up from 9001");
        RequireSameLength(chapter, "TreasureIDs TreasureStars");
        const auto levels = LevelIDsOfChapter(TableLevel::Instance(), chapter.Number("ChapterID"));
        // Has to stop the test, since front() and back() of an empty list are undefined.
        ASSERT_FALSE(levels.empty()) << chapter.Place;
        chapter.Require(chapter.Number("LevelCount") == std::ssize(levels), "LevelCount is the number of its levels");
        // Chapter 9002 with 10 levels runs from 9002001 to 9002010. The span from first to last
        // has to equal the count, which leaves no room for a gap between distinct ids.
        chapter.Require(levels.front() == chapter.Number("ChapterID") * 1000 + 1 &&
                            levels.back() - levels.front() + 1 == std::ssize(levels),
                        "its level ids count up from the chapter's id times 1000, plus 1");
        for (const int end : {levels.front(), levels.back()})
            chapter.Require(TableLevel::Instance().GetData(end)->LevelType != LevelType::Shop,
                            "it neither begins nor ends with a shop");
    }
    // The rows that were counted plus one must be all the rows, so exactly one was passed over as
    // a tutorial.
    EXPECT_EQ(std::ssize(RowsOf("Chapter")), nextChapter - 9001 + 1)
        << "the chapter page counts on exactly one tutorial row";
    EXPECT_GE(nextChapter - 9001, 6)
        << "endless runs and awakening open after the fifth chapter, and a sixth is left to play";
    const auto& guide = BQGame::GetSettings<GuideSettings>();
    EXPECT_EQ(guide.GuideChapterID, 9001) << "a tutorial of its own would count as a passed chapter";
    EXPECT_TRUE(guide.GuideUnitList.size() == 3 && guide.GuideBlessList.size() == 3) << "the tutorial offers three";

    EXPECT_GE(RowsOf("Endless").size(), 200u);
    for (const Row& level : RowsOf("Endless")) RequireSameLength(level, "TreasureIDs TreasureStars");
    for (const auto* table : {"Level", "Endless"}) {
        for (const Row& level : RowsOf(table)) {
            level.Require(!level.Text("LevelBg").empty(), "a level has a backdrop");
            // The unit weights need exactly two entries. The equipment weights may have fewer, so
            // a level can go without equipment.
            level.Require(
                level.Numbers("RewardUnitWeights").size() == 2 && level.Numbers("RewardEquipmentWeights").size() <= 2,
                "rewards come from the two lowest grades");
            level.Require(LevelType{level.Number("LevelType")} != LevelType::Shop || level.Text("HasBless") != "true",
                          "a shop has no blessing");
        }
    }

    // Null marks the first row, which has no grade before it to be compared with.
    const Row* previous = nullptr;
    for (const Row& grade : RowsOf("Grade")) {
        // The first grade must need 0 experience, and after it the ids go up by 1 while the
        // experience strictly rises. With an equal amount, two grades would be reached at the same
        // moment.
        grade.Require(previous ? grade.Number("GradeID") == previous->Number("GradeID") + 1 &&
                                     grade.Number("ExpRequired") > previous->Number("ExpRequired")
                               : grade.Number("ExpRequired") == 0,
                      "grades are consecutive and rise from 0 experience");
        // The army's half has 18 cells, the same bound that the positions of opponents are held
        // to.
        grade.Require(grade.Number("Population") >= 1 && grade.Number("Population") <= 18,
                      "the army fits its half of the grid");
        // Points into the table's own rows, which stay in place after the loop variable is gone.
        previous = &grade;
    }
}

TEST_F(ContentRules, ShopTasksAndRewards) {
    std::set<std::string> products;
    std::set<int> kinds;
    for (const Row& goods : RowsOf("Mall")) {
        RequireSameLength(goods, "Reward RewardNum");
        kinds.insert(goods.Number("Type"));
        goods.Require(goods.Number("Type") >= 1 && goods.Number("Type") <= 6, "a known kind of goods");
        // insert() stands last, so a product id is stored only for goods of MoneyType 1 that have
        // one. It reports false for an id that another row already uses, which would make a
        // purchase ambiguous.
        goods.Require(
            goods.Number("MoneyType") == 2 || (goods.Number("MoneyType") == 1 && !goods.Text("ProductID").empty() &&
                                               products.insert(goods.Text("ProductID")).second),
            "goods are free, or have a product id of their own");
    }
    // includes() needs both ranges sorted, which the set and the array are. Each of the kinds 1 to
    // 4 must be on sale; 5 and 6 may be absent.
    EXPECT_TRUE(std::ranges::includes(kinds, std::array{1, 2, 3, 4}));

    std::set<std::pair<int, int>> conditions;
    for (const Row& task : RowsOf("Task")) {
        RequireSameLength(task, "TaskRewardItem TaskRewardNum");
        task.Require(task.Number("ConditionVal") > 0 && !task.Numbers("TaskRewardItem").empty(),
                     "a task has a goal and a reward");
        // Two tasks with the same condition and the same ConditionID would both advance on one
        // event. The same condition with another id is fine.
        task.Require(conditions.emplace(task.Number("Condition"), task.Number("ConditionID")).second,
                     "twin tasks would count double");
    }
    // The bar ends at 100 points, so a chest placed beyond that could not be reached.
    for (const Row& chest : RowsOf("TaskActivation"))
        chest.Require(chest.Number("ActivationCondition") <= 100 && chest.Number("Type") == 1,
                      "a chest lies on the bar of the daily tasks");
    for (const Row& band : RowsOf("EndlessReward")) {
        // Item and count alternate in one list, so an odd length would leave an item without its
        // count.
        band.Require(band.Numbers("Reward").size() % 2 == 0, "rewards are pairs of item and count");
        // Integer division keeps the leading digit: 10003 gives 1 and 20001 gives 2, and the Type
        // column has to agree with it.
        const int range = band.Number("ID") / 10000;
        band.Require(range == band.Number("Type") && (range == 1 || range == 2), "daily bands are 1xxxx, weekly 2xxxx");
        // A band that starts at rank 1, 2 or 3 must end at the same rank. One from 3 to 5 fails,
        // one from 4 to 10 passes.
        band.Require(band.Number("MinRanking") > 3 || band.Number("MinRanking") == band.Number("MaxRanking"),
                     "the first three places each have a band of their own");
    }
    // For id 20015 the remainder is 15, which has to be ServerNum, and the 2 in front is the
    // channel. Ids up to 10000 would have no channel.
    for (const Row& server : RowsOf("GameServerName"))
        server.Require(server.Number("ID") % 10000 == server.Number("ServerNum") && server.Number("ID") > 10000,
                       "the id is the server's number plus ten thousand for each channel");
    for (int item = 101; item <= 110; ++item) EXPECT_TRUE(Sheet::Table("Item").Find(item)) << item;
    // Head 2003 belongs to group 2, which Sort has to repeat.
    for (const Row& head : RowsOf("PlayerHead"))
        head.Require(head.Number("Sort") > 0 && head.Number("HeadID") / 1000 == head.Number("Sort"),
                     "the id begins with the group");
    EXPECT_TRUE(Sheet::Table("PlayerHead").Find(1001));
    // The sign-in calendar needs a row for each of its 30 days; a gap would leave a day without a
    // reward.
    for (int day = 1; day <= 30; ++day) EXPECT_TRUE(Sheet::Table("Sign").Find(day)) << day;
}

}  // namespace
}  // namespace threefold
