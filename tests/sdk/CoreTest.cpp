/*
 * Checks the SDK layer from configuration text up to the sample scene, against a simulated device.
 * Each test builds its own SdkDriver first, then works on shared singletons such as
 * KWStaticParams, KWNativeInterface and KWDebugView. Taps, frames and waits go through the driver,
 * so an effect that needs a frame shows only after Step or Wait. Expected errors are announced
 * with ExpectError before the call that raises them.
 */
#include <thread>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Scenes.h"
#include "sdk/SdkDriver.h"
#include "sdk/core/KWLoadConfig.h"
#include "sdk/core/KWNativeCallback.h"
#include "sdk/core/KWNativeInterface.h"
#include "sdk/debug/KWDebugView.h"

namespace threefold {
namespace {

using namespace testing;

TEST(SdkConfig, LinesAreTrimmedAndKeysMatchInAnyCase) {
    SdkDriver game;
    const auto load = [](std::string_view text) {
        KWLoadConfig::ParseConfigsInner(KWLoadPropertiesConfig::GetAllFromProperties(text), true);
    };
    // One text covers several rules: spaces and the carriage return are trimmed, ad_inter given
    // twice keeps the later "new", and a=b, with its second equals sign, leaves the banner ID
    // empty. id@secret splits into app ID "id" and app key "secret".
    load(" AD_APPKEY =  key \r\n\nad_inter=old\nad_inter=new\nad_banner_id=a=b\nad_appid=id@secret\n");
    // A value with two @ signs does not replace the pair from the load before, so "id secret"
    // survives. The 3 does not outlast the next load, whose line has the key without an equals
    // sign.
    load("ad_appid=a@b@c\nInitialization=3");
    load("Initialization");
    const auto& params = KWStaticParams::Instance();
    EXPECT_EQ(params.ApplovinKey, "key");
    EXPECT_EQ(params.TopOnInterAdUnitID, "new");
    EXPECT_EQ(params.BannerAdUnitID, "");
    EXPECT_EQ(params.TopOnAppID + " " + params.TopOnAppKey, "id secret");
    EXPECT_EQ(params.Initialization, "");
}

TEST(SdkConfig, ACorruptFileIsReportedAndThePlayerStillGetsAnAccount) {
    SdkDriver game;
    // The marker has to be changed before Start, which reads the configuration. The bundle ID then
    // still comes from the settings and login works, while the ad unit stays empty and no rewarded
    // ad is ready.
    SDKSettings::Instance().SdkConfigMarker = "the wrong marker";
    ExpectError("cannot be deciphered");
    game.Start();
    EXPECT_EQ(KWStaticParams::Instance().BundleID, SDKSettings::Instance().BundleId);
    EXPECT_EQ(KWStaticParams::Instance().RewardAdUnitID, "");
    EXPECT_FALSE(Sdk().IsRewardedAdReady());
    EXPECT_TRUE(game.Login().Succeeded());
    EXPECT_THROW(KWLoadConfig::DecryptFileBody("not Base64!", false), std::runtime_error);
    EXPECT_THAT(KWLoadPropertiesConfig::GetKWConfig("missing", false), IsEmpty());
}

TEST(SdkBridge, RequestsHaveThePhoneSidesFormatAndAFailedOneYieldsNothing) {
    SdkDriver game;
    std::vector<std::string> sent;
    // Plays the phone side: it records each request before answering, except the H5 query, which
    // throws. The answer carries a trailing space, and IsNativeAdReady is expected to be false
    // with it.
    game.Device().Phone.Intercept = [&](int code, const std::string& json) -> std::optional<std::string> {
        if (code == KWInteractiveProtocol::REQ_IS_H5_READY) throw std::runtime_error("the phone side is gone");
        sent.push_back(Format("{0} {1}", code, json));
        return "1 ";
    };
    IKWNative& bridge = KWNativeInterface::Instance();
    bridge.Shake(2, 1.5f);
    bridge.ShowLoadingView(3);
    bridge.ShowH5Ads(ADType::Banner);
    game.Build(
        R"(<Canvas renderMode="ScreenSpaceOverlay"><Node name="Ad" dock="top-left" position="20 -40" size="200 100"/></Canvas>)");
    bridge.ShowNative(*game.Get("Ad"), nullptr, "home");
    // Numbers travel as JSON strings. The node's position 20 -40 and size 200 by 100 arrive as x
    // 10, y 20, width 100 and height 50: halved, with y counted downwards. ShowH5Ads for a banner
    // adds no entry. The list is compared before the readiness queries below can add to it.
    EXPECT_THAT(sent, ElementsAre(R"(5 {"milliseconds":"125"})",
                                  R"(12 {"second":"3","toastMsg":"","toastMsg2":"","switch":"0"})",
                                  StartsWith(R"(10 {"x":"10","y":"20","width":"100","height":"50","pos":"home",)")));
    EXPECT_FALSE(bridge.IsNativeAdReady());
    ExpectError("the phone side is gone");
    EXPECT_FALSE(bridge.H5AdsReady());
}

TEST(SdkBridge, CallbacksFromAnotherThreadRunOnTheMainOneInOrderWhileTheGameIsFrozen) {
    SdkDriver game;
    std::string heard;
    KWNativeCallback::Instance().RegisterAction(99, [&](const std::string& data) { heard += data; });
    KWBridgeCallback receiver;
    Time::SetScale(0);
    std::thread([&] {
        // The join guarantees that all three callbacks have been made before heard is checked. It
        // is still empty then, because the action waits for the main thread's next Step, which
        // runs it even at time scale 0.
        for (const char* data : {"a", "b", "c"}) receiver.callback(99, data);
    }).join();
    EXPECT_EQ(heard, "");
    game.Step();
    EXPECT_EQ(heard, "abc");
}

TEST(SdkFacade, OpensNothingButAWebAddressAsThePrivacyPage) {
    SdkDriver game;
    game.Start();
    std::vector<std::string> opened;
    game.App().UrlOpened += [&](const std::string& url) { opened.push_back(url); };
    // The address comes from a configuration file, so it may be anything.
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "--help https://a.example",
                            "https://threefold.example/privacy.html"}) {
        KWStaticParams::Instance().PrivacyUrl = url;
        Sdk().OpenPrivacy();
    }
    // The fourth candidate contains an https address but begins with an option, and is still
    // refused.
    EXPECT_THAT(opened, ElementsAre("https://threefold.example/privacy.html"));
}

