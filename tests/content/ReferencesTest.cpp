// Names everything that the content or the code refers to and nobody defines.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "content/Sheet.h"
#include "data/GameSettings.h"
#include "data/GuideSettings.h"
#include "data/tables/LevelTables.h"
#include "data/tables/SkillEnums.h"
#include "engine/animation/Skeleton.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "framework/services/AudioClipType.h"
#include "framework/services/AudioManager.h"
#include "framework/services/LangComponents.h"
#include "framework/services/LanguageManager.h"
#include "skills/carriers/CarrierLauncher.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

// A kind of thing that can be named, and how to tell that one exists.
struct Target {
    std::string Name;
    // Called while a test runs, never while the constants below are built. They can therefore be
    // set up before main, when no application exists to look things up in.
    std::function<bool(const std::string&)> Has;
};

// The lambda holds a copy of the table's name, because the Target outlives this call. The name is
// given without its prefix: "Hero" is reported as a row of TableHero.
Target RowOf(const std::string& table) {
    return {"row of Table" + table,
            [table](const std::string& key) { return Sheet::Table(table).Find(key) != nullptr; }};
}

const Target SPRITE{"sprite", [](const std::string& name) { return Sprite::Find(name) != nullptr; }};
const Target TEMPLATE{"template", [](const std::string& name) { return Templates::Exists(name); }};
const Target TEXT{"text", [](const std::string& key) { return LanguageManager::Instance().HasKey(key); }};
// Exactly one pack must bear the name, so a duplicate fails just as a missing one does.
const Target SOUND{"sound pack", [](const std::string& name) {
                       return std::ranges::count(BQGame::GetSettings<AudioSettings>().AudioPacks, name,
                                                 &AudioPack::AudioName) == 1;
                   }};
// Rewards share one column for three kinds of things, and an id passes if it is a key in at least
// one of the three tables.
const Target ITEM{"item, treasure or hero", [](const std::string& id) {
                      return RowOf("Item").Has(id) || RowOf("Treasure").Has(id) || RowOf("Hero").Has(id);
                  }};

// Uses EXPECT rather than ASSERT, so one run lists all the names that are missing and not just the
// first.
void Expect(const Target& target, const std::string& name, const std::string& place) {
    EXPECT_TRUE(target.Has(name)) << place << ": there is no " << target.Name << " \"" << name << "\"";
}

// Unlike ExpectColumns, this does not pass over 0: each id in the list has to exist.
void Expect(const Target& target, const std::vector<int>& ids, const std::string& place) {
    for (const int id : ids) Expect(target, std::to_string(id), place);
}

// Every item of the columns' cells, except 0, names the target; through the pattern, if there is one.
void ExpectColumns(const std::string& table, std::string_view columns, const Target& target,
                   std::string_view pattern = "{0}") {
    // The columns come as one string split at spaces, the cell as a list split at commas. A cell
    // "101,0,102" with the pattern "Race_{0}" looks for "Race_101" and "Race_102"; the 0 and empty
    // items stand for no reference. A failure names the row's place and the column.
    for (const auto& row : Sheet::Table(table).Rows)
        for (const auto column : Words(columns))
            for (const auto item : Split(row.Text(std::string(column)), ','))
                if (!item.empty() && item != "0")
                    Expect(target, Format(pattern, item), Format("{0} {1}", row.Place, column));
}

// The test framework makes a new fixture for each test, so each one gets a game of its own and
// leaves nothing behind for the next.
class ContentReferences : public testing::Test {
    FrameworkDriver mGame;
};

