/*
 * Checks how a key becomes text, font or sprite for a chosen language, and how components in a
 * scene follow a change of language. Texts come from settings given to the driver, so each test
 * knows exactly which languages a key has. A lookup that finds nothing ends in the key itself, so
 * there is always something to show. The last test reads the packaged sheets themselves and checks
 * that they are complete.
 */
#include "framework/services/LanguageManager.h"

#include <gmock/gmock.h>

#include "engine/assets/Resources.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/render/Sprite.h"
#include "framework/kernel/Csv.h"
#include "framework/services/LanguageExtension.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

using enum SystemLanguage;

// The numbers are SystemLanguage values: 10 is English, 40 simplified and 41 traditional Chinese.
// An & in a text stands for a line break.
constexpr const char* ITEMS = R"(LanguageSettings.Items=[
    {"Key": "Both", "LangStrs": [{"LangType": 10, "LString": "A&{0}"}, {"LangType": 40, "LString": "甲{0}"}]},
    {"Key": "OnlyEnglish", "LangStrs": [{"LangType": 10, "LString": "Icon_Coin"}]},
    {"Key": "OnlyChinese", "LangStrs": [{"LangType": 40, "LString": "乙"}]}])";

TEST(LanguageManager, FallsBackToTheDefaultLanguageAndThenToTheKey) {
    const FrameworkDriver game({ITEMS});
    // An unknown language and a missing translation both fall back to English, and traditional
    // Chinese reads the simplified text. OnlyChinese has no English to fall back on, so the key is
    // returned, and a returned key keeps its & unchanged. GetText leaves {0} in place.
    const std::tuple<const char*, SystemLanguage, const char*> cases[] = {
        {"Both", English, "A\n{0}"},
        {"Both", Unknown, "A\n{0}"},
        {"Both", Chinese, "甲{0}"},
        {"Both", ChineseTraditional, "甲{0}"},
        {"OnlyEnglish", Chinese, "Icon_Coin"},
        {"OnlyChinese", English, "OnlyChinese"},
        {"No&Key", English, "No&Key"},
        {"Common_Cancel", Chinese, "取消"},
    };
    for (const auto& [key, language, text] : cases) {
        LanguageManager::Instance().SetLangType(language);
        EXPECT_EQ(LanguageManager::Instance().GetText(key), text);
    }
    EXPECT_TRUE(WasLogged("There is no text for the key No&Key"));
}

TEST(LanguageManager, MapsChineseAndChoosesTheFontOfTheMappedLanguage) {
    // Turning TraditionalToSimple off keeps the two scripts apart, so each can show its own font
    // and text.
    const FrameworkDriver game({"LanguageSettings.IsDebug=true", "LanguageSettings.TraditionalToSimple=false",
                                R"(LanguageSettings.Fonts=[{"LangType": 40, "LangFont": "Hans"},
                                                           {"LangType": 41, "LangFont": "Hant"}])",
                                R"(LanguageSettings.Items=[{"Key": "Script", "LangStrs": [
                                    {"LangType": 40, "LString": "简"}, {"LangType": 41, "LString": "繁"}]}])"});
    LanguageManager& language = LanguageManager::Instance();
    // The starting language has not been mapped yet, and the fonts list only the mapped values, so
    // there is no font. Passing the same Chinese to SetLangType below turns it into
    // ChineseSimplified.
    EXPECT_EQ(language.LangType(), Chinese);
    EXPECT_EQ(language.LangFont(), "");

    const std::tuple<SystemLanguage, SystemLanguage, const char*, const char*> cases[] = {
        {Chinese, ChineseSimplified, "Hans", "简"},
        {ChineseTraditional, ChineseTraditional, "Hant", "繁"},
        {English, English, "", "Script"},
    };
    for (const auto& [set, mapped, font, text] : cases) {
        language.SetLangType(set);
        EXPECT_EQ(language.LangType(), mapped);
        EXPECT_EQ(language.LangFont(), font);
        EXPECT_EQ(language.GetText("Script"), text);
    }
}

