/*
 * Opens the shared dialogs as game code does, then taps, waits and reads the outcome from the node
 * tree, the player's data or a string that the callbacks append to. Simulated time matters
 * throughout: panels need a moment to open and close, and several cases check what happens inside
 * that moment. Most cases also pass their panel through a common check for overflowing text, which
 * takes a screenshot.
 */
#include <gmock/gmock.h>

#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Text.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "framework/dialogs/MaskPanels.h"
#include "framework/dialogs/RewardList.h"
#include "framework/dialogs/UIPanelCommonDescription.h"
#include "framework/dialogs/UIPanelItemDetail.h"
#include "framework/dialogs/UIPanelReward.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

struct Dialogs : testing::Test {
    void Ask(const std::string& name, int buttons = 2) {
        // The callbacks run after this function has returned, so they capture `name` by value,
        // although it is a reference here.
        UIUtils::ShowConfirm(
            "Leave the battle?", "Your progress in this chapter is kept, and you can carry on later.",
            [=, this] { Answers += name + ":yes "; }, [=, this] { Answers += name + ":no "; }, buttons);
    }
    void Look(std::string_view panel) {
        // This moves the clock on, so tests that measure a delay have to count these 0.4 s.
        Game.Wait(0.4f);
        for (const auto& text : Game.Get(panel)->GetComponentsInChildren<Text>())
            EXPECT_FALSE(text->Overflows()) << text->GetText();
        // The running number keeps shots of the same panel within a test apart.
        Game.Screenshot(Format("{0}-{1}", panel, ++Shots));
    }

    FrameworkDriver Game;
    std::string Answers;
    int Shots = 0;
};

TEST_F(Dialogs, AQuestionIsAnsweredOnceAndOnlyTheLatest) {
    // Replaced before it is answered, this question must run neither of its callbacks.
    Ask("dropped");
    Ask("first");
    Look("UIPanelConfirm");
    // Both points are taken up front, because the taps are aimed at the screen and the later ones
    // arrive once the panel has begun to close.
    const Vec2 yes = ScreenRectOf(*Game.Get("Btn@Yes")).Center(), no = ScreenRectOf(*Game.Get("Btn@No")).Center();
    for (const Vec2& tap : {yes, yes, no}) Game.TapAt(tap);
    Game.Wait(0.5f);
    // Hiding a question that already has its answer must not add a "no".
    UIUtils::HideConfirm();
    EXPECT_EQ(Answers, "first:yes ");

    // With one button there is nothing to decline with, yet hiding the unanswered question still
    // counts as "no".
    Ask("second", 1);
    EXPECT_FALSE(Game.Find("Btn@No"));
    UIUtils::HideConfirm();
    EXPECT_EQ(Answers, "first:yes second:no ");
}

TEST_F(Dialogs, AnAnswerMayAskTheNextQuestion) {
    // The new question opens from inside the answer to the old one, so closing the first must not
    // take the second with it.
    UIUtils::ShowConfirm("", "", [this] { Ask("next"); });
    Game.Tap("Btn@Yes");
    Game.Wait(0.5f);
    Game.Tap("Btn@No");
    Game.Wait(0.5f);
    EXPECT_EQ(Answers, "next:no ");
}

TEST_F(Dialogs, ASecondToastStartsOverAndBlocksNothing) {
    UIUtils::ShowTips("First");
    Game.Wait(1.5f);
    UIUtils::ShowTips("Your army is full: level up to place more units");
    Look("UIPanelTips");
    EXPECT_EQ(Game.Get("Cvg@Bg")->AnchoredPosition().y, 100);
    EXPECT_FALSE(Game.CanTap(Game.Get("UIPanelTips")));
    // With the 0.4 s spent in Look, the second toast is now 1.5 s old and still there; at 1.7 s it
    // is gone. Its time therefore runs from the second call, not the first.
    Game.Wait(1.1f);
    EXPECT_TRUE(Game.Find("UIPanelTips"));
    Game.Wait(0.2f);
    EXPECT_FALSE(Game.Find("UIPanelTips"));
}