TEST(SdkDebugPanel, OpensAfterFiveTapsInARowWhileTheLogIsOnAndCopiesNoKey) {
    SdkDriver game;
    const auto tapCorner = [&](int taps) {
        while (taps-- > 0) game.TapAt({10, 10});
        return KWDebugView::Instance().IsShown();
    };
    // The value "true" does not switch the log on; the second start uses "1", which does.
    game.Start({{"KW_ENABLE_LOG", "true"}});
    EXPECT_FALSE(tapCorner(5));

    game.Restart();
    game.Start({{"KW_ENABLE_LOG", "1"}});
    tapCorner(4);
    // A tap elsewhere breaks the row: four taps before it and four after leave the panel closed,
    // and the next one, the fifth in a row, opens it.
    game.TapAt({300, 300});
    EXPECT_FALSE(tapCorner(4));
    EXPECT_TRUE(tapCorner(1));
    game.Step(2);
    game.Screenshot("SdkDebugPanel");

    const Vec2 screen = game.App().ScreenSize();
    game.DragBetween(screen * Vec2(0.5f, 0.3f), screen * Vec2(0.5f, 0.75f));
    game.Screenshot("SdkDebugPanelScrolled");
    game.TapAt(screen * Vec2(0.5f, 0.12f));
    EXPECT_TRUE(game.Find("PhoneToast"));
    game.TapAt(screen * Vec2(0.8f, 0.12f));
    // The copied text must keep the ad unit IDs, which are useful for support, while the keys and
    // the token stay out.
    EXPECT_THAT(game.App().Clipboard(),
                AllOf(StartsWith("===== Base Info =====\n"), HasSubstr("SDKVersion  : 2.3.2\n"),
                      HasSubstr("ad_reward_id : reward-main\n"), Not(HasSubstr("local-mediation-key")),
                      Not(HasSubstr("network-key")), Not(HasSubstr("attribution-token"))));
    game.TapAt(screen * Vec2(0.2f, 0.12f));
    EXPECT_FALSE(KWDebugView::Instance().IsShown());
}

TEST(SdkSample, BuysLogsInAndBinds) {
    SdkDriver game;
    Phone().SignInPlayer = "alice";
    ASSERT_TRUE(Scenes::Load("SDKSample"));
    game.Wait(0.3f);
    game.Tap("Btn@ButtonBuyCoins");
    game.Tap("StoreSheet/Btn@Buy");
    game.Wait(0.5f);
    EXPECT_EQ(game.Get<Text>("Txt@Purchase")->GetText(), "购买成功");
    game.Screenshot("SdkSample");

    // The order matters, as each button is waited for after the one before it was tapped. The bind
    // button has to be gone once the binding has succeeded.
    for (const char* button : {"Btn@ButtonEvent_ShowLoginScreen", "Btn@ButtonEvent_GuestLogin", "Btn@BindServices"}) {
        game.WaitFor(button);
        game.Tap(button);
    }
    game.Wait(0.5f);
    EXPECT_EQ(game.Get<Text>("Txt@Toast")->GetText(), "绑定成功");
    EXPECT_FALSE(game.Find("Btn@BindServices"));
    game.Screenshot("SdkSampleLogin");
}

TEST(SdkSample, EveryButtonRuns) {
    SdkDriver game;
    Phone().SignInPlayer = "alice";
    Phone().AdSeconds = 0;
    ASSERT_TRUE(Scenes::Load("SDKSample"));
    game.Wait(1);
    for (const auto& button : game.Get("Sample")->GetComponentsInChildren<Button>(true)) {
        // Which of the login view's buttons show depends on those before.
        for (Ref<Node> node = button->GetNode(); node; node = node->Parent()) node->SetActive(true);
        button->Click();
        game.Wait(0.3f);
        // A click may open the store sheet or an advert; it is answered here so that it does not
        // stay open over the next button's turn.
        for (const char* answer : {"StoreSheet/Btn@Buy", "TestAdvert/Btn@Close"})
            if (game.Find(answer)) game.Tap(answer);
        game.Step(2);
    }
    EXPECT_THAT(game.Told("IAP_Success"), SizeIs(4));
    EXPECT_THAT(game.Told("Login_Enter_Fail"), IsEmpty());
    for (const char* event : {"TestEvent01", "Level_Success", "IV_Position", "Click_Bind", "Logout_Success"})
        EXPECT_THAT(game.Told(event), Not(IsEmpty())) << event;
}

}  // namespace
}  // namespace threefold
