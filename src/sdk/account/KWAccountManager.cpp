/*
 * Signs players in, binds identities to accounts, and logs out or deletes accounts, mostly in two
 * stages: the platform or device supplies an identity, then the back end answers for it. Login
 * runs through LoginByServer to ServerLoginCallback, and BindAccount through BindByServer to
 * ServerBindCallback; both store a successful user in BecomeUser. The callbacks and the details of
 * a bind wait in members between the stages, so there is room for one pending login and one
 * pending bind. A forced bind to another user also tells OrderMoves which orders go along.
 */
#include "sdk/account/KWAccountManager.h"

#include <utility>

#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWNativeCallback.h"
#include "sdk/core/KWNativeInterface.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKServices.h"
#include "sdk/purchase/OrderCache.h"
#include "sdk/purchase/OrderMoves.h"
#include "sdk/server/KWServer.h"

namespace threefold {

using namespace KWInnerStaticSting;
using enum KWLoginType;

namespace {

constexpr auto LOGIN_CHANNELS = "loginChannels";
// Guest and Google, by the numbers of KWLoginType.
constexpr auto DEFAULT_LOGIN_CHANNELS = "0,2";
constexpr auto LAST_LOGIN_TYPE = "LastLoginType";
constexpr auto BIND_ERROR = "bind error from login :";

void Track(const char* event, KWLoginType type) {
    KWAnalyticsManager::Instance().TrackEvent(event, KW_Account, KWAccountManager::GetLoginTypeString(type));
}

void TrackFailure(const char* event, KWLoginType type, const std::string& reason) {
    KWAnalyticsManager::Instance().TrackEvent(event, KW_Account, KWAccountManager::GetLoginTypeString(type),
                                              "fail_reason", reason);
}

// The type is the one in the result, which can differ from the type that Login was asked for.
void TrackOutcome(const LoginInfo& login, const char* success, const char* failure) {
    if (login.Succeeded()) {
        Track(success, login.userInfo.loginType);
    } else {
        TrackFailure(failure, login.userInfo.loginType, login.loginMsg);
    }
}

KWLoginStatus StatusOf(bool success) {
    return success ? KWLoginStatus::LOGIN_STATUS_SUCC : KWLoginStatus::LOGIN_STATUS_FAILED;
}

// The arguments that a login and a bind request share.
SDKParams IdentityArguments(const UserInfo& identity, const std::string& userId, std::optional<KWBindType> force) {
    SDKParams arguments{
        {"user_type", static_cast<int>(identity.loginType)}, {"third_uid", identity.userID}, {"user_id", userId}};
    // A login passes no value, so its request has no is_force at all; a bind sends 0 or 1.
    if (force) arguments["is_force"] = static_cast<int>(*force);
    KWExtensions::AddIfNotExists(arguments, {{"third_token", identity.token},
                                             {"email", identity.email},
                                             {"photoUrl", identity.photoUrl},
                                             {"displayName", identity.nickName}});
    return arguments;
}

}  // namespace

// The automatic types share the label of their plain ones, so analytics cannot tell the two apart
// by it. Types without a case, and numbers cast from stored or remote values that match none, get
// the default.
const char* KWAccountManager::GetLoginTypeString(KWLoginType type) {
    switch (type) {
        case LOGIN_BY_GUESTER:
            return "Guest";
        case LOGIN_BY_EMAIL:
            return "Email";
        case LOGIN_BY_GOOGLE:
            return "Google";
        case LOGIN_BY_FACEBOOK:
            return "Facebook";
        case LOGIN_BY_Apple:
            return "Apple";
        case LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES:
        case LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO:
            return "GPGame";
        case LOGIN_BY_GAMECENTER:
        case LOGIN_BY_GAMECENTER_AUTO:
            return "GameCenter";
        default:
            return "Unknow";
    }
}

void KWAccountManager::Login(KWLoginType type, LoginCallback callback) {
    KWDebugger::LogDebug("Login type: {0}", GetLoginTypeString(type));
    // Stored before the switch, because some paths can answer before they return.
    mLoginResultCallback = std::move(callback);
    // Saved before the outcome is known, so AutoLogin also repeats a type whose login failed. When
    // LoginAutomatically goes on as a guest, the nested Login overwrites this with the guest type.
    KWTools::SavePlayerPrefsInt(LAST_LOGIN_TYPE, static_cast<int>(type));

    switch (type) {
        case LOGIN_BY_GUESTER:
            LoginAsGuest();
            break;
        case LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES:
        case LOGIN_BY_GAMECENTER:
            SignIn(IPlayerSignIn::Mode::Interactive, {this, &KWAccountManager::ThirdLoginCallback});
            break;
        case LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO:
        case LOGIN_BY_GAMECENTER_AUTO:
            LoginAutomatically();
            break;
        default:
            KWNativeInterface::Instance().Login(type, {this, &KWAccountManager::ThirdLoginCallback});
    }

    if (KWTools::IfFirstCheckPlayerPrefs(Format("{0}_IfFirst", KW_Login_CreateBQUserid))) {
        Track(KW_Login_CreateBQUserid, type);
    }
    // An automatic login that turns into a guest login passes here twice, once with each type.
    Track(KW_Login_Enter, type);
}

// Repeats the type last asked for. IsCanAutoLogin tells whether one is stored; Logout deletes it.
void KWAccountManager::AutoLogin(LoginCallback callback) {
    Login(static_cast<KWLoginType>(KWTools::GetPlayerPrefsInt(LAST_LOGIN_TYPE)), std::move(callback));
}

bool KWAccountManager::IsCanAutoLogin() const {
    return KWTools::HasKey(LAST_LOGIN_TYPE);
}

// The type of the account last stored by BecomeUser, not the type last asked for, which lies under
// LAST_LOGIN_TYPE.
KWLoginType KWAccountManager::GetAccountType() const {
    return static_cast<KWLoginType>(KWTools::GetPlayerPrefsInt(KWTools::USER_TYPE));
}

std::vector<KWLoginType> KWAccountManager::AvailableLoginChannelList() const {
    const std::string text = KWSDKManager::Instance().GetRemoteConfigStr(LOGIN_CHANNELS, DEFAULT_LOGIN_CHANNELS);
    std::vector<KWLoginType> channels;
    for (std::string_view piece : Split(text, ',')) {
        // A piece that is no number is skipped, so "0,x,2" gives guest and Google. The number is
        // not checked against the enum, so callers may meet values that have no name.
        if (const auto number = ParseNumber<int>(piece)) channels.push_back(static_cast<KWLoginType>(*number));
    }
    return channels;
}

void KWAccountManager::LoginAsGuest() {
    // A guest's identity is the device id, sent as third_uid with the default guest type. Once
    // stored, it spares the native call.
    if (const std::string deviceId = KWTools::GetPlayerPrefsString(KWTools::DEVICE_ID); !deviceId.empty()) {
        LoginByServer({.userID = deviceId});
        return;
    }
    // Subscribed before the id is asked for, so that an immediate answer is not missed.
    KWNativeCallback::Instance().mGetDeviceIDCallback +=
        {this, [this](const RspGaid& answer) {
             const std::string deviceId = answer.GetDeviceId();
             KWTools::SavePlayerPrefsString(KWTools::DEVICE_ID, deviceId);
             LoginByServer({.userID = deviceId});
         }};
    KWNativeInterface::Instance().GetDeviceID();
}

void KWAccountManager::LoginAutomatically() {
    // The default of -1 keeps "no account stored" apart from the guest type, which is 0. For a
    // stored guest, IsAutoBind makes ServerLoginCallback try to bind the platform identity once
    // the guest is in.
    if (KWTools::GetPlayerPrefsInt(KWTools::USER_TYPE, -1) == static_cast<int>(LOGIN_BY_GUESTER)) {
        IsAutoBind = true;
        Login(LOGIN_BY_GUESTER, mLoginResultCallback);
        return;
    }
    // The callback is captured because the fallback hands it to Login anew. A failed sign-in goes
    // on as a guest without the automatic bind, and since ThirdLoginCallback sees successes alone
    // here, that failure is not tracked.
    const auto onSignIn = [this, callback = mLoginResultCallback](const LoginInfo& signIn) {
        if (signIn.Succeeded()) {
            ThirdLoginCallback(signIn);
        } else {
            Login(LOGIN_BY_GUESTER, callback);
        }
    };
    SignIn(IPlayerSignIn::Mode::Interactive, {this, onSignIn});
}

// Turns the platform's result into a LoginInfo for logins and binds alike. The identity carries
// the plain type, so a bind asked for with LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO (101) reaches
// the back end as user_type 9.
void KWAccountManager::SignIn(IPlayerSignIn::Mode mode, LoginCallback callback) {
    if (!KWGoogleServerUtils::IsGooglePlayServicesAvailable()) {
        // Answers before SignIn returns, with the default failed status, so callers must have set
        // their members beforehand.
        callback({.loginMsg = "The Google Play Service needs to be updated.",
                  .userInfo = {.loginType = LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES}});
        return;
    }
    const auto onResult = [callback](const SignInResult& result) {
        const UserInfo user{.loginType = LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES,
                            .userID = result.PlayerId,
                            .nickName = result.DisplayName,
                            .photoUrl = result.ImageUrl};
        callback({StatusOf(result.Success), result.Status, user});
    };
    SDKServices::Get().SignIn.SignIn(mode, {this, onResult});
}

// Ends the first stage of a login. Its events tell of the identity alone; whether the back end let
// the player in is tracked by ServerLoginCallback.
void KWAccountManager::ThirdLoginCallback(const LoginInfo& signIn) {
    TrackOutcome(signIn, KW_Login_Success, KW_Login_Fail);
    if (signIn.Succeeded()) {
        LoginByServer(signIn.userInfo);
    } else {
        mLoginResultCallback(signIn);
    }
}

void KWAccountManager::LoginByServer(const UserInfo& user) {
    KWServer::Instance().Post<ServerBackLoginInfo>(
        "/velk/user/login", IdentityArguments(user, KWTools::GetPlayerPrefsString(KWTools::USER_ID), std::nullopt),
        {this, &KWAccountManager::ServerLoginCallback});
}

void KWAccountManager::ServerLoginCallback(int status, const std::string& msg, const ServerBackLoginInfo& data) {
    // The user is built from the reply, so the type stored is the one the back end names, and the
    // names and photo of the platform identity are not carried over.
    const UserInfo user{.loginType = static_cast<KWLoginType>(data.user_type),
                        .userID = data.user_id,
                        .token = data.token,
                        .firstLogin = data.first_login};
    const LoginInfo login{StatusOf(status == 0), msg, user};
    auto& analytics = KWAnalyticsManager::Instance();

    // A failed login leaves the stored account alone: it is the only tie between a bound player and this device.
    if (login.Succeeded()) {
        // Stored before the callback runs, so that the game already finds the new account there.
        BecomeUser(user);
        analytics.SetUserId(user.userID);
    }
    // The exchange stands first so that the flag is cleared even when the login failed; otherwise
    // a later, unrelated login would start a bind. When a bind follows, it answers the login's
    // callback in place of this method.
    if (std::exchange(IsAutoBind, false) && login.Succeeded()) {
        BindAfterLogin(login);
    } else {
        mLoginResultCallback(login);
    }

    if (KWTools::IfFirstCheckPlayerPrefs(Format("{0}_IfFirst_Result", KW_Login_CreateBQUserid))) {
        TrackOutcome(login, KW_Login_CreateBQUserid_Success, KW_Login_CreateBQUserid_Fail);
    }
    TrackOutcome(login, KW_Login_Enter_Success, KW_Login_Enter_Fail);
    if (login.Succeeded()) analytics.InitAdjust();
}

void KWAccountManager::BindAfterLogin(const LoginInfo& login) {
    const auto onBind = [this, login](const BindInfo& bind) {
        // Starts from the successful login, so a failed bind still reports success to the player's
        // callback. A conflict adds the two user ids, and a completed bind replaces the user.
        LoginInfo result = login;
        if (bind.bindStatus == KWBindAccountStatus::BIND_CODE_SELECT) result.userIDs = bind.userIDs;
        if (bind.Succeeded()) result.userInfo = bind.userInfo;
        mLoginResultCallback(result);
    };
    // The user id can stay empty, since a bind without force takes the stored one.
    BindAccount(LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO, KWBindType::NO_FORCE, "", {this, onBind});
}

void KWAccountManager::BindAccount(KWLoginType type, KWBindType isForce, const std::string& userId,
                                   BindCallback callback, std::vector<std::string> heldOrders) {
    // These must be set before the sign-in starts, because it may answer at once. The user id
    // counts for a forced bind alone, and the held orders only if that bind goes to another user.
    currBindType = isForce;
    currUserID = userId;
    currBindAccountCallback = std::move(callback);
    currHeldOrders = std::move(heldOrders);

    const LoginCallback onSignIn{this, &KWAccountManager::ThirdLoginCallbackForBind};
    switch (type) {
        case LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES:
        case LOGIN_BY_GAMECENTER:
        case LOGIN_BY_GAMECENTER_AUTO:
            SignIn(IPlayerSignIn::Mode::Interactive, onSignIn);
            break;
        case LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO:
            // This type is used by the bind that follows a guest login, which asks for the silent
            // mode; the other player sign-ins here are interactive.
            SignIn(IPlayerSignIn::Mode::Silent, onSignIn);
            break;
        default:
            KWNativeInterface::Instance().Login(type, onSignIn);
    }
    Track(KW_Click_Bind, type);
}

void KWAccountManager::ThirdLoginCallbackForBind(const LoginInfo& signIn) {
    mForceLoginInfo = signIn;
    if (signIn.Succeeded()) {
        const bool forced = currBindType == KWBindType::FORCE;
        // A forced bind goes to the user the caller named, any other to the user stored on this
        // device.
        BindByServer(signIn.userInfo, forced ? currUserID : KWTools::GetPlayerPrefsString(KWTools::USER_ID));
        return;
    }
    TrackFailure(KW_Click_Bind_Fail, signIn.userInfo.loginType, BIND_ERROR + signIn.loginMsg);
    TrackFailure(KW_Click_Bind_Login_Fail, signIn.userInfo.loginType, BIND_ERROR + signIn.loginMsg);
    // The back end was not asked, which isSignedOut tells the caller.
    currBindAccountCallback({.bindMsg = signIn.loginMsg, .userInfo = signIn.userInfo, .isSignedOut = true});
}

// The back end binds only for the holder of a user's token, so a bind carries the token that the device holds.
void KWAccountManager::BindByServer(const UserInfo& identity, const std::string& userId) {
    // The identity is captured because ServerBindCallback completes the reply's id and token with
    // its type, name and photo.
    const auto onReply = [this, identity](int status, const std::string& msg, const ServerBackBindInfo& data) {
        ServerBindCallback(identity, status, msg, data);
    };
    SDKParams arguments = IdentityArguments(identity, userId, currBindType);
    arguments["token"] = KWTools::GetProtectedString(KWTools::USER_TOKEN);
    const std::string holder = KWTools::GetPlayerPrefsString(KWTools::USER_ID);
    // Orders move when the device leaves its user: with "A" stored, a forced bind to "B" moves
    // them and one to "A" does not.
    currBindMovesOrders = currBindType == KWBindType::FORCE && userId != holder;
    if (currBindMovesOrders) {
        std::vector<std::string> orders = currHeldOrders;
        for (const DataConfig& order : OrderCache::Load()) {
            // An order without a buyer counts as the holder's. For the others OrderMoves has the
            // say, as an earlier move may have changed the owner; orders of other users stay out.
            const auto owner = order.buyerId.empty() ? holder : OrderMoves::OwnerOf(order.OrderId(), order.buyerId);
            if (owner == holder) orders.push_back(order.OrderId());
        }
        // Noted before the request goes out, so that the expected move is on record even if the
        // answer gets lost.
        OrderMoves::Expect(orders, holder, userId);
        arguments["order_ids"] = Join(orders, ",");
    }
    KWServer::Instance().Post<ServerBackBindInfo>("/velk/user/bind", arguments, {this, onReply});
}

void KWAccountManager::ServerBindCallback(const UserInfo& identity, int status, const std::string& msg,
                                          const ServerBackBindInfo& data) {
    UserInfo user = identity;
    user.userID = data.user_id;
    user.token = data.token;
    const KWLoginType type = identity.loginType;

    if (status != 0) {
        const bool isUnanswered = status == KWServer::FAILED_ON_THE_WAY;
        // A refusal withdraws the expected move, unless an earlier moving bind went unanswered:
        // the back end may have carried that one out. So after a lost answer, a second bind that
        // is refused leaves the expectation standing.
        if (currBindMovesOrders && !isUnanswered && !isMoveUnanswered) OrderMoves::BindRefused();
        isMoveUnanswered = isMoveUnanswered || (currBindMovesOrders && isUnanswered);
        currBindAccountCallback({KWBindAccountStatus::BIND_CODE_FAILED, msg, user, data.user_ids, isUnanswered});
        TrackFailure(KW_Click_Bind_Fail, type, msg);
        TrackFailure(KW_Click_Bind_Login_Fail, type, BIND_ERROR + msg);
    } else if (data.user_ids.size() == 2) {
        // Status 0 with two ids is a conflict, not a bind: BecomeUser is not called and the stored
        // account stays as it was. The caller can then choose an id and pass it to a forced bind.
        currBindAccountCallback({KWBindAccountStatus::BIND_CODE_SELECT, msg, user, data.user_ids});
        Track(KW_Click_Bind_Conflict, type);
    } else {
        BecomeUser(user);
        currBindAccountCallback({KWBindAccountStatus::BIND_CODE_SUCC, msg, user, data.user_ids});
        Track(KW_Click_Bind_Success, type);
        Track(KW_Click_Bind_Login_Success, type);
    }
}

// Logins and binds both store their user here, which keeps id, token and type in step.
// BindByServer later reads the id and token back as the holder's proof.
void KWAccountManager::BecomeUser(const UserInfo& user) {
    KWTools::SavePlayerPrefsString(KWTools::USER_ID, user.userID);
    KWTools::SaveProtectedString(KWTools::USER_TOKEN, user.token);
    KWTools::SavePlayerPrefsInt(KWTools::USER_TYPE, static_cast<int>(user.loginType));
    CurrUserInfo = user;
    OrderMoves::SignedInAs(user.userID);
    // A user is now known to be signed in, so an earlier unanswered move is no longer in doubt and
    // later refusals count again.
    isMoveUnanswered = false;
    KWNativeInterface::Instance().sendUserInfo2Native(user);
}

void KWAccountManager::Logout(const Action& callback) {
    // The device id is kept, so a guest login after this sends the same third_uid. Without the
    // last login type, IsCanAutoLogin turns false.
    for (const char* key : {LAST_LOGIN_TYPE, KWTools::USER_ID, KWTools::USER_TYPE}) KWTools::DeleteKey(key);
    KWTools::SaveProtectedString(KWTools::USER_TOKEN, "");
    // ClearData keeps the login type, which the logout event below still needs.
    if (CurrUserInfo) CurrUserInfo->ClearData();
    callback();
    KWNativeInterface::Instance().Logout({});
    if (CurrUserInfo) Track(KW_Logout_Success, CurrUserInfo->loginType);
}

void KWAccountManager::DeleteAccount(DeleteCallback callback) {
    const std::string userId = KWTools::GetPlayerPrefsString(KWTools::USER_ID);
    // Shared by the early failure and the server's reply. The user id is copied because Logout
    // deletes the stored one, and the caller hears of a deletion after the logout is done.
    const auto finish = [this, callback, userId](bool deleted, const std::string& text) {
        const char* event = deleted ? KW_Delete_Account_Success : KW_Delete_Account_Fail;
        KWAnalyticsManager::Instance().TrackEvent(event, KW_Account, event);
        if (deleted) {
            // Its unverified orders are reported under the user signed in next, who is given them.
            OrderCache::ForgetBuyer(userId);
            Logout({});
        }
        callback(deleted ? KWDeleteStatus::DELETE_ACCOUNT_SUCC : KWDeleteStatus::DELETE_ACCOUNT_FAILED, text);
    };
    if (userId.empty()) {
        // With no user stored there is nothing to delete, so the failure is reported without a
        // request.
        finish(false, "empty userID by client.");
        return;
    }
    const auto onReply = [finish, userId](int code, const std::string& msg, const NoData&) {
        // The text is the deleted user's id on success and the server's message on failure.
        finish(code == 0, code == 0 ? userId : msg);
    };
    // As a bind, for the holder of the user's token only.
    KWServer::Instance().Post<NoData>(
        "/velk/user/delete", {{"user_id", userId}, {"token", KWTools::GetProtectedString(KWTools::USER_TOKEN)}},
        {this, onReply});
}

}  // namespace threefold
