/*
 * Drives the home screen by taps and swipes and checks what it shows, what it pays and which run
 * it starts. Most tests use one fixture that brings an account with a chosen number of passed
 * chapters straight to the home screen, then compare texts, visible nodes and player data.
 * Restarts in between tell what is kept from what belongs to the session. The last test runs
 * without that fixture, in local mode, and gets to the home screen by leaving the battle.
 */
#include "battle/run/BattleChapter.h"
#include "data/Const.h"
#include "data/GameSettings.h"
#include "data/tables/BonusTables.h"
#include "data/tables/LevelTables.h"
#include "data/tables/UnitTables.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/kernel/ProcedureManager.h"
#include "net/features/NoticeManager.h"
#include "play/OnlineFixture.h"
#include "sdk/game/SDKFake.h"
#include "sdk/game/SDKManager.h"
#include "ui/home/handbook/FoldingList.h"

namespace threefold {

namespace {

class Home : public OnlineFixture {
protected:
    // The chapter in view is the one after the last passed, so 3 shows chapter 4. The second's
    // wait lets the screen settle before a test reads it.
    void StartWith(int passedChapters) {
        game.SkipToHome({.PassedChapters = passedChapters, .Diamonds = 1280});
        game.Wait(1);
    }

    // The name of the chapter in view.
    std::string ChapterShown() { return TextAt("ChapterPage@Main/Pages/Tpl@Page[2]/Txt@Name"); }
    // Chapter IDs are 9000 plus the number: 4 gives "4." followed by the name of chapter 9004.
    static std::string NameOf(int number) {
        return Format("{0}.{1}", number, Const::Name::GetChapterName(9000 + number));
    }

    // Takes fractions of the screen, so a swipe covers the same share at any resolution. From 0.7
    // to 0.25 the finger moves left. The half second at the end lets the page come to rest.
    void Swipe(float fromX, float toX, float y) {
        const Vec2 screen(game.App().Options().ScreenSize);
        game.DragBetween(screen * Vec2(fromX, y), screen * Vec2(toX, y));
        game.Wait(0.5f);
    }

