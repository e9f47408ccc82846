#include "data/GameSettings.h"
#include "data/tables/EconomyTables.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "framework/services/LanguageManager.h"
#include "play/OnlineFixture.h"
#include "ui/home/mail/UIPanelGiftCode.h"
#include "ui/home/signin/SignInList.h"
#include "ui/home/signin/UIPanelSignIn.h"

namespace threefold {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class DailyRewards : public OnlineFixture {
protected:
    // The calendar's first day, then a letter for each day: received, available or unclaimed.
    std::string CalendarPage() {
        // Without an open calendar the result is empty, which the table of cycles below uses for
        // the info that opens no page.
        if (!Shows("UIPanelSignIn/Txt@Day")) return "";
        std::string page = TextAt("UIPanelSignIn/Txt@Day") + " ";
        // The state's number picks the letter, so the string has to follow the order of the
        // enumerators: 0 is received, 1 available, 2 unclaimed.
        for (const auto& day : game.Get("UIPanelSignIn")->GetComponentsInChildren<SignInItem>())
            page += "rAu"[static_cast<int>(day->CurSignInItemState())];
        return page;
    }
};

TEST_F(DailyRewards, MailIsReadClaimedOnceAndDeleted) {
    Start([](standin::Account& account) {
        // This text is a key with a value after the bar, filled in when it is shown. The second
        // mail is plain text and must keep its bar as it is.
        account.Receive({"Mail_DailyPrizeTitle", "Mail_DailyPrize|7", {STONES, 30}}, Time::UnixSeconds() + 60);
        account.Receive({"Maintenance", "Back at noon | sorry", {}}, Time::UnixSeconds() + 120);
    });
    Open("Btn@Mail", "UIPanelMailBox");
    // The mail with the later time stands first, though both came together, so index 0 is the
    // maintenance notice.
    Tap("MailList@Main/Tpl@Mail[0]");
    EXPECT_EQ(TextAt("UIPanelMailDetail/Txt@Content"), "Back at noon | sorry");
    EXPECT_FALSE(Shows("UIPanelMailDetail/Gob@Reward"));
    Close("UIPanelMailDetail");
    EXPECT_FALSE(Shows("MailList@Main/Tpl@Mail[0]/RedDot"));

    // The language changes after the mail has arrived, so the text must be translated as the mail
    // opens, with the 7 in its place.
    LanguageManager::Instance().SetLangType(SystemLanguage::ChineseSimplified);
    Tap("MailList@Main/Tpl@Mail[1]");
    EXPECT_THAT(TextAt("UIPanelMailDetail/Txt@Content"), HasSubstr("第7名"));
    Tap("UIPanelMailDetail/Btn@Take");
    EXPECT_EQ(Gains(), (Items{{STONES, 30}}));
    EXPECT_TRUE(Shows("UIPanelMailDetail/Gob@Taken"));
    game.Screenshot("MailClaimed");
    Close("UIPanelMailDetail");
    game.Screenshot("MailBoxMixed");

    Tap("Btn@TakeAll");
    // These come from mail that the account already had. The 30 stones are missing from the list
    // because they were claimed singly before.
    EXPECT_EQ(Gains(), (Items{{DIAMONDS, 500}, {REROLLS, 5}, {SPEED_UPS, 5}}));
    Restart();
    Open("Btn@Mail", "UIPanelMailBox");
    Tap("Btn@TakeAll");
    EXPECT_THAT(Gains(), IsEmpty());
    Tap("Btn@DeleteUseless");
    EXPECT_TRUE(Shows("UIPanelMailBox/Gob@Empty"));
    game.Screenshot("MailBoxEmpty");
}

TEST_F(DailyRewards, AGiftCodeWorksOnceAndAWrongOneStaysInTheField) {
    Start();
    // Returns what is left in the field: a code that works clears it, and a refused one stays
    // there to be corrected.
    const auto redeem = [&](const std::string& code) {
        UIManager::Instance().OpenPanel<UIPanelGiftCode>();
        Tap("Ipt@Code");
        game.Type(code);
        Tap("UIPanelGiftCode/Btn@Sure");
        return game.Get<InputField>("Ipt@Code")->GetText();
    };
    EXPECT_EQ(redeem("NONSENSE"), "NONSENSE");
    EXPECT_EQ(redeem("threefold"), "");
    EXPECT_EQ(Gains(), (Items{{DIAMONDS, 1000}}));
    Restart();
    // The same code in capitals is refused after a restart, so case makes no difference and the
    // server remembers the use.
    EXPECT_EQ(redeem("THREEFOLD"), "THREEFOLD");
    EXPECT_THAT(Gains(), IsEmpty());
}

TEST_F(DailyRewards, SignInDoublesClaimsAheadAndGoesOnTheNextDay) {
    // Seven days received make the eighth available and leave the ninth unclaimed, which fills the
    // page of nine.
    Start([](standin::Account& account) { account.SignDay = 7; });
    Open("Btn@SignIn", "UIPanelSignIn");
    EXPECT_EQ(CalendarPage(), "Day 1 rrrrrrrAu");
    game.Screenshot("SignInLate");
    Tap("Btn@DoubleGet");
    game.WatchVideo();
    EXPECT_EQ(Gains(), (Items{{DIAMONDS, 600}}));
    EXPECT_FALSE(Shows("UIPanelSignIn/Btn@Get"));
    game.Screenshot("SignInAgain");
    // Claims the ninth day ahead of time for another video, so the page is full and the next day
    // turns to the one that starts at day 10.
    Tap("Btn@AgainGet");
    game.WatchVideo();
    EXPECT_EQ(Gains(), (Items{{REROLLS, 5}}));

    Restart();
    Open("Btn@SignIn", "UIPanelSignIn");
    EXPECT_EQ(CalendarPage(), "Day 1 rrrrrrrrr");
    EXPECT_FALSE(Shows("Btn@AgainGet") || Shows("UIPanelSignIn/Selection"));
    game.Screenshot("SignInDone");

    NextDay();
    Open("Btn@SignIn", "UIPanelSignIn");
    EXPECT_EQ(CalendarPage(), "Day 10 Auuuuuuuu");
    Tap("UIPanelSignIn/Btn@Get");
    EXPECT_EQ(Gains(), (Items{{STONES, 60}}));
}

TEST_F(DailyRewards, TheCalendarShowsThePageOfAnyCycle) {
    // The cases open the panel directly with made-up infos, so the account's own calendar plays no
    // part.
    Start();
    // In this order, because only a cycle of two days or more shortens the later pages.
    const std::pair<SignInInfoData, std::string> cases[] = {
        {{}, ""},
        {{.DaysMax = 1}, "Day 1 A"},
        {{.SignIndex = 30, .DaysMax = 30}, "Day 1 Auuuuuuuu"},
        {{.SignIndex = 9, .DaysMax = 10}, "Day 10 A"},
        {{.SignIndex = 1, .DaysMax = 5}, "Day 1 rAuuu"},
        {{.SignIndex = 6, .DaysMax = 30}, "Day 6 rAuuu"},
    };
    for (const auto& [info, page] : cases) {
        // SignIndex counts the days received. With pages of nine, 9 of 10 opens the second page
        // with one day on it, and 30 of 30 starts again at day 1. After the cycle of five, pages
        // hold five days, so 6 falls on the page from day 6 with one received.
        UIManager::Instance().OpenPanel<UIPanelSignIn>({info, TableSign::Instance().GetAll()});
        EXPECT_EQ(CalendarPage(), page);
        EXPECT_EQ(Shows("UIPanelSignIn/Btn@Get"), !page.empty());
    }
}

TEST_F(DailyRewards, ATaskFillsTheBarAndOpensAChestUntilMidnight) {
    // The first task is finished and can be claimed, while the third stands at 4 of 10 and must
    // offer no reward yet.
    Start([](standin::Account& account) { account.Today.TaskProgress = {{1, 1}, {2, 3}, {3, 4}}; });
    Open("Btn@Task", "UIPanelTask");
    EXPECT_EQ(TextAt("Tpl@Task[2]/Txt@Progress"), "4/10");
    EXPECT_FALSE(Shows("Tpl@Task[2]/Btn@Get"));
    Tap("Tpl@Task[0]/Btn@Get");
    EXPECT_EQ(Gains(), (Items{{DIAMONDS, 150}}));
    EXPECT_EQ(game.Get("Rct@DailyAPProgress")->Size().x, 120);
    game.Wait(2);
    game.Screenshot("TasksUnderWay");
    // Tapped twice, but the chest gives its 50 diamonds only once.
    Tap("Chest[0]/RewardCell");
    Tap("Chest[0]/RewardCell");
    EXPECT_EQ(Gains(), (Items{{DIAMONDS, 50}}));

    Restart();
    Open("Btn@Task", "UIPanelTask");
    EXPECT_TRUE(Shows("Tpl@Task[0]/Gob@Got") && Shows("Chest[0]/Taken"));
    // Rows 7 to 9 lie near the end of the list, so it is scrolled down before their buttons are
    // tapped and back up for row 3.
    game.Get<ScrollView>("TaskList@Daily")->SetVerticalPosition(0);
    game.Screenshot("TasksEnd");
    // These buttons open a detail above the tasks, which is closed again each time so that it
    // doesn't cover the next row. Row 3 instead leaves the tasks for the hero page.
    for (int row = 7; const std::string detail : {"UIPanelHeroDetail", "UIPanelUnitDetail", "UIPanelTreasureDetail"}) {
        Tap(Format("Tpl@Task[{0}]/Btn@Go", row++));
        UIManager::Instance().ClosePanel(game.Get<IUILogic>(detail));
    }
    game.Get<ScrollView>("TaskList@Daily")->SetVerticalPosition(1);
    Tap("Tpl@Task[3]/Btn@Go");
    EXPECT_FALSE(Shows("UIPanelTask"));
    EXPECT_TRUE(game.CanTap(game.Get("UIPanelHero")));

    // A full day passes one midnight at whatever hour the test runs. The game isn't restarted, so
    // it has to notice the new day by itself.
    game.SkipCalendar(std::chrono::hours(24));
    Tap("BottomTab2");
    Open("Btn@Task", "UIPanelTask");
    EXPECT_EQ(TextAt("Txt@DailyAP"), "0");
    EXPECT_TRUE(Shows("Tpl@Task[0]/Btn@Go") && !Shows("Chest[0]/Taken"));
    EXPECT_THAT(Gains(), IsEmpty());
}

TEST_F(DailyRewards, CommunityStepsStartAfreshButAClaimIsForGood) {
    Start();
    Open("Btn@WXCircle", "UIPanelWXCircle");
    Tap("Btn@Enter");
    EXPECT_EQ(TextAt("Ctn@Task/Task[1]/Txt@Progress"), "1/3");
    game.Screenshot("CommunityUnderWay");
    Tap("Ctn@Task/Task[0]/Btn@Get");
    EXPECT_EQ(Gains(), (Items{{DIAMONDS, 100}}));
    EXPECT_EQ(TextAt("Btn@WXCircle/Amount"), "+100");

    NextDay();
    Open("Btn@WXCircle", "UIPanelWXCircle");
    EXPECT_TRUE(Shows("Ctn@Task/Task[0]/Gob@Got"));
    // Progress goes back to 0 of 3 with the new day, while the claimed step above stays claimed
    // and pays nothing more.
    EXPECT_EQ(TextAt("Ctn@Task/Task[1]/Txt@Progress"), "0/3");
    EXPECT_THAT(Gains(), IsEmpty());

    Close("UIPanelWXCircle");
    // Cuts the list of steps to one while the panel is closed. The second row, shown before, must
    // be gone when it opens again.
    BQGame::GetSettings<GameSettings>().CircleTaskList.resize(1);
    Open("Btn@WXCircle", "UIPanelWXCircle");
    EXPECT_TRUE(Shows("Ctn@Task/Task[0]") && !Shows("Ctn@Task/Task[1]"));
}

}  // namespace
}  // namespace threefold