TEST_F(ContentReferences, RowsThatTablesNameExist) {
    // Each line reads: table, its columns split at spaces, and the table whose keys they hold. A
    // new column that refers to another table needs a line here, or nothing in this test looks at
    // it.
    const std::tuple<const char*, const char*, const char*> references[] = {
        {"UnitCard", "UnitID", "BattleUnitAttr"},
        {"UnitCard", "UpgradeIDs", "UnitCard"},
        {"UnitCard", "SkillIDs", "SkillAttr"},
        {"Hero", "EffectIDs", "SkillEffect"},
        {"Treasure", "SkillIDs", "SkillAttr"},
        {"Treasure", "TargetPicker", "SkillTargetPicker"},
        {"Bless", "TargetPicker", "SkillTargetPicker"},
        {"Equipment", "SkillIDs", "SkillAttr"},
        {"EquipmentAwake", "EquipmentID EquipmentList", "Equipment"},
        {"SkillCard", "SkillID", "SkillAttr"},
        {"SkillTargetPicker", "FilterList", "SkillTargetFilter"},
        {"SkillCarrier", "LaunchCondition", "SkillCondition"},
        {"SkillCarrier", "TargetPicker BounceTargetPicker", "SkillTargetPicker"},
        {"SkillCarrier", "EffectIDs", "SkillEffect"},
        {"SkillEffect", "TargetPicker", "SkillTargetPicker"},
        {"BuffAttr", "OnOffEffectIDs ProgressEffectIDs", "SkillEffect"},
        {"SkillReleaserInstant", "ActionList", "SkillAction"},
        {"SkillReleaserInstant", "CarrierIDs", "SkillCarrier"},
        {"SkillReleaserPersistent", "ReleaseActionID HoldActionID", "SkillAction"},
        {"SkillReleaserPersistent", "OnOffCarrierIDs ProgressCarrierIDs", "SkillCarrier"},
        {"SkillReleaserPersistent", "OnOffEffectIDs", "SkillEffect"},
        {"SkillReleaserAura", "EffectIDs PersistentEffectIDs", "SkillEffect"},
        {"Chapter", "TreasureIDs", "Treasure"},
        {"Endless", "TreasureIDs", "Treasure"},
        {"Mall", "Reward", "Reward"},
    };
    for (const auto& [table, columns, target] : references) ExpectColumns(table, columns, RowOf(target));

    // The releaser tables differ in their columns, so the two conditions below pick those that
    // each table is checked for. The effects of Persistent are in OnOffEffectIDs, which the list
    // above covers.
    for (const std::string releaser : {"Instant", "Persistent", "Delay", "AttachEffect", "StrikeBack"}) {
        const std::string table = "SkillReleaser" + releaser;
        ExpectColumns(table, "ReleaseCondition", RowOf("SkillCondition"));
        if (releaser != "Persistent") ExpectColumns(table, "EffectIDs", RowOf("SkillEffect"));
        if (releaser != "AttachEffect" && releaser != "StrikeBack")
            ExpectColumns(table, "TargetPicker", RowOf("SkillTargetPicker"));
    }
    // A skill and its releaser are tied by an equal key instead of a column. ReleaseType chooses
    // the table: a skill of type Instant needs a row with its own key in
    // TableSkillReleaserInstant.
    for (const auto& skill : Sheet::Table("SkillAttr").Rows)
        Expect(RowOf("SkillReleaser" + EnumName(SkillReleaserType{skill.Number("ReleaseType")})), skill.Key,
               skill.Place);

    ExpectColumns("Reward", "Item", ITEM);
    ExpectColumns("Sign", "RewardItem", ITEM);
    ExpectColumns("Task", "TaskRewardItem", ITEM);
    ExpectColumns("TaskActivation", "ActivationRewardItem", ITEM);
}