TEST_F(Dialogs, TheBusyIndicatorBlocksAtOnceAndShowsLate) {
    Ask("under");
    UIUtils::ShowWaitingForce(true, 0.8f);
    Game.Wait(0.6f);
    // The repeated call restarts the delay: 1.2 s after the first call, but 0.6 s after this one,
    // the panel is still transparent. It blocks taps all the same.
    UIUtils::ShowWaitingForce(true, 0.8f, "Reconnecting...");
    Game.Wait(0.6f);
    EXPECT_EQ(Game.Get<CanvasGroup>("Cvg@Main")->Alpha(), 0);
    EXPECT_FALSE(Game.CanTap(Game.Get("Btn@Yes")));
    Look("UIPanelWaiting");
    EXPECT_EQ(Game.Get<CanvasGroup>("Cvg@Main")->Alpha(), 1);

    // With game time stopped the spinner must keep turning, so it has to run on unscaled time.
    Time::SetScale(0);
    const float angle = Game.Get("Tsf@Loading")->Rotation();
    Game.Step(2);
    EXPECT_NE(Game.Get("Tsf@Loading")->Rotation(), angle);
    UIUtils::ShowWaiting(false);
    EXPECT_TRUE(Game.CanTap(Game.Get("Btn@Yes")));
}

TEST_F(Dialogs, AHelpTextOpensAtItsTopWithOnlyItsOwnParagraphs) {
    const DescriptionData paragraph{
        "Merging", "Three copies of a unit merge into one of the next level, which keeps their equipment."};
    BQUtils::OpenPanel<UIPanelCommonDescription>({"How to play", std::vector(9, paragraph)});
    Game.Wait(0.3f);
    const auto list = Game.Get<ScrollView>("DescriptionInfoList@InfoPanel");
    // Position 0 is the bottom and 1 the top. Scrolling down first gives the second opening
    // something to reset.
    list->SetVerticalPosition(0);
    // The panel is still open and gets reused, so three of its nine paragraphs have to go.
    BQUtils::OpenPanel<UIPanelCommonDescription>({"How to play", std::vector(6, paragraph)});
    Look("UIPanelCommonDescription");
    EXPECT_EQ(list->VerticalPosition(), 1);
    EXPECT_EQ(list->Content()->GetComponentsInChildren<DescriptionItem>().size(), 6u);
    Game.Tap("Btn@BGMask");
    Game.Wait(0.3f);
    EXPECT_FALSE(Game.Find("UIPanelCommonDescription"));
}

