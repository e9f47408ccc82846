/*
 * Tests the SDK's accounts, its signed requests and its logs against a simulated phone and server.
 * SdkDriver starts and restarts the game, and its Await and Login calls turn callbacks into
 * results that a test can compare. Server faults come from FailPaths or from a Script that
 * replaces the reply, while Phone() decides who is signed in. What survives is then read from the
 * stored preferences and Credentials, which is how the tests tell a kept account from a lost one.
 */
#include "engine/core/Files.h"
#include "engine/storage/Credentials.h"
#include "sdk/SdkDriver.h"
#include "sdk/core/KWInteractiveProtocol.h"

namespace threefold {
namespace {

using namespace testing;
using enum KWLoginType;
using enum KWBindAccountStatus;
using standin::HttpReply;

std::string StoredUser() {
    return KWTools::GetPlayerPrefsString("UserID");
}

// Binds the current account to the Google Play Games player that the phone has signed in, and
// waits for the outcome, whether success, conflict or failure.
BindInfo Bind(SdkDriver& game) {
    return game.Await<BindInfo>([](auto done) { Sdk().BindAccount(LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES, done); });
}

TEST(SdkAccount, FirstStartMakesAGuestWhomLaterStartsKeepAndBindOnceTheyCan) {
    SdkDriver game;
    // At once, while analytics still waits for the same device id.
    Sdk().InitializeSdk();
    const UserInfo guest = game.Login(LOGIN_BY_GUESTER).userInfo;
    EXPECT_EQ(guest.firstLogin, 1);
    EXPECT_THAT(game.Told("Login_Enter_Success"), SizeIs(1));

    // The first restart has no signed-in player, so the account stays a guest. The second finds
    // alice and binds her to it, which changes the account type but not the user id. The third
    // shows that the bound account is found again.
    for (const std::string player : {"", "alice", "alice"}) {
        game.Restart();
        Phone().SignInPlayer = player;
        game.Start();
        const LoginInfo login = game.Login();
        EXPECT_TRUE(login.Succeeded());
        EXPECT_EQ(login.userInfo.userID, guest.userID);
        EXPECT_EQ(login.userInfo.firstLogin, 0);
        EXPECT_EQ(Sdk().GetAccountType(), player.empty() ? LOGIN_BY_GUESTER : LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
    }
}

TEST(SdkAccount, AConflictEndsInTheChosenAccount) {
    for (const bool keepGuest : {true, false}) {
        SdkDriver game;
        game.Start();
        // Alice gets an account of her own before the guest exists. Binding the guest to her
        // afterwards therefore meets two accounts, and the player has to choose.
        Phone().SignInPlayer = "alice";
        const std::string other = game.Login().userInfo.userID;
        Sdk().Logout();
        const std::string guest = game.Login(LOGIN_BY_GUESTER).userInfo.userID;

        const BindInfo conflict = Bind(game);
        EXPECT_EQ(conflict.bindStatus, BIND_CODE_SELECT);
        EXPECT_THAT(conflict.userIDs, UnorderedElementsAre(guest, other));
        // Until a choice is made, a login keeps reporting both ids and the stored user remains the
        // guest.
        EXPECT_THAT(game.Login().userIDs, SizeIs(2));
        EXPECT_EQ(StoredUser(), guest);

        const std::string chosen = keepGuest ? guest : other;
        EXPECT_TRUE(game.Await<BindInfo>([&](auto done) { Sdk().ForceBindAccount(chosen, done); }).Succeeded());
        EXPECT_EQ(game.Login().userInfo.userID, chosen);
    }
}

TEST(SdkAccount, DeletionLeadsToANewAccountAndAFailedOneChangesNothing) {
    SdkDriver game;
    game.Start();
    const auto remove = [&] { return game.Await<KWDeleteStatus>([](auto done) { Sdk().DeleteAccount(done); }); };
    // Nobody has logged in yet, so there is no account to delete and the call reports failure.
    EXPECT_EQ(remove(), KWDeleteStatus::DELETE_ACCOUNT_FAILED);

    const std::string first = game.Login().userInfo.userID;
    // Now there is an account, but the server fails the request. The stored user must stay, or the
    // player would lose an account that still exists.
    game.server.FailPaths("/velk");
    EXPECT_EQ(remove(), KWDeleteStatus::DELETE_ACCOUNT_FAILED);
    EXPECT_EQ(StoredUser(), first);

    game.server.FailPaths("");
    // With the server answering again, the deletion goes through. It also has to drop the token
    // and the automatic login, or the next login would return to the deleted account.
    EXPECT_EQ(remove(), KWDeleteStatus::DELETE_ACCOUNT_SUCC);
    EXPECT_FALSE(Sdk().IsCanAutoLogin());
    EXPECT_EQ(Credentials::Instance().Get("Plova_Token"), "");
    EXPECT_THAT(game.Login().userInfo.userID, AllOf(Not(IsEmpty()), Ne(first)));
}

TEST(SdkAccount, NoFailedLoginLosesTheStoredAccount) {
    SdkDriver game;
    game.Start();
    Phone().SignInPlayer = "alice";
    const UserInfo user = game.Login().userInfo;

    // The faults go deeper step by step: a failed status, bodies that cannot be deciphered, then
    // enciphered texts that are no JSON, null, without a token, a refusal with code 7, and a
    // success whose fields have the wrong content.
    const HttpReply faults[] = {
        {500, ""},
        {200, ""},
        {200, "not hex"},
        {200, "00112233445566778899aabb"},
        SdkDriver::Enciphered("<html>"),
        SdkDriver::Enciphered("null"),
        SdkDriver::Enciphered(R"({"data":{"user_id":"intruder"}})"),
        SdkDriver::Enciphered(R"({"code":7,"msg":"banned","data":null})"),
        SdkDriver::Enciphered(R"({"code":0,"data":{"token":"secret","user_type":"secret"}})"),
    };
    for (const HttpReply& fault : faults) {
        // The loop variable is a reference into the array, so the difference of the addresses is
        // the index of the fault. A copy would break this.
        SCOPED_TRACE(&fault - faults);
        game.Script([&](const Json&) { return fault; });
        const LoginInfo login = game.Login();
        EXPECT_FALSE(login.Succeeded());
        // The last fault carries "secret" in its fields; an error message may not quote the reply
        // it could not read.
        EXPECT_THAT(login.loginMsg, Not(HasSubstr("secret")));
        EXPECT_EQ(StoredUser(), user.userID);
        EXPECT_EQ(Credentials::Instance().Get("Plova_Token"), user.token);
        EXPECT_EQ(Sdk().GetAccountType(), LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
    }
}

TEST(SdkAccount, AnUnusableAdvertisingIdIsReplacedByOneThatLasts) {
    for (const char* answer : {R"({"gaid":"0000-0000"})", R"({"gaid":"abc","code":3})", "not json"}) {
        SdkDriver game;
        auto& phone = game.Device().Phone;
        // Returning nullopt leaves a request to the phone's usual handling. For the advertising id
        // the callback arrives while the request is still running, so the SDK must cope with an
        // answer that comes before the call returns.
        phone.Intercept = [&](int code, const std::string&) -> std::optional<std::string> {
            if (code != KWInteractiveProtocol::REQ_GAID) return std::nullopt;
            phone.CallBack(code, answer);
            return "";
        };
        Sdk().InitializeSdk();
        EXPECT_TRUE(game.Login(LOGIN_BY_GUESTER).Succeeded()) << answer;
        // The replacement is "KW" and 30 hex digits, 32 characters in all. Both preference keys
        // must hold the same one.
        EXPECT_THAT(KWTools::GetPlayerPrefsString("DeviceID"), MatchesRegex("KW[0-9a-f]{30}"));
        EXPECT_EQ(KWTools::GetPlayerPrefsString("DeviceID"), KWTools::GetPlayerPrefsString("android_gaid"));
    }
}

TEST(SdkAccount, ARefusedSignInFailsTheBindAndKeepsTheGuest) {
    SdkDriver game;
    game.Start();
    const std::string guest = game.Login().userInfo.userID;
    // No player is signed in on the phone, so the bind is refused. The second attempt fails for
    // another reason, missing game services, and has its own message.
    EXPECT_EQ(Bind(game).bindStatus, BIND_CODE_FAILED);
    Phone().GameServicesAvailable = false;
    EXPECT_EQ(Bind(game).bindMsg, "The Google Play Service needs to be updated.");
    EXPECT_EQ(game.Login().userInfo.userID, guest);
}

TEST(SdkServer, ARequestCarriesTheCallersKeysThenTheBaseParametersThenTheSignature) {
    SdkDriver game;
    game.Start();
    Json request;
    // Keeps a copy of the request for the checks below and answers with status 500, so the word
    // check gets no verdict.
    game.Script([&](const Json& sent) { return request = sent, HttpReply{500, ""}; });
    // A text that cannot be checked passes.
    EXPECT_TRUE(game.Await<bool>(
        [](auto done) { Sdk().CheckSensitiveWords("hi", SensitiveType::Chat, done, SensitiveAppType::app); }));

    // Three keys from the caller, 39 base parameters and the signature make 43.
    EXPECT_EQ(request.size(), 3u + 39 + 1);
    EXPECT_THAT(request.dump(), StartsWith(R"({"biz_type":2,"text":"hi","app_type":0,"sdk_version":"2.3.2",)"));
    EXPECT_EQ(request["user_type"], 0);
    // The signature is the last key. It is the MD5 of the salt and the name=value pairs, joined
    // without separators; empty values keep their name, as in "ip=". The time is read from the
    // request because it differs from run to run.
    EXPECT_EQ(request.back(), crypto::Md5Hex(SDKSettings::Instance().SignSalt +
                                             "platform=androidpackagename=com.quillmere.threefoldchannel="
                                             "googleplayappversion=1.0.0appversioncode=language=ZHip=ts=" +
                                             request["ts"].get<std::string>()));
}

TEST(SdkServer, AnAbsentBaseValueIsSentAsNullAndSignedAsAnEmptyText) {
    SdkDriver game;
    game.Start();
    // Set after Start, so the start itself still runs with the usual value.
    KWStaticParams::Instance().BundleID = "";
    Json request;
    game.Script([&](const Json& sent) { return request = sent, HttpReply{500, ""}; });
    game.Await<bool>(
        [](auto done) { Sdk().CheckSensitiveWords("hi", SensitiveType::Chat, done, SensitiveAppType::app); });

    EXPECT_TRUE(request.at("package_name").is_null());
    EXPECT_EQ(request.at("sign"), crypto::Md5Hex(SDKSettings::Instance().SignSalt +
                                                 "platform=androidpackagename=channel=googleplayappversion=1.0.0"
                                                 "appversioncode=language=ZHip=ts=" +
                                                 request["ts"].get<std::string>()));
    // The stand-in checks the signature, so this tells that it reads null as the text that was signed.
    game.Script(nullptr);
    EXPECT_TRUE(game.Login().Succeeded());
}

TEST(SdkLog, HoldsNoTokenReceiptOrKeyEvenWhenSwitchedOn) {
    SdkDriver game;
    game.Start({{"KW_ENABLE_LOG", "1"}});
    const std::string token = game.Login().userInfo.token;
    game.Device().Phone.CallBack(KWInteractiveProtocol::REQ_LOGIN,
                                 R"({"idToken":"id-secret","serverAuthCode":"code-secret"})");

    std::string purchaseToken;
    game.Script([&](const Json& request) {
        // The reply repeats the purchase token inside a text that is not JSON, which tempts the
        // error path to log it.
        return purchaseToken = request["purchase_token"], SdkDriver::Enciphered("broken " + purchaseToken);
    });
    // Has to precede the purchase, whose unreadable reply raises this error.
    AllowError("Data conversion exception");
    Sdk().BuyProductByID("com.quillmere.vessaspecialgift", "coins", "");
    game.Tap("StoreSheet/Btn@Buy");
    game.Wait(1);
    for (int tap = 0; tap < 5; ++tap) game.TapAt({10, 10});
    // These two checks show that the purchase got as far as caching an order and that logging is
    // really on; without them, the search below could pass on nearly empty logs.
    ASSERT_THAT(game.Told("IAP_Cache_Order"), Not(IsEmpty()));
    ASSERT_TRUE(WasLogged("sdkConfigStr:"));

    const std::string logs = Join(LoggedLines(), "\n") + ReadFile(game.App().DataFolder() / "analytics.log").value();
    const auto& params = KWStaticParams::Instance();
    const auto& settings = SDKSettings::Instance();
    // An empty entry would be found at position 0 and fail the test, so each of these values must
    // be set.
    for (const std::string& secret :
         std::vector<std::string>{token, purchaseToken, "id-secret", "code-secret", params.ApplovinKey,
                                  params.TopOnAppKey, params.AdjustToken, settings.CipherKey, settings.SignSalt}) {
        EXPECT_EQ(logs.find(secret), std::string::npos) << secret;
    }
    // Catches long runs of hex digits, the form of enciphered bodies. An MD5 value has 32 digits
    // and does not match.
    EXPECT_FALSE(testing::Value(logs, ContainsRegex("[0-9a-f]{64}"))) << "an enciphered text was logged";
}

}  // namespace
}  // namespace threefold