TEST_F(ContentReferences, RowsThatParametersAndArmiesNameExist) {
    using enum SkillEffectType;
    // The position in the list is the position in EffectParams. For Deform the first parameter is
    // a row of TableUnitCard and the second one of TableSkillAction. Parameters beyond the list,
    // and effect types not named here, are not taken for ids.
    const std::map<SkillEffectType, std::vector<const char*>> parameters{{AddBuff, {"BuffAttr"}},
                                                                         {Summon, {"UnitCard"}},
                                                                         {Deform, {"UnitCard", "SkillAction"}},
                                                                         {AddSkill, {"SkillAttr"}},
                                                                         {CreateCarrier, {"SkillCarrier"}},
                                                                         {PlayAnimation, {"SkillAction"}}};
    for (const auto& effect : Sheet::Table("SkillEffect").Rows) {
        const auto tables = parameters.find(SkillEffectType{effect.Number("EffectType")});
        const auto ids = effect.Numbers("EffectParams");
        // The test for end() has to come first, as it guards the use of tables->second. A
        // parameter that the row lacks is looked up as an empty name, which reports the row
        // instead of reading past the end of ids.
        for (std::size_t i = 0; tables != parameters.end() && i < tables->second.size(); ++i)
            Expect(RowOf(tables->second[i]), i < ids.size() ? std::to_string(ids[i]) : "", effect.Place);
    }
    // AttrVals holds skill ids for this one type of blessing; for the others it is not looked up.
    for (const auto& bless : Sheet::Table("Bless").Rows)
        if (BlessType{bless.Number("BlessType")} == BlessType::AddSkill)
            Expect(RowOf("SkillAttr"), bless.Numbers("AttrVals"), bless.Place);
    for (const auto& affix : Sheet::Table("Affix").Rows) {
        // For type 1 the AttrID is not taken as a skill. For the rest the same id must lead to a
        // skill and to a description.
        if (affix.Number("AffixType") == 1) continue;
        Expect(RowOf("SkillAttr"), affix.Text("AttrID"), affix.Place);
        Expect(TEXT, "AffixDesc_" + affix.Text("AttrID"), affix.Place);
    }

    for (const auto& [table, column] :
         {std::pair{"Level", "LevelMonsters"}, {"EquipmentAwake", "LevelMonsters"}, {"EquipmentAwake", "LevelUnits"}}) {
        for (const auto& row : Sheet::Table(table).Rows) {
            // A new set for each row and column, so the opponents and the player's own units of
            // one awakening battle may use the same position numbers.
            std::set<int> places;
            for (const LevelMonster& slot : DataParser::Parse<SlotList>(row.Text(column))) {
                // insert() reports false for a position that is already taken. It runs after the
                // range check, so a position such as 19 fails without being stored.
                row.Require(slot.MonsterPos >= 1 && slot.MonsterPos <= 18 && places.insert(slot.MonsterPos).second,
                            "each unit has a cell of its own");
                Expect(RowOf("UnitCard"), std::to_string(slot.MonsterID), row.Place);
                Expect(RowOf("Equipment"), slot.EquipmentIDs, row.Place);
            }
        }
    }
}