    // Accepts whichever hero the panel has preselected; the caller must already have brought up
    // the hero choice.
    void ChooseHeroAndFight() {
        game.Tap("UIPanelHeroChoose/Btn@Choose");
        game.WaitForBattle();
        game.Wait(1);
    }
};

// With three chapters passed, chapter 4 is open and chapter 5 is the first locked one. The page in
// view is read at index 2 whichever chapter it holds.
TEST_F(Home, PagesThroughTheChaptersAndReopensWhereTheArrowsLeftIt) {
    StartWith(3);
    game.Screenshot("Home");
    EXPECT_EQ(ChapterShown(), NameOf(4));
    EXPECT_EQ(TextAt("Txt@Start"), "Start");
    EXPECT_FALSE(Shows("Btn@Restart") || Shows("Btn@ToLatest"));

    Tap("Btn@NextChapter");
    game.Screenshot("HomeLockedChapter");
    EXPECT_EQ(ChapterShown(), NameOf(5));
    EXPECT_EQ(TextAt("Txt@UnlockCondition"), "Clear chapter 4 to unlock");
    EXPECT_FALSE(Shows("Btn@Start"));
    Open("ChapterPage@Main/Pages/Tpl@Page[2]/Btn@Check", "UIPanelTreasureCheck");
    Close("UIPanelTreasureCheck");

    Tap("Btn@ToLatest");
    // From chapter 4, three steps back reach chapter 1, where the back arrow goes away.
    for (int i = 0; i < 3; ++i) Tap("Btn@LastChapter");
    EXPECT_FALSE(Shows("Btn@LastChapter"));
    // This swipe runs across the lower part of the page and turns the chapter, not the tab. It
    // brings chapter 2 into view, yet the restart returns to chapter 1, the last page reached by
    // the arrows.
    Swipe(0.7f, 0.25f, 0.65f);
    EXPECT_EQ(ChapterShown(), NameOf(2));
    EXPECT_TRUE(Shows("BottomTab2/Gob_On"));
    Restart();
    EXPECT_EQ(ChapterShown(), NameOf(1));
}

// Ten passed would point at chapter 11, but the view stops at 10, with no way forward.
TEST_F(Home, StaysOnTheLastChapterOnceAllArePassed) {
    StartWith(10);
    EXPECT_EQ(ChapterShown(), NameOf(10));
    EXPECT_TRUE(Shows("Btn@Start"));
    EXPECT_FALSE(Shows("Btn@NextChapter") || Shows("Btn@ToLatest"));
}

TEST_F(Home, StartsContinuesAndRestartsAChapter) {
    StartWith(2);
    game.Tap("Btn@Start");
    ChooseHeroAndFight();
    EXPECT_EQ(BattleData::Instance().CurChapterID(), 9003);
    const auto army = [] {
        std::vector<int> ids;
        for (const auto& card : BattleData::Instance().CardList()) ids.push_back(card.UnitID);
        return ids;
    };
    const std::vector<int> startingArmy = army();
    // Two empty lists would compare equal after the restart, so the army has to hold something
    // first.
    ASSERT_FALSE(startingArmy.empty());
    // The coins tell this run from a fresh one.
    game.Server().WithAccount(game.AccountName(), [](standin::Account& account) { account.Runs[0]->set_coin(77); });

    // The 77 coins were set on the server's account, so they reach the client when the run is
    // loaded again.
    Restart();
    game.Screenshot("HomeInProgress");
    EXPECT_EQ(TextAt("Txt@Start"), "Continue");
    EXPECT_EQ(TextAt("ChapterPage@Main/Pages/Tpl@Page[2]/Txt@Record"),
              Format("Level 1 of {0}", TableChapter::Instance().GetData(9003)->LevelCount));
    game.Tap("Btn@Start");
    game.WaitForBattle();
    EXPECT_EQ(army(), startingArmy);
    EXPECT_EQ(BattleChapter::Instance().Coin, 77);

    Restart();
    // The open run belongs to chapter 3. Starting chapter 2 instead asks for a confirmation first,
    // and No must leave that run as it is.
    Tap("Btn@LastChapter");
    Tap("Btn@Start");
    Tap("UIPanelConfirm/Btn@No");
    EXPECT_FALSE(Shows("UIPanelHeroChoose"));
    Tap("Btn@NextChapter");
    Tap("Btn@Restart");
    Tap("UIPanelConfirm/Btn@Yes");
    ChooseHeroAndFight();
    EXPECT_EQ(BattleChapter::Instance().CurChapterID, 9003);
    // Yes gives a new run in the same chapter, so the chapter ID cannot tell them apart; the
    // missing 77 coins do.
    EXPECT_NE(BattleChapter::Instance().Coin, 77);

    Restart();
    // The same question as before, now answered with Yes: chapter 2 takes the place of the run in
    // chapter 3.
    Tap("Btn@LastChapter");
    Tap("Btn@Start");
    Tap("UIPanelConfirm/Btn@Yes");
    ChooseHeroAndFight();
    EXPECT_EQ(BattleChapter::Instance().CurChapterID, 9002);
}

// The buttons follow the page once it settles, so a tap as it turns still answers for the chapter it turns from.
TEST_F(Home, ARestartAskedAsThePageTurnsRestartsTheChapterThatItWasAskedFor) {
    StartWith(2);
    game.Tap("Btn@Start");
    ChooseHeroAndFight();
    Restart();

    // No wait stands between these two taps, so the second lands while chapter 3 is still turning
    // to chapter 4. A pause here would let the buttons change and defeat the test.
    game.Tap("Btn@NextChapter");
    game.Tap("Btn@Restart");
    game.Wait(1);
    // The page must have reached chapter 4 before the confirmation is answered; otherwise a
    // restart that followed the page in view would pass as well.
    ASSERT_EQ(ChapterShown(), NameOf(4));
    Tap("UIPanelConfirm/Btn@Yes");
    ChooseHeroAndFight();
    EXPECT_EQ(BattleChapter::Instance().CurChapterID, 9003);
    // This panel may or may not open with the new run, and it would be in the way of the drag.
    if (Shows("UIPanelTreasureCheck")) Close("UIPanelTreasureCheck");
    game.Drag("UIPanelBattle/HandUnitCard", "MapGrids/Cell_2_2");
    Tap("UIPanelBattle/Btn@Start");
    game.Server().WithAccount(game.AccountName(), [](standin::Account& account) {
        EXPECT_TRUE(account.RunRecords[0].IsOpen);
        // Level IDs are the chapter ID times 1000 plus the level's number, so 9003001 is the first
        // level of chapter 9003.
        EXPECT_EQ(account.RunRecords[0].LevelID, 9003001);
    });
}

TEST_F(Home, AwakeningAndEndlessOpenWithTheFifthChapter) {
    StartWith(4);
    EXPECT_TRUE(Shows("BottomTab3/Gob_Lock") && Shows("Btn@Endless/Lock"));
    for (const char* locked : {"BottomTab3", "Btn@Endless"}) {
        Tap(locked);
        EXPECT_EQ(TextAt("Txt@Tip"), "Clear chapter 5 to unlock");
        // Both locks give the same words, so a tip left from the first tap could pass for the
        // second one's. The pause keeps them apart.
        game.Wait(2);
    }
    EXPECT_TRUE(Shows("BottomTab2/Gob_On"));
    EXPECT_FALSE(Shows("UIPanelEquipmentAwake") || Shows("Btn@Endless/Dot"));

    StartWith(5);
    EXPECT_FALSE(Shows("BottomTab3/Gob_Lock") || Shows("Btn@Endless/Lock"));
    int tab = 0;
    for (const char* page : {"UIPanelHero", "UIPanelTreasure", "UIPanelChapter", "UIPanelEquipmentAwake"}) {
        Tap(Format("BottomTab{0}", tab));
        game.Screenshot(Format("HomeTab{0}", tab));
        // The counter moves on here, after the tap and the screenshot have used it; an earlier
        // increment would check the wrong tab.
        EXPECT_TRUE(Shows(Format("BottomTab{0}/Gob_On", tab++)));
        // A page is in view when it lines up with the main panel, give or take one unit. The tab's
        // highlight alone would not show that the page has moved.
        EXPECT_NEAR(game.Get(page)->Position().x, game.Get("UIPanelMain")->Position().x, 1) << page;
    }
    Tap("BottomTab2");
    // Higher up the screen than the chapter swipe, at 0.33 and not 0.65, the drag to the right
    // turns the tabs: from 2 back to 1.
    Swipe(0.1f, 0.9f, 0.33f);
    EXPECT_TRUE(Shows("BottomTab1/Gob_On"));
}

TEST_F(Home, TheTabsShowADotForAFreeSummonOrAnUpgrade) {
    Start();
    PlayerData& player = PlayerData::Instance();
    EXPECT_TRUE(Shows("Gob@RDHero") && Shows("Gob@RDTreasure"));
    // The free summons light the dots by themselves, so they are used up before the upgrade is
    // tested.
    player.SetHeroFreeCount(0);
    player.SetTreasureFreeCount(0);
    EXPECT_FALSE(Shows("Gob@RDHero") || Shows("Gob@RDTreasure"));

    const int price = TableTreasure::Instance().GetData(300001)->UpgradePrice.front();
    // Goes up to the price in two steps. At a price of 5, the check sees 0 copies, then 4, both
    // without a dot; the last copy makes 5 and the dot appears after the loop.
    for (const int copies : {price - 1, 1}) {
        EXPECT_FALSE(Shows("Gob@RDTreasure"));
        player.AddTreasure(300001, copies);
        // The event is sent by hand after the copies are added, to have the dot worked out again.
        EventManager::Instance().Send(PlayerData::EVT_TREASURE_CHANGE);
    }
    EXPECT_TRUE(Shows("Gob@RDTreasure"));
}

TEST_F(Home, EveryEntryButtonOpensItsFeature) {
    StartWith(5);
    for (const char* waiting : {"Mail", "SignIn", "ResourceShop", "Share", "WXCircle", "Endless"})
        EXPECT_TRUE(Shows(Format("Btn@{0}/Dot", waiting))) << waiting;
    for (const char* quiet : {"MonthlyCard", "Rank", "Handbook"})
        EXPECT_FALSE(Shows(Format("Btn@{0}/Dot", quiet))) << quiet;
    EXPECT_EQ(TextAt("Btn@WXCircle/Amount"), "+200");

    // Button and panel names mostly agree, but Mail opens MailBox and Endless opens
    // EndlessChallengeRank, hence the pairs.
    const std::pair<std::string, std::string> entries[] = {{"Mail", "MailBox"},
                                                           {"Notice", "Notice"},
                                                           {"Rank", "Rank"},
                                                           {"SignIn", "SignIn"},
                                                           {"Task", "Task"},
                                                           {"WXCircle", "WXCircle"},
                                                           {"FirstInvest", "FirstInvest"},
                                                           {"MonthlyCard", "MonthlyCard"},
                                                           {"ResourceShop", "ResourceShop"},
                                                           {"Handbook", "Handbook"},
                                                           {"Endless", "EndlessChallengeRank"}};
    for (const auto& [button, panel] : entries) {
        Open("Btn@" + button, "UIPanel" + panel);
        Close("UIPanel" + panel);
    }
    Tap("Btn@Share");
    // The second tap meets an empty share list. Nothing is compared afterwards; the test just has
    // to get through it.
    BQGame::GetSettings<GameSettings>().ShareList.clear();
    Tap("Btn@Share");
}

TEST_F(Home, TheDailyVideoPaysOnceADay) {
    Start();
    Tap("Btn@DailyDiamond");
    game.WatchVideo();
    game.Wait(2);
    EXPECT_EQ(Gains(), (Items{{DIAMONDS, 200}}));
    EXPECT_EQ(TextAt("ResBar@Diamond/Count"), std::to_string(PlayerData::Instance().Diamond()));
    Restart();
    // Signing in again on the same day brings no second payment, and the badge stays away until
    // the next day.
    EXPECT_EQ(Gains(), Items{});
    EXPECT_FALSE(Shows("Btn@DailyDiamond/Badge"));
    NextDay();
    EXPECT_EQ(TextAt("Btn@DailyDiamond/Amount"), "+200");
}

TEST_F(Home, ASharePaysOnceAfterAMoment) {
    Start();
    SDKManager::Instance().InitSDK(std::make_unique<SDKFake>(), {});
    Tap("Btn@Share");
    EXPECT_EQ(Gains(), Items{});
    // The comma keeps both calls in the loop. Three shares are made, three seconds apart, and the
    // gains after them must equal a single ShareDiamond.
    for (int share = 0; share < 2; ++share) game.Wait(3), Tap("Btn@Share");
    EXPECT_EQ(Gains(), (Items{{DIAMONDS, BQGame::GetSettings<GameSettings>().ShareDiamond}}));
    EXPECT_FALSE(Shows("Btn@Share/Dot"));
}

TEST_F(Home, ANewNoticeOpensByItself) {
    Start();
    NoticeManager::Instance().SetIsNewNotice(true);
    game.WaitFor("UIPanelNotice", 2);
    game.Wait(0.5f);
    Close("UIPanelNotice");
    // Time for the notice to open again if closing it had not settled the matter.
    game.Wait(1);
    EXPECT_FALSE(Shows("UIPanelNotice"));
}

TEST_F(Home, TheHandbookKeepsOneGroupOpenAndRemembersIt) {
    Start();
    // Looks the lists up at each call, because the panel is closed and opened again between
    // readings. A folded group is 100 high, so a larger number marks the open one.
    const auto heights = [this] {
        std::vector<float> all;
        for (const auto& list : game.Get("Ctn@UnitList")->GetComponentsInChildren<FoldingList>())
            all.push_back(list->Height());
        return all;
    };
    Open("Btn@Handbook", "UIPanelHandbook");
    EXPECT_THAT(heights(), testing::ElementsAre(290, 100, 100, 100));
    Tap("Level3/Header");
    EXPECT_THAT(heights(), testing::ElementsAre(100, 100, 460, 100));
    Tap("Level3/Cells/Tpl@Cell");
    Close("UIPanelUnitDetail");

    Tap("UIPanelHandbook/Tab[1]");
    Tap("EquipmentList@Magical/Tpl@Cell");
    Close("UIPanelEquipmentDetail");
    Close("UIPanelHandbook");
    Open("Btn@Handbook", "UIPanelHandbook");
    // The panel comes back on the equipment tab it was closed on, and the unit tab still has its
    // third group open.
    EXPECT_TRUE(Shows("Gob@Equipment"));
    Tap("UIPanelHandbook/Tab[0]");
    EXPECT_THAT(heights(), testing::ElementsAre(100, 100, 460, 100));
}

TEST_F(Home, TheHandbookLeavesOutTheLevelsThatItHasNoGroupFor) {
    Start();
    const auto levels = [this] {
        std::vector<int> all;
        for (const auto& list : game.Get("Ctn@UnitList")->GetComponentsInChildren<FoldingList>())
            all.push_back(list->Sort());
        return all;
    };
    TableUnitCard::Instance().Merge("UnitID,Level\n110101,5\n110102,6\n110103,9");
    Open("Btn@Handbook", "UIPanelHandbook");
    // The lists come in node order, not sorted by level: 5, 6 and 9 stand ahead of 2 and 3.
    EXPECT_THAT(levels(), testing::ElementsAre(5, 6, 9, 2, 3));
    Tap("Level3/Header");
    Close("UIPanelHandbook");

    // Moves the same three units to level 1, which leaves levels 5, 6 and 9 without a group.
    TableUnitCard::Instance().Merge("UnitID,Level\n110101,1\n110102,1\n110103,1");
    Open("Btn@Handbook", "UIPanelHandbook");
    EXPECT_THAT(levels(), testing::ElementsAre(1, 2, 3, 4));
    EXPECT_TRUE(Shows("Level1/Cells")) << "the level opened last is gone, so the first one opens";
}

TEST(HomeWithoutServer, ShutsTheOnlineModesAndOpensTheRest) {
    GameDriver game({"GameSettings.IsLocalTest=true"});
    game.WaitForBattle();
    PlayerData& player = PlayerData::Instance();
    // Unlocks up to the fifth chapter, the one the awakening tab waits for online, so that the
    // lock seen below comes from the local mode.
    for (int chapter = 9001; chapter <= 9005; ++chapter) player.UnlockChapter(chapter);
    for (int guide = 0; guide < 3; ++guide) player.FinishGuide(guide);
    ProcedureManager::Instance().ChangeProcedure<ProcedureMain>();
    game.WaitForHome();
    game.Wait(1);
    EXPECT_FALSE(game.Find("Btn@Endless"));
    EXPECT_TRUE(game.Find("BottomTab3/Gob_Lock"));
    game.Tap("BottomTab3");
    // The tip says that this cannot be used in stand-alone mode, where the online one names the
    // chapter to clear.
    EXPECT_EQ(game.Get<Text>("Txt@Tip")->GetText(), "单机模式无法使用");
    EXPECT_TRUE(game.Find("BottomTab2/Gob_On")) << "the locked page is not shown";
    game.Wait(2);
    for (const char* button : {"SignIn", "ResourceShop", "MonthlyCard", "FirstInvest", "Task", "Rank", "Settings"}) {
        game.Tap(Format("UIPanelMain/Btn@{0}", button));
        game.Wait(0.5f);
        game.Tap(Format("UIPanel{0}/Btn@Close", button));
        game.Wait(0.5f);
    }
}

}  // namespace

}  // namespace threefold
