/*
 * Runs the SDK against the files, bridges and platform setting of a build other than the default
 * one, and checks what it reads, answers and reports. The fixture gives its tests a private folder
 * tree, so they can add or replace configuration files; the remaining tests start a plain driver
 * and swap in another bridge or platform. Expectations go through process-wide objects such as
 * Sdk() and the Instance() singletons, so a driver has to exist before they are used.
 */
#include <fstream>

#include "engine/assets/PropertyList.h"
#include "sdk/SdkDriver.h"
#include "sdk/ads/KWH5Ad.h"
#include "sdk/core/ConfigCipher.h"
#include "sdk/core/KWLoadConfig.h"
#include "sdk/core/KWNativeCallback.h"
#include "sdk/core/OtherBridges.h"
#include "sdk/purchase/KWPurchaseManager.h"
#include "sdk/purchase/OrderCache.h"

namespace threefold {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The SDK on a copy of the game's folders, to which a test adds the files of another platform's build.
class SdkOtherBuild : public Test {
    TemporaryFolder mFolder;

    // Runs while game is being initialised, so it may use only members declared above game. The
    // temporary driver serves to find the shipped folders and is gone again before game is
    // constructed.
    AppOptions CopyFolders() const {
        Driver shipped;
        fs::copy(shipped.App().ContentFolder(), content, fs::copy_options::recursive);
        fs::create_directory(baked);
        // Links the package instead of copying it. Tests may write beside the link, but a write
        // through it would change the shipped files.
        fs::create_directory_symlink(shipped.App().BakedFolder() / "package", baked / "package");
        AppOptions options;
        options.ContentFolder = content;
        options.BakedFolder = baked;
        return options;
    }

protected:
    static void Write(const fs::path& file, std::string_view bytes) { std::ofstream(file, std::ios::binary) << bytes; }