TEST_F(ContentReferences, AssetsAndTextsThatTablesNameExist) {
    struct Reference {
        const char *Table, *Columns;
        // Refers to one of the constants above, which live as long as the program does.
        const Target& Kind;
        // One or more names split at spaces, each of which has to exist. With "Avatar_{0}
        // Display_{0}" a UnitID of 110101 calls for both Avatar_110101 and Display_110101. Left
        // out, the cell itself is the name.
        const char* Patterns = "{0}";
    };
    const Reference references[] = {
        {"UnitCard", "HeadIcon", SPRITE},
        {"UnitCard", "Race", SPRITE, "Race_{0}"},
        {"UnitCard", "Level", SPRITE, "QualityBg_{0}"},
        {"UnitCard", "UnitID", TEMPLATE, "Avatar_{0} Display_{0}"},
        {"UnitCard", "UnitPutSE UnitDieSE UnitGetSE UnitClickSE", SOUND},
        {"UnitCard", "UnitID", TEXT, "UnitName_{0}"},
        {"UnitCard", "Race", TEXT, "Race_{0}"},
        {"Hero", "HeroIcon HeroPaint SkillIcon", SPRITE},
        {"Hero", "HeroID", TEXT, "HeroName_{0} HeroDesc_{0} HeroSkillName_{0} HeroSkillDesc_{0}"},
        {"Treasure", "TreasureIcon", SPRITE},
        {"Treasure", "AttrIDs", SPRITE, "Attr_{0}"},
        {"Treasure", "TreasureID", TEXT, "TreasureName_{0} TreasureDesc_{0}"},
        {"Bless", "BlessIcon", SPRITE},
        {"Bless", "BlessID", TEXT, "BlessName_{0} BlessDesc_{0}"},
        {"Equipment", "EquipmentIcon", SPRITE},
        {"Equipment", "EquipmentID", TEXT, "EquipmentName_{0} EquipmentDesc_{0}"},
        {"Equipment", "AttrIDs", TEXT, "Attribute_{0}"},
        {"EquipmentAwake", "LevelBg", SPRITE},
        {"SkillCard", "SkillIcon", SPRITE},
        {"SkillCard", "SkillID", TEXT, "SkillName_{0} SkillDesc_{0}"},
        {"SkillCarrier", "CarrierPrefab SenderFx ReceiverFx", TEMPLATE},
        {"SkillCarrier", "ReleaseSE EffectSE", SOUND},
        {"SkillEffect", "EffectFx", TEMPLATE},
        {"SkillEffect", "EffectSE", SOUND},
        {"SkillReleaserPersistent", "SenderPersistentFx", TEMPLATE},
        {"SkillReleaserAura", "SenderFx AuraFx", TEMPLATE},
        {"BuffAttr", "OnFx PersistentFx OffFx", TEMPLATE},
        {"Fx", "FxID", TEMPLATE},
        {"Chapter", "ChapterIcon", SPRITE},
        {"Level", "LevelBg", SPRITE},
        {"Endless", "LevelBg", SPRITE},
        {"Item", "Id", SPRITE, "Icon_Item_{0}"},
        {"Item", "Id", TEXT, "ItemName_{0} ItemDesc_{0} ItemTip_{0}"},
        {"Task", "TaskID", TEXT, "TaskDesc_{0}"},
        {"PlayerHead", "HeadIcon", SPRITE},
        {"GameServerName", "ID", TEXT, "ServerName_{0}"},
    };
    for (const auto& [table, columns, kind, patterns] : references)
        for (const auto pattern : Words(patterns)) ExpectColumns(table, columns, kind, pattern);

    // Tutorial chapters are let off, so they need no name.
    for (const auto& chapter : Sheet::Table("Chapter").Rows)
        if (chapter.Text("IsGuide") != "true") Expect(TEXT, "ChapterName_" + chapter.Key, chapter.Place);
    for (const auto& goods : Sheet::Table("Mall").Rows) {
        if (!goods.Text("ProductID").empty()) Expect(TEXT, "StandIn_Product_" + goods.Text("ProductID"), goods.Place);
        // The first reward decides which kind of goods this is. at(0) throws on an empty list,
        // which fails the test.
        const auto* reward = Sheet::Table("Reward").Find(goods.Numbers("Reward").at(0));
        // A reward without a row is already reported by RowsThatTablesNameExist, so it is passed
        // over here, before it would be dereferenced.
        if (!reward || CommodityType{goods.Number("Type")} != CommodityType::ResourceShop) continue;
        // The names of picture and text are put together from the item's type. The picture also
        // takes the Sort column, so each position in the shop needs a picture of its own type and
        // number.
        const ItemType kind = ItemTypeOf(reward->Number("Item"));
        Expect(SPRITE, Format("Gift_{0}_{1}", kind, goods.Text("Sort")), goods.Place);
        Expect(TEXT, Format("ResourceShop_{0}", kind), goods.Place);
    }
}

TEST_F(ContentReferences, EveryCarrierTemplateHoldsItsKindAndWhatItDrawsWith) {
    for (const auto& carrier : Sheet::Table("SkillCarrier").Rows) {
        const SkillCarrierType kind{carrier.Number("CarrierType")};
        const std::string name = carrier.Text("CarrierPrefab");
        // A missing template is reported by the test of assets above. Leaving it out here keeps
        // one mistake from showing up twice.
        if (kind == SkillCarrierType::None || !Templates::Exists(name)) continue;
        // TemplateFault answers with an empty text when the template suits the kind; otherwise its
        // answer appears in the failure.
        EXPECT_EQ(CarrierLauncher::TemplateFault(Templates::Find(name), kind), "") << carrier.Place << ": " << name;
    }
}

