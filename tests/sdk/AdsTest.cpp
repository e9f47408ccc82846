/*
 * Tests rewarded videos, interstitials, native adverts and banners on a simulated phone. A test
 * sets the phone's advert behaviour and the remote configuration, starts the game, asks for an
 * advert, and moves time forward by waits and steps. The callbacks add a text to a shared list, so
 * its content and length tell who was answered, how, and how often. Reported events show which
 * advert unit was used and in which order things happened.
 */
#include "sdk/SdkDriver.h"
#include "sdk/ads/KWInterstitialAd.h"
#include "sdk/core/KWInteractiveProtocol.h"

namespace threefold {
namespace {

using namespace testing;

// Holds the game and the answers for one test. A test calls Start itself, because remote values
// and phone faults often have to be in place before it.
class SdkAds : public Test {
protected:
    SdkAds() {
        // Videos last one simulated second, so the short waits in the tests are enough to see one
        // through.
        Phone().AdSeconds = 1;
        // Plays the part of the game: losing focus stops time and regaining it runs time again,
        // which lets tests check that focus comes back after an advert.
        Sdk().SetGameFocusListener = [](bool focused) { Time::SetScale(focused ? 1 : 0); };
    }

    // Each call back adds one entry made of the position and the outcome, such as "here paid", so
    // a doubled answer would show as an extra entry.
    void Ask(const std::string& position = "here") {
        Sdk().ShowRewardedAd(
            position, [this, position](bool paid) { answers.push_back(position + (paid ? " paid" : " unpaid")); },
            [this, position] { answers.push_back(position + " failed"); }, true, "");
    }

    // Waits for the Continue button, so the video has run to its end before it is closed; tapping
    // Close instead ends it early.
    void Watch() {
        game.WaitFor("TestAdvert/Btn@Continue");
        game.Tap("TestAdvert/Btn@Continue");
    }

    // Reads the latest impression, so at least one advert must have been shown before.
    std::string UnitShown() { return game.Told("ad_impression").back().ValueOr("ad_unit_name").Text(); }