    // Declaration order matters: the folder must exist before these paths, and the paths before
    // game. Destruction runs in reverse, so game ends before its files are removed.
    const fs::path content = mFolder.Path() / "content", baked = mFolder.Path() / "baked";
    SdkDriver game{CopyFolders()};
};

TEST_F(SdkOtherBuild, PropertyListsConfigureTheSdk) {
    const SDKSettings& settings = SDKSettings::Instance();
    const std::string& bundle = settings.BundleId;
    // The baked folder holds just the package link at this point, so there is no list to parse.
    EXPECT_THROW(KWLoadConfig::ParseiOSConfig(bundle), std::runtime_error);

    const ConfigCipher app{false, settings.AppConfigMarker, bundle}, sdk{true, settings.SdkConfigMarker, bundle};
    Write(baked / app.FileName(), app.Encipher(PropertyList::ToXml({{"Initialization", 2}, {"ad_reward_id", "app"}})));
    Write(baked / sdk.FileName(), sdk.Encipher(PropertyList::ToBinary({{"ad_reward_id", "sdk"}, {"share", 0.1}})));
    // Both lists set ad_reward_id, and the SDK list is parsed second, so "sdk" is expected to
    // replace "app". The integer 2 arrives as the text "2".
    KWLoadConfig::ParseiOSConfig(bundle);
    EXPECT_THAT(KWLoadConfig::ParseiOSSDKConfig(bundle), Contains(Field(&PlayerPrefPair::Value, SDKValue(0.1f))));
    EXPECT_EQ(KWStaticParams::Instance().Initialization, "2");
    EXPECT_EQ(KWStaticParams::Instance().RewardAdUnitID, "sdk");

    Write(content / "Plain.xml", PropertyList::ToXml({{"flag", true}}));
    EXPECT_THAT(KWLoadPlistConfig::GetAllFromXML("Plain"), IsEmpty());
    // An empty file is enough here: the values still come from the content folder, but they are
    // returned only once a file of that name exists in the baked folder.
    Write(baked / "Plain.xml", "");
    EXPECT_THAT(KWLoadPlistConfig::GetAllFromXML("Plain"), ElementsAre(Field(&PlayerPrefPair::Value, SDKValue(true))));

    EXPECT_EQ(KWLoadConfig::GetiOSBundleID(), bundle);
    Write(content / "GoogleService-Info.plist", PropertyList::ToXml({{"BUNDLE_ID", "listed.id"}}));
    EXPECT_EQ(KWLoadConfig::GetiOSBundleID(), "listed.id");
}

TEST_F(SdkOtherBuild, TheBridgeWithoutAPhoneSideAnswersByItself) {
    KWNativeInterfaceDefault bridge;
    EXPECT_TRUE(game.Await<LoginInfo>([&](auto done) { bridge.Login(KWLoginType::LOGIN_BY_EMAIL, done); }).Succeeded());
    const auto answer = game.Await<RspGaid>([&](auto done) {
        // GetDeviceID takes no callback, so the answer comes through this shared one, which must
        // be set before the call.
        KWNativeCallback::Instance().mGetDeviceIDCallback = done;
        bridge.GetDeviceID();
    });
    EXPECT_THAT(answer.GetDeviceId(), StartsWith("KW"));

    const fs::path services = content / "google-services.json";
    EXPECT_THAT([&] { bridge.GetBundleId(); }, ThrowsMessage<std::runtime_error>(HasSubstr("not exists")));
    Write(services, R"({"client":[]})");
    EXPECT_THAT([&] { bridge.GetBundleId(); }, ThrowsMessage<std::runtime_error>(HasSubstr("Illegal")));
    // The first client is empty and must be passed over; the package name comes from the second.
    Write(services, R"({"client":[{},{"client_info":{"android_client_info":{"package_name":"listed.id"}}}]})");
    EXPECT_EQ(bridge.GetBundleId(), "listed.id");
}

TEST(SdkOtherPhone, ItsBridgePassesWebAdvertsAndEventsOn) {
    SdkDriver game;
    game.Start();
    KWNativeInterfaceiOS bridge;
    bridge.ShowH5Ads(ADType::Reward);
    EXPECT_TRUE(game.Await<bool>([&](auto done) {
        // Set before the advert closes, since closing is what completes the wait. The 0.5 given at
        // the start reappears as ad_ecpm in RV_Show.
        KWH5Ad::Instance().OnRewardAdCloseCallback = done;
        bridge.WebAd().RewardStarted(0.5);
        bridge.WebAd().RewardClosed(true);
    }));
    EXPECT_EQ(game.Told("RV_Show").at(0).ValueOr("ad_ecpm"), SDKValue(0.5));

    bridge.WebAd().Event("Web_Click", R"({"slot":3})");
    EXPECT_EQ(game.Told("Web_Click").at(0).ValueOr("slot"), SDKValue(3));
    // Text values are turned into numbers: "7" becomes the integer 7, while "none" cannot be read
    // as one and becomes 0.0.
    KWNativeInterfaceiOS::logEventHandle(R"({"eventName":"Loaded","ad_ecpm":"none","Time":"7"})");
    EXPECT_THAT(game.Told("Loaded", "events").at(0),
                IsSupersetOf({Pair("ad_ecpm", SDKValue(0.0f)), Pair("Time", SDKValue(7))}));
}

TEST(SdkOtherPhone, RestoresPurchasesAndReportsOrdersWithoutAToken) {
    AppOptions options;
    // The platform is part of the options, so it must be set before the driver is built from them.
    options.Platform = RuntimePlatform::IPhone;
    SdkDriver game(options);
    game.Start();
    EXPECT_TRUE(game.Await<bool>([](auto done) {
        Sdk().OnRestoreDone = done;
        Sdk().RestorePurchases();
    }));

    Json order;
    // The comma expression stores the request, then answers with status 500. A later request would
    // overwrite the stored one.
    game.Script([&](const Json& sent) { return order = sent, standin::HttpReply{500, ""}; });
    Sdk().BuyProductByID(KWPurchaseProducts::SpecialGift, "coins", "");
    game.Tap("StoreSheet/Btn@Buy");
    game.Wait(0.5f);
    EXPECT_EQ(order["purchase_token"], "");
    EXPECT_THAT(order["order_id"].get<std::string>(), StartsWith("TEST."));
}

TEST(SdkOtherPhone, SendsAnOrderWithoutATokenAgainOnceTheBackEndIsBack) {
    AppOptions options;
    options.Platform = RuntimePlatform::IPhone;
    SdkDriver game(options);
    std::vector<PurchaseResult> paid;
    Sdk().OnPurchaseDone = [&](const PurchaseResult& result) {
        if (result.Success) paid.push_back(result);
        return true;
    };
    game.Start();

    int verifications = 0;
    game.Script([&](const Json& sent) {
        // Requests without an order id get a plain success and stay out of the count, so only
        // order checks advance it. The first check fails with 500 and the second is accepted.
        if (!sent.contains("order_id")) return SdkDriver::Enciphered(R"({"code":0})");
        return ++verifications == 1 ? standin::HttpReply{500, ""}
                                    : SdkDriver::Enciphered(R"({"code":0,"data":{"illegal_order":0}})");
    });
    Sdk().BuyProductByID(KWPurchaseProducts::SpecialGift, "coins", "");
    game.Tap("StoreSheet/Btn@Buy");
    // Long enough for the failed check and its repeat. Afterwards the purchase must have succeeded
    // exactly once, and the cache must no longer hold the order, or it could be sent again.
    game.Wait(31);
    EXPECT_EQ(verifications, 2);
    EXPECT_THAT(paid, SizeIs(1));
    EXPECT_THAT(OrderCache::Load(), IsEmpty());
}

}  // namespace
}  // namespace threefold