TEST_F(ContentReferences, EveryFigureHasEveryClipThatABattlePlays) {
    // These clips are asked for whatever the tables say. The names from TableSkillAction join
    // them, and the set drops those that many actions share.
    std::set<std::string> clips{"idle", "move", "pick", "down", "die"};
    for (const auto& action : Sheet::Table("SkillAction").Rows) clips.insert(action.Text("ActionName"));
    for (const auto& unit : Sheet::Table("UnitCard").Rows) {
        const auto figure = Templates::Instantiate("Avatar_" + unit.Key)->GetComponentInChildren<Skeleton>();
        // Each figure is held to the clips of all actions, not just to those of its own skills, so
        // a new action name calls for a clip in all figures.
        for (const auto& clip : clips) unit.Require(figure->HasClip(clip), "its figure has the clip " + clip);
    }
}

TEST_F(ContentReferences, WhatSettingsNameExists) {
    // The code plays these sounds by enumerator, so each name has to match a pack's AudioName
    // letter for letter. None means silence and needs no pack.
    for (const auto& [type, name] : ENUMERATORS<AudioClipType>)
        if (type != AudioClipType::None) Expect(SOUND, std::string(name), "AudioSettings.json");
    for (const AudioPack& pack : BQGame::GetSettings<AudioSettings>().AudioPacks)
        for (const auto& clip : pack.myClips)
            EXPECT_TRUE(AssetPackage::Instance().HasSound(clip)) << "AudioSettings.json: " << clip;
    // Maps count from 1 and their pictures have three digits: map 7 uses BG007. Raising MapCount
    // therefore needs a new picture as well.
    for (int map = 1; map <= BQGame::GetSettings<GameSettings>().MapCount; ++map)
        Expect(SPRITE, Format("BG{0:D3}", map), "GameSettings.json");

    const auto& guide = BQGame::GetSettings<GuideSettings>();
    // Single ids are wrapped into lists so that one loop can check them all.
    const std::pair<const char*, std::vector<int>> named[] = {
        {"Chapter", {guide.GuideChapterID}},   {"Equipment", {guide.GuideEquipmentID}},
        {"UnitCard", guide.GuideUnitList},     {"Bless", guide.GuideBlessList},
        {"Treasure", guide.GuideTreasureList}, {"Hero", guide.GuideHeroFragmentList}};
    for (const auto& [table, ids] : named) Expect(RowOf(table), ids, "GuideSettings.json");
}

// Building a template logs each unknown sprite, component, field and path with its file and line.
TEST_F(ContentReferences, EveryTemplateBuildsAndItsTextsExist) {
    for (const auto& file : Resources::List("", ".xml")) {
        // One that takes parameters is built as part of those that use it.
        const std::string name = std::filesystem::path(file).stem();
        const bool isTemplate = file.starts_with("templates/") || file.starts_with("scenes/");
        // The "<Template " element marks a file that uses another template; it is looked for in
        // the raw text, before anything is built.
        if (!isTemplate || Resources::Read(file)->find("<Template ") != std::string::npos) continue;
        const auto prototype = Templates::Find(name);
        // Ends the test at the first template that fails to build, since the next line needs the
        // prototype.
        ASSERT_TRUE(prototype) << name;
        // A label with an empty key is let through; one with a key is reported with its path
        // inside the template.
        for (const auto& text : prototype->GetComponentsInChildren<LangText>(true))
            if (!text->Key.empty()) Expect(TEXT, text->Key, text->GetNode()->Path());
    }
}