TEST(LanguageManager, ShownContentFollowsASwitchAndHiddenContentCatchesUp) {
    // The device is set to Chinese while the texts start in English. That difference separates
    // LangImageSys, which follows the device, from LangImageSet, which follows the chosen
    // language.
    FrameworkDriver game({ITEMS}, {.SystemLocale = "zh_CN"});
    const auto root = game.Build(R"(
        <Node>
          <Text name="Shown" LangText.key="Both" LangText.params="7"/>
          <Text name="Hidden" LangText.key="OnlyChinese" active="false"/>
          <Text name="Literal" text="12" with="LangText"/>
          <Image name="Keyed" LangImage.key="OnlyEnglish"/>
          <Image name="Set" LangImageSet.langSprites="English|Icon_Coin;ChineseSimplified|Icon_Star"/>
          <Image name="Device" LangImageSys.langSprites="English|Icon_Coin;ChineseSimplified|Icon_Star"/>
        </Node>)");
    const auto sprite = [&](const char* name) { return game.Get<Image>(name)->GetSprite()->Name(); };
    game.Step(2);
    EXPECT_EQ(game.Get<Text>("Shown")->GetText(), "A\n7");
    // The translated text is used as the name of the sprite.
    EXPECT_EQ(sprite("Keyed"), "Icon_Coin");
    EXPECT_EQ(sprite("Set"), "Icon_Coin");
    EXPECT_EQ(sprite("Device"), "Icon_Star");

    // No frame passes before the checks, so visible text must change within this call and hidden
    // text on activation. Icon_Star has already been loaded for Device, so Set can show it at once
    // too.
    LanguageManager::Instance().SetLangType(ChineseSimplified);
    root->Find("Hidden")->SetActive(true);
    EXPECT_EQ(game.Get<Text>("Shown")->GetText(), "甲7");
    EXPECT_EQ(game.Get<Text>("Hidden")->GetText(), "乙");
    // This component was given no key, so it must leave the text alone.
    EXPECT_EQ(game.Get<Text>("Literal")->GetText(), "12");
    EXPECT_EQ(sprite("Set"), "Icon_Star");
}

TEST(LanguageExtension, FormatsOnlyWithArguments) {
    FrameworkDriver game;
    const auto text = game.Build("<Text/>")->GetComponent<Text>();
    // Without arguments the text is taken as it stands, braces included. With one, each doubled
    // brace becomes a single brace and {0} becomes 5.
    LanguageExtension::SetText(text, "{{{0}}}");
    EXPECT_EQ(text->GetText(), "{{{0}}}");
    LanguageExtension::SetText(text, "{{{0}}}", 5);
    EXPECT_EQ(text->GetText(), "{5}");
}

TEST(LanguageSheets, DefineEachKeyOnceAndInEveryLanguage) {
    const Driver driver;
    std::map<std::string, std::string> sheetOfKey;
    for (const std::string& sheet : Resources::List("lang", ".csv")) {
        const auto rows = Csv::Parse(Resources::Read(sheet).value()).value();
        for (const Csv::Row& row : std::span(rows).subspan(1)) {
            // A failed emplace leaves the first sheet in the map, so the message can name both
            // places.
            EXPECT_TRUE(sheetOfKey.emplace(row[0], sheet).second)
                << row[0] << " is in " << sheetOfKey[row[0]] << " and in " << sheet;
            // Catches a short row and a blank cell alike. Under three headings, a row of three
            // cells with one blank counts 2 and fails.
            EXPECT_EQ(row.size() - std::ranges::count(row, ""), rows[0].size()) << row[0] << " in " << sheet;
        }
    }
    // If no sheet were found the loops above would check nothing and pass, so one known key is
    // required.
    EXPECT_TRUE(sheetOfKey.contains("LanguageName"));
}

}  // namespace
}  // namespace threefold