TEST_F(Dialogs, RewardsAreGrantedAsTheirPopupOpens) {
    PlayerData& player = PlayerData::Instance();
    const int speedUps = player.SpeedUpCount(), hero = 499001, treasure = 399001;
    TableHero::Instance().Merge("HeroID,HeroIcon,HeroQuality\n499001,Icon_Crown,4");
    TableTreasure::Instance().Merge("TreasureID,TreasureIcon,TreasureQuality\n399001,Icon_Gift,3");
    EXPECT_FALSE(UIUtils::GetReward({}));
    // A lone grant of diamonds returns no popup but is credited all the same.
    EXPECT_FALSE(UIUtils::GetReward({{101, 5}}));
    EXPECT_EQ(player.Diamond(), 5);

    int changes = 0;
    EventManager::Instance().Register(PlayerData::EVT_TREASURE_CHANGE, [&] { ++changes; });
    UIUtils::GetReward({{101, 50}, {105, 2}, {101, 30}, {103, 5}, {hero, 10}, {treasure, 2}, {250000, 1}})->DelClose =
        [this] { Answers = "closed"; };
    // 5 from before plus 50 and 30: an item listed twice is granted twice.
    EXPECT_EQ(player.Diamond(), 85);
    EXPECT_EQ(player.SpeedUpCount(), speedUps + 2);
    EXPECT_EQ(player.GetHeroFragmentCount(hero), 10);
    // Two copies of the treasure raise a single change event.
    EXPECT_EQ(changes, 1);
    Look("UIPanelReward");
    // Cells count from 0 in the order of the list, with a cell for each of the two diamond
    // entries, so the hero is cell 4 and the treasure cell 5.
    EXPECT_EQ(Game.Get<Image>("RewardCell[4]/Hero")->GetSprite()->Name(), "Icon_Crown");
    EXPECT_EQ(Game.Get<Image>("RewardCell[5]/Quality")->GetSprite()->Name(), "QualityBg_3");

    Game.Tap("RewardCell[6]");
    Game.Tap("RewardCell[1]");
    Look("UIPanelItemDetail");
    EXPECT_EQ(Game.Get<Text>("UIPanelItemDetail/Txt@Name")->GetText(), BQUtils::GetLangTxt("ItemName_105"));
    Game.Tap("UIPanelItemDetail/Btn@Close");
    Game.Tap("Btn@OK");
    Game.Wait(0.3f);
    EXPECT_EQ(Answers, "closed");
    // Closing the popup must not grant the rewards a second time.
    EXPECT_EQ(player.Diamond(), 85);
}

TEST_F(Dialogs, TheRewardWindowGrowsWithItsListAndScrollsBeyondTen) {
    // The first cell takes 160 and each further column or row adds 140: five columns are 160 + 4 *
    // 140 = 720, two rows 300. The window adds 80 and 300 around the list but is no narrower than
    // 380 for a single cell. Eleven items would need a third row, so the size stays and the list
    // scrolls.
    for (const auto& [count, window, list] :
         {std::tuple(1, Vec2(380, 460), Vec2(160, 160)), std::tuple(5, Vec2(800, 460), Vec2(720, 160)),
          std::tuple(10, Vec2(800, 600), Vec2(720, 300)), std::tuple(11, Vec2(800, 600), Vec2(720, 300))}) {
        UIUtils::GetReward(ItemPairs(count, {102, 1}));
        Look("UIPanelReward");
        EXPECT_EQ(Game.Get("Rct@Bg")->Size(), window);
        EXPECT_EQ(Game.Get("RewardList@Main")->Size(), list);
        EXPECT_EQ(Game.Get<RewardList>("RewardList@Main")->IsScrollEnabled(), count > 10);
        EXPECT_EQ(Game.Get<ScrollView>("RewardList@Main")->HiddenSize().y > 0, count > 10);
    }
}

TEST_F(Dialogs, AnUnknownItemOrRankIsLoggedAndLeavesNothingStuck) {
    ExpectError("TableItem");
    BQUtils::OpenPanel<UIPanelItemDetail>({.ItemID = 77});
    Game.Step();
    EXPECT_FALSE(Game.Find("UIPanelItemDetail"));

    ExpectError("no row of rank 99");
    // The callback must run even when nothing can be shown, and without a frame passing, or a
    // caller waiting for it would be stuck.
    UIUtils::GetRandomUnit(99, [this] { Answers = "done"; });
    EXPECT_EQ(Answers, "done");
}

TEST_F(Dialogs, OnlyTheAdvertMaskCoversButtons) {
    Game.App().SetScreenSize({1400, 960});
    // Built under the same root as the panels, so that a mask can actually lie over it.
    const auto corner =
        Game.Build(R"(<Button dock="top-left" size="100"/>)", UIManager::Instance().UIRoot()->GetNode());
    BQUtils::OpenPanel<UIPanelIPadMask>();
    Look("UIPanelIPadMask");
    EXPECT_TRUE(Game.CanTap(corner));
    UIUtils::ShowAdsMask(true);
    EXPECT_FALSE(Game.CanTap(corner));
}

}  // namespace
}  // namespace threefold
