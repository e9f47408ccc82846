#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>

#include "battle/run/BattleChapter.h"
#include "engine/canvas/Text.h"
#include "engine/core/Format.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/kernel/ProcedureManager.h"
#include "framework/services/LanguageManager.h"
#include "play/screens/ScreenCatalog.h"
#include "standin/server/Account.h"

namespace threefold {
namespace {

struct Display {
    const char* Name;
    SystemLanguage Language;
    Vec2i Size;
};

void PrintTo(const Display& display, std::ostream* out) {
    *out << display.Name;
}

// THREEFOLD_SCREENS=Mail limits the test to the samples with that in their name; THREEFOLD_SCREENSHOTS saves them.
class EveryScreen : public testing::TestWithParam<Display> {
protected:
    void ShowAll(Backdrop where) {
        for (const ScreenSample& sample : ScreenSample::All()) {
            if (sample.Where != where || (only && sample.Name.find(only) == std::string::npos)) continue;
            SCOPED_TRACE(sample.Name);
            const auto before = UIManager::Instance().ActivePanels();
            EXPECT_NO_THROW(sample.Open(game));
            game.Wait(0.8f);
            CheckWhatIsShown();
            game.Screenshot(Format("{0}/{1}", GetParam().Name, sample.Name));
            CloseAllBut(before);
        }
    }

    void CheckWhatIsShown() {
        static const std::regex RAW_KEY(R"([A-Z][A-Za-z]+_\w+|\{\d)");
        const auto root = UIManager::Instance().UIRoot()->GetNode();
        for (const auto& text : root->GetComponentsInChildren<Text>()) {
            const std::string where = Format("\"{0}\" at {1}", text->GetText(), text->GetNode()->Path());
            EXPECT_FALSE(text->Overflows()) << where;
            EXPECT_FALSE(std::regex_search(text->GetText(), RAW_KEY)) << where;
        }
        for (const auto& panel : root->GetComponentsInChildren<IUILogic>())
            shown.insert(ComponentClass::Of(*panel)->Name);
        game.App().Draw();
    }

    // Closing one panel may open another.
    void CloseAllBut(const std::vector<Ref<IUILogic>>& kept) {
        for (int round = 0; round < 3; ++round) {
            for (const auto& panel : std::vector(UIManager::Instance().ActivePanels()))
                if (std::ranges::count(kept, panel.Get(), &Ref<IUILogic>::Get) == 0)
                    UIManager::Instance().ClosePanel(panel);
            game.Step(2);
        }
    }

    const char* only = std::getenv("THREEFOLD_SCREENS");
    GameDriver game{{}, {.ScreenSize = GetParam().Size}};
    std::set<std::string> shown;
};

TEST_P(EveryScreen, IsBoundTranslatedAndFitsItsTexts) {
    game.SkipToHome({.PassedChapters = 5, .Diamonds = 12800}, [](standin::Account& account) {
        account.Grant({{102, 5}, {108, 2}, {109, 400}, {110, 12}, {400001, 35}, {400002, 60}, {400003, 8}});
        for (int treasure = 300001; treasure <= 300020; treasure += 2) account.Grant({{treasure, 1 + treasure % 7}});
    });
    LanguageManager::Instance().SetLangType(GetParam().Language);
    ProcedureManager::Instance().ChangeProcedure<ProcedureMain>(true);
    game.WaitForHome();
    game.Wait(1);
    CloseAllBut({UIManager::Instance().GetPanel("UIPanelMain"), UIManager::Instance().GetPanel("UIPanelIPadMask")});
    ShowAll(Backdrop::Home);

    BattleChapter::Instance().StartChapter(9003, true);
    ProcedureManager::Instance().ChangeProcedure<ProcedureChapter>();
    game.WaitForBattle();
    if (game.Find("UIPanelTreasureCheck")) game.Tap("UIPanelTreasureCheck/Btn@Close");
    game.Wait(0.5f);
    ShowAll(Backdrop::Battle);

    for (const auto& line : LoggedLines()) EXPECT_FALSE(line.starts_with("There is no text")) << line;
    for (const auto& name : ComponentClass::Names())
        EXPECT_TRUE(only || !name.starts_with("UIPanel") || shown.contains(name)) << name << " has no sample";
}

INSTANTIATE_TEST_SUITE_P(, EveryScreen,
                         testing::Values(Display{"English_9x16", SystemLanguage::English, {540, 960}},
                                         Display{"English_9x20", SystemLanguage::English, {432, 960}},
                                         Display{"English_3x4", SystemLanguage::English, {720, 960}},
                                         Display{"Chinese_9x16", SystemLanguage::ChineseSimplified, {540, 960}},
                                         Display{"Chinese_9x20", SystemLanguage::ChineseSimplified, {432, 960}},
                                         Display{"Chinese_3x4", SystemLanguage::ChineseSimplified, {720, 960}}),
                         [](const auto& test) { return test.param.Name; });

}  // namespace
}  // namespace threefold
