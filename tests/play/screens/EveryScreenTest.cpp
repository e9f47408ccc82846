/*
 * Opens the screen samples in six pairings of language and screen size, and checks what each one
 * shows. TourScreens hands each sample to Show, which opens it, lets it settle, inspects the texts
 * and card rows, and takes a screenshot. The names of the panels seen gather in one set, which the
 * test compares with the known component classes once the tour is over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <set>

#include "engine/canvas/LayoutGroups.h"
#include "engine/canvas/Text.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/services/LanguageManager.h"
#include "play/screens/ScreenCatalog.h"
#include "ui/battle/cells/UnitInfo.h"

namespace threefold {
namespace {

// Name ends up in the test's name and the screenshot's path, so it must be unique and hold only
// letters, digits and underscores.
struct Display {
    const char* Name;
    SystemLanguage Language;
    Vec2i Size;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside Display.
void PrintTo(const Display& display, std::ostream* out) {
    *out << display.Name;
}

// THREEFOLD_SCREENS=Mail limits the test to the samples with that in their name; THREEFOLD_SCREENSHOTS saves them.
class EveryScreen : public testing::TestWithParam<Display> {
protected:
    void Show(const ScreenSample& sample) {
        if (only && sample.Name.find(only) == std::string::npos) return;
        SCOPED_TRACE(sample.Name);
        // A sample that throws fails the test but does not end the tour.
        EXPECT_NO_THROW(sample.Open(game));
        game.Wait(0.8f);
        CheckWhatIsShown();
        game.Screenshot(Format("{0}/{1}", GetParam().Name, sample.Name));
    }

    void CheckWhatIsShown() {
        // Finds a language key left untranslated, such as Net_ConnectFail, or a placeholder left
        // unfilled, such as {0}, anywhere in a text.
        static const std::regex RAW_KEY(R"([A-Z][A-Za-z]+_\w+|\{\d)");
        const auto root = UIManager::Instance().UIRoot()->GetNode();
        for (const auto& text : root->GetComponentsInChildren<Text>()) {
            const std::string where = Format("\"{0}\" at {1}", text->GetText(), text->GetNode()->Path());
            EXPECT_FALSE(text->Overflows()) << where;
            EXPECT_FALSE(std::regex_search(text->GetText(), RAW_KEY)) << where;
        }
        for (const auto& panel : root->GetComponentsInChildren<IUILogic>())
            shown.insert(ComponentClass::Of(*panel)->Name);
        CheckButtonLines(*root);
        game.App().Draw();
    }

    // Cards side by side, whatever each holds, have their buttons on one line, and one that is made as tall as another
    // keeps its picture: pictures side by side differ by less than a skill's row.
    static void CheckButtonLines(const Node& root) {
        constexpr float SKILL_ROW = 284;
        std::map<const Node*, std::vector<float>> lines, pictures;
        for (const auto& card : root.GetComponentsInChildren<UnitInfo>()) {
            const Ref<Node> button = card->GetNode()->Find("Btn@Click");
            // Only cards in a horizontal row with a visible button are compared. They are grouped
            // by parent, so separate rows may differ.
            if (!button || !button->ActiveInHierarchy() || !card->GetNode()->Parent()->GetComponent<HorizontalLayout>())
                continue;
            lines[card->GetNode()->Parent().Get()].push_back(ScreenRectOf(*button).Center().y);
            if (const Ref<Node> picture = card->GetNode()->Find("Body/Portrait"))
                pictures[card->GetNode()->Parent().Get()].push_back(picture->Size().y);
        }
        for (const auto& [row, heights] : lines) {
            for (const float height : heights) EXPECT_NEAR(height, heights.front(), 0.5f) << row->Path();
        }
        // Heights of 300 and 500 pass, being 200 apart; 300 and 584 fail, as the limit itself is
        // excluded.
        for (const auto& [row, heights] : pictures)
            EXPECT_LT(std::ranges::max(heights) - std::ranges::min(heights), SKILL_ROW) << row->Path();
    }

    // Null when the variable is unset. An empty value matches each sample's name, yet still turns
    // off the search for panels without a sample.
    const char* only = std::getenv("THREEFOLD_SCREENS");
    GameDriver game{{}, {.ScreenSize = GetParam().Size}};
    std::set<std::string> shown;
};

TEST_P(EveryScreen, IsBoundTranslatedAndFitsItsTexts) {
    TourScreens(game, GetParam().Language, [this](const ScreenSample& sample) { Show(sample); });

    for (const auto& line : LoggedLines()) EXPECT_FALSE(line.starts_with("There is no text")) << line;
    // A limited tour leaves panels out on purpose, so this holds only for a full one.
    for (const auto& name : ComponentClass::Names())
        EXPECT_TRUE(only || !name.starts_with("UIPanel") || shown.contains(name)) << name << " has no sample";
}

// The height stays at 960 while the width sets the shape: 432 gives 9:20, 540 gives 9:16 and 720
// gives 3:4.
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