TEST_F(ContentReferences, TextsThatTheCodeNamesExist) {
    // Finds quoted keys that begin with a known group, an underscore and a capital.
    // "Main_FreeChance" matches, while "Main_Level" followed by a plus is only the start of a key
    // and does not. The raw string needs its own delimiter because the pattern contains a bracket
    // followed by a quote. A new group of texts has to be added here to be checked.
    const std::regex key(
        R"re("((Account|Awake|Common|Endless|Game|Main|MonthlyCard|Net|Purchase|Settings|SignIn)_[A-Z]\w*)"(?! *\+))re");
    // These two look like keys but are names of events.
    const std::set<std::string> analyticsNames{"Game_Times", "Purchase_Init"};
    // The sources are expected beside the content folder. canonical() throws if the content folder
    // does not exist.
    const auto sources = std::filesystem::canonical(Application::Current().ContentFolder()).parent_path() / "src";
    for (const auto& file : std::filesystem::recursive_directory_iterator(sources)) {
        if (!file.is_regular_file()) continue;
        const std::string text = ReadFile(file.path()).value();
        for (const auto line : Split(text, '\n')) {
            // A quick test that spares most lines the slow regular expression. Lines that mention
            // EventKey hold names of events, not of texts.
            if (line.find('"') == line.npos || line.find('_') == line.npos || line.find("EventKey") != line.npos)
                continue;
            // The iterator points into text, which has to stay alive through the loop. Group 1 is
            // the key without its quotes; group 2 would be just its prefix.
            for (std::cregex_iterator match(line.data(), line.data() + line.size(), key), end; match != end; ++match)
                if (!analyticsNames.contains(match->str(1))) Expect(TEXT, match->str(1), file.path().filename());
        }
    }
}

TEST_F(ContentReferences, EveryTextIsDefinedOnceInBothLanguagesWithTheSamePlaces) {
    const auto places = [](const std::string& text) {
        std::string digits;
        // Takes the one character after each brace, so a place with a format such as {0:D3} counts
        // as 0. "{1} of {0}, {1}" gives "101", which is sorted to "011" and reduced to "01".
        // Languages may thus order or repeat their places differently. Sorting comes first because
        // unique() drops only neighbours.
        for (auto at = text.find('{'); at != text.npos; at = text.find('{', at + 1)) digits += text[at + 1];
        std::ranges::sort(digits);
        digits.erase(std::unique(digits.begin(), digits.end()), digits.end());
        return digits;
    };
    // What the code fills in; a text that lacks a place drops the number.
    const std::map<std::string, std::string, std::less<>> arguments{
        {"Game_SpeedLeft", "01"},      {"Main_FreeChance", "012"}, {"Main_UpgradeRequired", "012"},
        {"Awake_InfoShow", "01"},      {"Main_AllUnits", "0"},     {"Game_Timeout", "0"},
        {"Main_PassUnlock", "0"},      {"Settings_Server", "0"},   {"SignIn_Day", "0"},
        {"MonthlyCard_TimeDown", "0"}, {"Account_NewTip", "0"},    {"Main_TalkTooMuch", "0"},
        {"Main_LevelProgress", "01"}};
    // Declared outside the loop over the files, so a key that appears in two files is caught too.
    std::set<std::string> keys;
    for (const auto& file : Resources::List("lang", ".csv")) {
        for (const auto& row : Sheet(file, 0).Rows) {
            const auto &english = row.Text("English"), &chinese = row.Text("ChineseSimplified");
            row.Require(keys.insert(row.Key).second, "a key is defined once");
            row.Require(!english.empty() && !chinese.empty(), "a text has both languages");
            row.Require(places(english) == places(chinese), "both languages fill the same places");
            // For the keys listed above the places must match exactly: Main_FreeChance has to use
            // 0, 1 and 2, no fewer and no more.
            const auto filled = arguments.find(row.Key);
            if (filled != arguments.end()) row.Require(places(english) == filled->second, "it has the code's places");
            if (row.Key.starts_with("HeroSkillDesc_") || row.Key.starts_with("TreasureDesc_"))
                row.Require(places(english) == "0", "it shows the value of the level or star");
        }
    }
    // The other direction: a listed key that was renamed or removed in the language files would
    // otherwise drop out of the check unnoticed.
    for (const auto& [key, filled] : arguments) EXPECT_TRUE(keys.contains(key)) << key;
}

}  // namespace
}  // namespace threefold