    SdkDriver game;
    std::vector<std::string> answers;
};

TEST_F(SdkAds, AVideoFreezesTheGameAndPaysOnceAfterItsCloseButNotWhenClosedEarly) {
    game.Start();
    Ask("early");
    // 0.4 of the video's one second has passed, so closing it now earns nothing.
    game.Wait(0.4f);
    EXPECT_EQ(Time::Scale(), 0);
    game.Screenshot("TestAdvert");
    game.Tap("TestAdvert/Btn@Close");
    game.Wait(1);
    EXPECT_THAT(answers, ElementsAre("early unpaid"));

    Ask("whole");
    game.Wait(3);
    game.Screenshot("TestAdvertOver");
    Watch();
    EXPECT_EQ(Time::Scale(), 1);
    // The whole video is closed but its reward is still pending, so the list holds just the early
    // answer. It is paid during the wait below.
    EXPECT_THAT(answers, SizeIs(1));
    game.Wait(5);
    EXPECT_THAT(answers, ElementsAre("early unpaid", "whole paid"));
    EXPECT_EQ(KWTools::GetPlayerPrefsInt("REWARD_PLAY_COUNT"), 2);
}

TEST_F(SdkAds, ARequestRightAfterACloseDoesNotTakeOverTheEarnedReward) {
    game.Start();
    Ask("first");
    Watch();
    // Three frames are too few for the first reward to be paid, so the second request arrives
    // while it is pending. Each answer must still go to its own position.
    game.Step(3);
    Ask("second");
    game.Tap("TestAdvert/Btn@Close");
    game.Wait(2);
    EXPECT_THAT(answers, ElementsAre("first paid", "second unpaid"));
}

TEST_F(SdkAds, AClosedVideoLoadsTheNextOneBeforeAttributionStarts) {
    game.Start({{"Initialization", "11"}});
    Ask();
    Watch();
    game.Step(3);
    std::vector<std::string> names;
    // Walks through the calls in the order they were made and keeps three names. Earlier loads may
    // be among them, so just the last three are compared.
    for (const auto& call : game.calls) {
        if (call.Service == "user" &&
            (call.Name == "RV_Show" || call.Name == "RV_Start_Load" || call.Name == "Adjust_init"))
            names.push_back(call.Name);
    }
    ASSERT_GE(names.size(), 3u);
    EXPECT_THAT(std::vector(names.end() - 3, names.end()), ElementsAre("RV_Show", "RV_Start_Load", "Adjust_init"));
}

TEST_F(SdkAds, AVideoThatCannotBeShownFailsOnceAndGivesTheGameBack) {
    Phone().AdRevenue = 0;
    game.Start();
    Ask("worthless");
    // The first video was refused for earning nothing. Revenue is restored here, so the second
    // request fails because of the display alone.
    Phone().AdRevenue = 0.01;
    Phone().AdDisplayFails = true;
    game.Wait(1);
    Ask("broken");
    game.Wait(2);
    EXPECT_THAT(answers, ElementsAre("worthless failed", "broken failed"));
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(SdkAds, ARequestWaitsAsLongAsItIsAllowedAndThenGivesUpWithAToast) {
    Phone().AdLoadFails = true;
    game.Start({{"AdLoading_Time", "3"}});
    Ask();
    // The limit is 3 seconds: at 2.8 the request still waits behind the loading panel, and at 3.2
    // it has failed.
    game.Wait(2.8f);
    EXPECT_TRUE(game.Find("PhoneLoading"));
    EXPECT_THAT(answers, IsEmpty());
    game.Screenshot("PhoneLoading");
    game.Wait(0.4f);
    EXPECT_THAT(answers, ElementsAre("here failed"));
    EXPECT_FALSE(game.Find("PhoneLoading"));
    EXPECT_TRUE(game.Find("PhoneToast"));
    game.Screenshot("PhoneToast");
}

TEST_F(SdkAds, FailedLoadsAreRetriedAfterDoublingDelays) {
    Phone().AdLoadFails = true;
    game.Start();
    // The waits are 2, 4, 8, 16, 32, 64 and 64 seconds: the delay doubles up to the sixth failure
    // and then stays. Exactly one more failure is expected after each.
    for (const std::size_t failures : {1, 2, 3, 4, 5, 6, 6}) {
        const std::size_t before = game.Told("RV_Fail_Loaded").size();
        game.Wait(static_cast<float>(1 << failures));
        EXPECT_EQ(game.Told("RV_Fail_Loaded").size(), before + 1);
        game.Step(2);
    }
}

TEST_F(SdkAds, ReviewModeShowsOnlyTheReviewUnitAlsoAfterAWait) {
    game.Start({{"Mode_Switch", "Review"}, {"AdLoading_Time", "5"}});
    // Neither kind reports itself ready in this mode, yet the request below is served, by the
    // review unit.
    EXPECT_FALSE(Sdk().IsRewardedAdReady());
    EXPECT_FALSE(Sdk().IsInterstitialReady());
    Ask();
    Watch();
    game.Wait(1);
    EXPECT_THAT(answers, ElementsAre("here paid"));
    EXPECT_EQ(UnitShown(), "reward-review");
}

TEST_F(SdkAds, AnInterstitialStandsInForAMissingVideoAndAnswersEvenWhenItFails) {
    KWStaticParams::Instance().RewardAdUnitID = "";
    game.Start({{"IV_Fill", "1"}});
    Phone().AdDisplayFails = true;
    Ask("broken");
    game.Wait(1);
    Phone().AdDisplayFails = false;
    Ask("fill");
    Watch();
    EXPECT_THAT(answers, ElementsAre("broken failed", "fill paid"));
    // The position is reported with "Fill_" before it. The failed attempt left no IV_Show, so the
    // first one belongs to "fill".
    EXPECT_EQ(game.Told("IV_Show").at(0).ValueOr("Position").Text(), "Fill_fill");
}

TEST_F(SdkAds, TheSourceThatPaysMostIsShown) {
    using namespace KWInteractiveProtocol;
    Phone().SecondNetworkRevenue = 0.02;
    game.Start({{"BIDDING_SWITCH", "1"}});
    Ask("second");
    Watch();
    game.Wait(1);
    EXPECT_EQ(UnitShown(), "reward-second");

    auto& phone = game.Device().Phone;
    phone.Intercept = [&](int code, const std::string&) -> std::optional<std::string> {
        if (code == REQ_SHOW_H5_REWARDAD) {
            // Sends an unreadable notice, an unlisted code and the closing code twice; "web" must
            // still be paid exactly once.
            for (const char* notice : {R"({"code":2})", "garbage", R"({"code":7})", R"({"code":5})", R"({"code":5})"})
                phone.CallBack(RESP_REWARD_AD_EVENT, notice);
        }
        return "1";
    };
    Ask("web");
    game.Wait(1);
    EXPECT_EQ(UnitShown(), "H5ad");
    EXPECT_THAT(answers, ElementsAre("second paid", "web paid"));
    EXPECT_EQ(Time::Scale(), 1);

    using enum KWRevenueAdsType;
    // On a tie, the second source wins over the first, and the first over the third. With nothing
    // above zero, none is chosen.
    EXPECT_EQ(KWTools::GetMaxRevenue(0.5, 0.5, 0, 0), MaxSpare);
    EXPECT_EQ(KWTools::GetMaxRevenue(0.2, 0, 0.2, 0), Max);
    EXPECT_EQ(KWTools::GetMaxRevenue(0, -1, 0, -1), Null);
}

TEST_F(SdkAds, InterstitialsKeepToTheirPacingRules) {
    game.Start({{"INTER_AD_RULES",
                 R"([{"type":"0","overLevel":2,"interval":"0","skipLevel":"1"},{"type":"1","interval":"5"}])"}});
    // CanShowInter returns true when the advert is held back, hence the negation.
    const auto allowed = [](KWIVADType type) { return !KWInterstitialAd::Instance().CanShowInter(type); };
    std::string pattern;
    // Asking is itself counted, so the calls must not be repeated: the second, fifth and eighth
    // pass.
    for (int i = 0; i < 8; ++i) pattern += allowed(KWIVADType::IV1) ? 'X' : '-';
    EXPECT_EQ(pattern, "-X--X--X");

    int closed = 0;
    Sdk().ShowInterstitial(KWIVPositionName::IV_Fail, KWIVADType::IV2, [&] { ++closed; });
    Watch();
    EXPECT_EQ(closed, 1);
    // The interval is 5 seconds from the close: 4 are too few, 5.5 are enough.
    game.Wait(4);
    EXPECT_FALSE(allowed(KWIVADType::IV2));
    game.Wait(1.5f);
    EXPECT_TRUE(allowed(KWIVADType::IV2));
}

TEST_F(SdkAds, ANativeAdvertIsLoadedAgainAfterAFailureAndReportsItsRevenue) {
    using namespace KWInteractiveProtocol;
    auto& phone = game.Device().Phone;
    int loads = 0;
    phone.Intercept = [&](int code, const std::string&) -> std::optional<std::string> {
        // The first two loads fail and the third succeeds. Set before Start, so that the first
        // load is caught too.
        if (code == REQ_LOAD_NATIVE) phone.CallBack(RESP_NATIVE_EVENT, ++loads < 3 ? R"({"code":1})" : R"({"code":0})");
        return std::nullopt;
    };
    game.Start();
    game.Wait(6);
    EXPECT_EQ(loads, 2);
    game.Wait(20);
    EXPECT_EQ(loads, 3);
    EXPECT_THAT(game.Told("NA_Loaded"), SizeIs(1));

    phone.CallBack(RESP_NATIVE_EVENT, R"({"code":6,"revenue":0.5,"currency":"EUR","adUnitIdentifier":"native"})");
    game.Step(3);
    EXPECT_EQ(UnitShown(), "native");
    EXPECT_EQ(game.Told("revenue", "attribution").back().ValueOr("currency").Text(), "EUR");
}

TEST_F(SdkAds, RemovedAdsTakeTheBannerAndInterstitialsButNotVideos) {
    game.Start();
    game.Wait(1);
    Sdk().ShowBanner(BannerPosition::TopCenter);
    EXPECT_TRUE(game.Find("TestBanner"));
    KWTools::SetRemoveAds();
    // Asking again for the banner must not bring it back once adverts are removed.
    Sdk().ShowBanner(BannerPosition::TopCenter);
    game.Step();
    EXPECT_FALSE(game.Find("TestBanner"));
    EXPECT_FALSE(Sdk().IsInterstitialReady());
    EXPECT_TRUE(Sdk().IsRewardedAdReady());
}

}  // namespace
}  // namespace threefold
