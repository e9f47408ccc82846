/*
 * Tests what the SDK reports, how it reads remote configuration, and when attribution starts.
 * Start takes the remote values as a map, Wait and SkipCalendar move time, and Restart begins a
 * new run that keeps the stored data. Told then gives the calls of one name, optionally for one
 * service, so a test can compare what was sent, how often and in which run.
 */
#include "sdk/SdkDriver.h"
#include "sdk/debug/KWDebugMenu.h"

namespace threefold {
namespace {

using namespace testing;
using namespace std::chrono_literals;

TEST(SdkAnalytics, EventsBeforeActivationWaitAndOnlyTheFirstOfEachNameIsKept) {
    SdkDriver game;
    // Both levels are entered before Start, while events are still held back. Of the two, just
    // level 1 arrives later.
    for (int level : {1, 2}) Sdk().LevelEnter(level, {{"Hard", true}});
    Sdk().LogEvent("Shop Open");
    ASSERT_THAT(game.Told("Level_Enter"), SizeIs(2));
    EXPECT_EQ(game.Told("Level_Enter")[0].ValueOr("Hard"), SDKValue(true));

    game.Start();
    game.Wait(2);
    ASSERT_THAT(game.Told("Level_Enter", "events"), SizeIs(1));
    // Values reach this service as text: the number 1 becomes "1" and true becomes "True". The
    // space in "Shop Open" likewise becomes an underscore.
    EXPECT_THAT(game.Told("Level_Enter", "events")[0],
                IsSupersetOf({Pair("Level", SDKValue("1")), Pair("Hard", SDKValue("True"))}));
    // Held events go out one after another, not all at once: after 2 seconds the second name is
    // still waiting, after 7 it has been sent.
    EXPECT_THAT(game.Told("Shop_Open", "events"), IsEmpty());
    game.Wait(5);
    EXPECT_THAT(game.Told("Shop_Open", "events"), SizeIs(1));
}

TEST(SdkAnalytics, DayAttributesCountCalendarDaysFromTheFirstStart) {
    SdkDriver game;
    game.Start();
    game.SkipCalendar(24h);
    game.Restart();
    game.Start();
    // One calendar day after the first start counts as day 2, so D_2 holds and D_3 does not.
    EXPECT_THAT(game.Told("Purchase_Init").at(0),
                IsSupersetOf({Pair("is_new", SDKValue("N")), Pair("D_2", SDKValue("Y")), Pair("D_3", SDKValue("N"))}));
    EXPECT_THAT(game.Told("new_device"), IsEmpty());
    // The two times are two seconds apart but lie on either side of midnight, so they are one day
    // apart.
    EXPECT_EQ(KWTimeTools::GetDaysBetweenTimestamps(86399, 86401), 1);
}

TEST(SdkRemoteConfig, UnusableValuesYieldTheCallersDefault) {
    SdkDriver game;
    game.Start({{"number", " -12 "}, {"broken", "12a"}, {"flag", "TRUE"}, {"word", "yes"}, {"loginChannels", "0,x,9"}});
    // Spaces around a number are ignored, while "12a" is refused as a whole instead of being read
    // as 12.
    EXPECT_EQ(Sdk().GetRemoteConfigInt("number", 5), -12);
    EXPECT_EQ(Sdk().GetRemoteConfigInt("broken", 5), 5);
    EXPECT_TRUE(Sdk().GetRemoteConfigBool("flag", false));
    EXPECT_FALSE(Sdk().GetRemoteConfigBool("word", false));
    EXPECT_EQ(Sdk().GetRemoteConfigStr("absent", "default"), "default");
    EXPECT_THAT(Sdk().AvailableLoginChannelList(), SizeIs(2));
    EXPECT_THAT(KWDebugMenu::Instance().OnlineDic,
                IsSupersetOf({Pair("broken", SDKValue("12a ; true")), Pair("word", SDKValue("False ; false"))}));
    EXPECT_THAT(game.Told("flag_TRUE", "events"), SizeIs(1));

    game.Restart();
    Phone().RemoteConfigFails = true;
    // Stays empty until the callback runs, so a callback that never came differs from one that
    // reported failure.
    std::optional<bool> fetched;
    Sdk().SetFirebaseFetchDataAsyncSuccess = [&](bool success) { fetched = success; };
    game.Start({{"number", "1"}});
    EXPECT_EQ(fetched, false);
    // After a failed fetch, neither the new value 1 nor the -12 of the earlier run is used, just
    // the caller's default.
    EXPECT_EQ(Sdk().GetRemoteConfigInt("number", 5), 5);
}

TEST(SdkRemoteConfig, ASplitListRenamesRevenueReports) {
    SdkDriver game;
    game.Start({{"rev_fir", "[]"}, {"rev_adj", R"([{"name":"applovin_max_sdk","rate":100}])"}});
    Sdk().ShowRewardedAd("here", {}, {}, false, "");
    game.Step(3);
    EXPECT_THAT(game.Told("ad_other", "events"), SizeIs(1));
    EXPECT_EQ(game.Told("revenue", "attribution").at(0).ValueOr("source").Text(), "applovin_max_sdk");
}

TEST(SdkAttribution, StartsWhenItsRuleIsMetAndAtOnceInEveryLaterRun) {
    using Meet = void (*)(SdkDriver&);
    // Pairs a rule with the action that meets it. The actions capture nothing, so they fit a plain
    // function pointer and get the game as an argument.
    const std::pair<const char*, Meet> rules[] = {
        {"2", [](SdkDriver&) { Sdk().LevelEnter(1, {}); }},
        {"8", [](SdkDriver&) { Sdk().LevelEnd(1, StageResult::Level_Fail, {}); }},
        {"9", [](SdkDriver& game) { game.Login(); }},
        {"11",
         [](SdkDriver& game) { Sdk().ShowRewardedAd("here", {}, {}, false, ""), game.Tap("TestAdvert/Btn@Close"); }},
        {"12", [](SdkDriver& game) { game.Wait(64); }},
    };
    for (const auto& [rule, meet] : rules) {
        SCOPED_TRACE(rule);
        SdkDriver game;
        game.Start({{"Initialization", rule}});
        EXPECT_THAT(game.Told("Adjust_init"), IsEmpty());
        meet(game);
        EXPECT_THAT(game.Told("Adjust_init"), SizeIs(1));
        game.Restart();
        // The rule is not given and nothing meets it in this run, yet attribution starts, because
        // it was started in the run before.
        game.Start({{"Adjust_Get", ""}});
        EXPECT_THAT(game.Told("Adjust_init"), SizeIs(1));
    }
}

TEST(SdkAttribution, AnOrganicResultIsPolledUntilItChangesOrAMinuteIsOver) {
    for (const std::string network : {"Organic", "Paid Ads"}) {
        SdkDriver game;
        std::vector<std::string> sources;
        Sdk().OnUserSourceListenerCallback = [&](bool, const std::string& source) { sources.push_back(source); };
        game.Start();
        game.Wait(8.5f);
        // Both cases run alike for 8.5 seconds. Then "Paid Ads" ends the polling at the tenth try,
        // while "Organic" goes on to the 58th. The listener hears one source in either case.
        Phone().AttributionNetwork = network;
        game.Wait(60);
        EXPECT_THAT(sources, ElementsAre(network));
        EXPECT_THAT(game.Told("Adjust_Try_GetInfo"), SizeIs(network == "Organic" ? 58 : 10));
        EXPECT_THAT(game.Told("Adjust_Get_Time_Paid_Ads"), SizeIs(network == "Organic" ? 0 : 1));
        EXPECT_EQ(KWEasySaveManager::Instance().LoadSimpleData("ADJUST_NETWORK", ""), network);
    }
}

TEST(SdkAttribution, PlayTimeAddsUpOverRunsWithoutTheTimeInTheBackground) {
    SdkDriver game;
    for (int run = 1; run <= 2; ++run) {
        game.Start({{"Initialization", "never"}});
        game.SkipCalendar(100s);
        game.App().SetFocus(false);
        game.SkipCalendar(1h);
        game.App().SetFocus(true);
        game.SkipCalendar(100s);
        // The second run ends in the background and the first in the foreground, so the time must
        // be saved either way.
        if (run == 2) game.App().SetFocus(false);
        game.Restart();
        // A run has two stretches of 100 seconds in front, and its hour in the background does not
        // count: 200 after the first, 400 after the second, give or take 2.
        EXPECT_NEAR(KWTools::GetPlayerPrefsInt("app_play_time"), run * 200, 2);
    }
}

}  // namespace
}  // namespace threefold
