/*
 * Adapts the game's SDK contract to the platform SDK behind KWSDKManager. Most calls translate the
 * game's enums by name and pass on, while logins, binds and deletions also update the player's
 * data, show tips and hand over to the shared account flow of the base class. A bind that meets a
 * second account goes through CheckAccountInfo and returns here as BindCurrent or BindOther, each
 * of which forces the bind for its account. Answers arrive in callbacks after the call may have
 * returned, so the lambdas carry copies of what they need.
 */
#include "sdk/game/SDKNative.h"

#include <algorithm>

#include "data/PlayerData.h"
#include "data/tables/EconomyTables.h"
#include "engine/core/Time.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/AudioManager.h"
#include "sdk/ads/KWRewardAd.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/core/KWTools.h"
#include "sdk/game/IAPManager.h"
#include "sdk/game/SDKRemoteConfig.h"

namespace threefold {
namespace {

KWSDKManager& Sdk() {
    return KWSDKManager::Instance();
}

// Translates between two enums by the enumerator's name, so their numbers may differ but the
// spelling must match. A name that To lacks has no value to take, so an enumerator added to the
// game's enum needs a namesake in the SDK's.
template <class To>
To SameName(auto from) {
    return EnumFromName<To>(EnumName(from)).value();
}

void NoteWhetherGuest(const UserInfo& user) {
    PlayerData::Instance().IsGuest = user.loginType == KWLoginType::LOGIN_BY_GUESTER;
}

// A bind with nobody signed in to the platform never reached the back end, and only a sign-in lets it go through.
const char* BindFailTip(const BindInfo& bind) {
    return bind.isSignedOut ? "Account_BindSignIn" : "Account_BindFail";
}

}  // namespace

// The callback is kept in a field because CheckCache, which is called once the SDK is initialized,
// receives no arguments. The focus listener is set before the start, so that it is in place from
// then on.
void SDKNative::InitSDK(TextResult callback) {
    mDelInit = callback;
    Sdk().SetGameFocusListener = &SDKNative::OnGameFocus;
    Sdk().InitializeSdk({this, &SDKNative::CheckCache});
}

void SDKNative::CheckCache() {
    mDelInit(true, "");
}

// Losing focus stops game time, turns the sound off and puts up the mask; gaining it reverses all
// three. It is static, as it works on global services alone.
void SDKNative::OnGameFocus(bool focused) {
    Time::SetScale(focused ? 1 : 0);
    AudioManager::Instance().SetListenerOn(focused);
    UIUtils::ShowAdsMask(!focused);
}

// Uses the automatic Play Games sign-in. The nickname, picture and guest mark are stored before
// onSuccess runs, so what follows the login can read them; a failure leaves them as they were.
void SDKNative::Login(LoginSuccess onSuccess, LoginFailure onFail) {
    Sdk().Login(KWLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO, [onSuccess, onFail](const LoginInfo& login) {
        if (!login.Succeeded()) return onFail(login.loginMsg);
        const UserInfo& user = login.userInfo;
        PlayerData& player = PlayerData::Instance();
        player.LoginNickname = user.nickName;
        player.LoginHeadUrl = user.photoUrl;
        NoteWhetherGuest(user);

        // Copies the user, since the player may confirm the notice long after the login answer has
        // gone.
        const Action proceed = [onSuccess, user] { onSuccess(user.userID, user.token); };
        // The notice is for a brand-new account that takes the place of another. If the device
        // played as A and a first login returns B, it is shown; with no account yet, with A again,
        // or with an older account, the login goes on at once.
        const bool replacesAccount =
            user.firstLogin == 1 && !player.Account().empty() && player.Account() != user.userID;
        if (!replacesAccount) return proceed();
        UIUtils::ShowConfirm(BQUtils::GetLangTxt("Account_NewTitle"),
                             BQUtils::GetLangTxt("Account_NewTip", user.nickName), proceed, {}, 1);
    });
}

void SDKNative::BindAccount(Result result) {
    // Checked before the SDK is asked, so the player gets a tip that names the cause and the
    // caller still gets its answer.
    if (!KWGoogleServerUtils::IsGooglePlayServicesAvailable()) {
        UIUtils::ShowLangTips("Account_GPNotOK");
        return result(false);
    }
    const auto onBind = [this, result](const BindInfo& bind) {
        using enum KWBindAccountStatus;
        // The platform account is already tied to other ids, so nothing is bound yet and
        // CheckAccountInfo takes over the result. The first id that is not the player's own is the
        // other account: A and B with A playing give B. If there is none, the empty text makes it
        // bind the current account.
        if (bind.bindStatus == BIND_CODE_SELECT) {
            const auto other = std::ranges::find_if(
                bind.userIDs, [](const auto& id) { return id != PlayerData::Instance().Account(); });
            return CheckAccountInfo(other == bind.userIDs.end() ? "" : *other, result);
        }
        // The guest mark changes on success alone; after a cancel or a failure the player stays
        // what they were.
        if (bind.Succeeded()) NoteWhetherGuest(bind.userInfo);
        UIUtils::ShowLangTips(bind.Succeeded()                      ? "Account_BindSucceed"
                              : bind.bindStatus == BIND_CODE_CANCEL ? "Account_BindCancel"
                                                                    : BindFailTip(bind));
        result(bind.Succeeded());
    };
    Sdk().BindAccount(KWLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES, {this, onBind});
}

// Reached through CheckAccountInfo, which has stored the result that FinishBind tells. The forced
// bind ties the platform account to the one played now.
void SDKNative::BindCurrent() {
    const auto onBind = [this](const BindInfo& bind) {
        if (!bind.Succeeded()) return FinishBind(false, BindFailTip(bind));
        NoteWhetherGuest(bind.userInfo);
        FinishBind(true, "Account_BindSucceed");
    };
    Sdk().ForceBindAccount(PlayerData::Instance().Account(), {this, onBind});
}

// The SDK has to take the other account over first, or the next login would bring the guest back. A refused bind
// leaves the orders held here with the account that stays, which may claim them now; one whose answer never came may
// have gone through, which only the next start tells, and the orders wait until then.
void SDKNative::BindOther() {
    const auto onBind = [this](const BindInfo& bind) {
        // Tested before Succeeded(), or a missing answer would be treated as a refusal and the
        // held orders would be checked too early.
        if (bind.isUnanswered) return FinishBind(false, "Account_BindUnanswered");
        if (!bind.Succeeded()) {
            IAPManager::Instance().CheckRecoveredOrder();
            return FinishBind(false, BindFailTip(bind));
        }
        UIUtils::ShowLangTips("Account_BindSucceed");
        // The bind ends in a new login instead of FinishBind, as the game is entered again with
        // the other account.
        SDKRelogin();
    };
    // The order ids are read now, while PlayerData still names the account being left.
    Sdk().ForceBindAccount(mOtherAccount, {this, onBind},
                           IAPManager::Instance().OrderIdsOf(PlayerData::Instance().Account()));
}

// Each status shows its own message, and the caller is told once, after the switch. On success the
// base class has by then cleared the account and shut down the connection; the new login waits for
// the player to confirm.
void SDKNative::DeleteAccount(Result result) {
    const auto onAnswer = [this, result](KWDeleteStatus status, const std::string&) {
        switch (status) {
            case KWDeleteStatus::DELETE_ACCOUNT_SUCC:
                OnAccountDeleted(BQUtils::GetLangTxt("Main_OK"));
                break;
            case KWDeleteStatus::DELETE_ACCOUNT_FAILED:
                UIUtils::ShowLangTips("Account_DelFail");
                break;
            case KWDeleteStatus::DELETE_ACCOUNT_CANCEL:
                LogEvent(SDKEventName::Cancel_Delete_Account);
                UIUtils::ShowLangTips("Account_DelCancel");
                break;
        }
        result(status == KWDeleteStatus::DELETE_ACCOUNT_SUCC);
    };
    Sdk().DeleteAccount({this, onAnswer});
}

bool SDKNative::IsIVReady() {
    return Sdk().IsInterstitialReady();
}

void SDKNative::ShowIV(SDKIVPos pos, SDKIVType type, Action onClose) {
    Sdk().ShowInterstitial(SameName<KWIVPositionName>(pos), SameName<KWIVADType>(type), onClose);
}

bool SDKNative::IsRVReady() {
    return Sdk().IsRewardedAdReady();
}

void SDKNative::ShowRV(SDKRVPos pos, Result result, Action onNotReady, bool showToast, Action onEarned) {
    // Set before the video is requested, so that a grant finds the handler of this request and not
    // that of the one before.
    KWRewardAd::Instance().DelEarned = onEarned;
    Sdk().ShowRewardedAd(SameName<KWRVPositionName>(pos), result, onNotReady, showToast, "");
}

void SDKNative::HideBanner() {
    Sdk().HideBanner();
}

bool SDKNative::IsNativeReady() {
    return Sdk().IsNativeAdReady();
}

// The advert unit is not used: the SDK gets the position alone, and HideNative removes the native
// advert whichever unit it is given.
void SDKNative::ShowNative(Node& rect, Camera* camera, const std::string& adPos, const std::string&) {
    Sdk().ShowNative(rect, camera, adPos);
}

void SDKNative::HideNative(const std::string&) {
    Sdk().RemoveNative();
}

void SDKNative::LogEvent(SDKEventName event) {
    Sdk().LogEvent(EnumName(event));
}

void SDKNative::LogEvent(SDKEventName event, const std::string& key1, const std::string& value1) {
    Sdk().LogEvent(EnumName(event), key1, value1);
}

void SDKNative::LogEvent(SDKEventName event, const std::string& key1, const std::string& value1,
                         const std::string& key2, const std::string& value2) {
    Sdk().LogEvent(EnumName(event), key1, value1, key2, value2);
}

void SDKNative::LogEvent(SDKEventName event, const SDKParams& params) {
    Sdk().LogEvent(EnumName(event), params);
}

void SDKNative::LogRVBtnShow(SDKRVPos pos) {
    Sdk().LogRewardBtnShow(SameName<KWRVPositionName>(pos));
}

void SDKNative::LogIAPBtnShow(const std::string& productId, const std::string& productName) {
    // The SDK takes the name first and the id second, the reverse of this method. Both are
    // strings, so the compiler would not notice a mix-up.
    Sdk().LogIAPBtnShow(productName, productId);
}

void SDKNative::LogLoadingStart() {
    LogEvent(SDKEventName::Loading_Start);
}

void SDKNative::LogLoadingEnd(float seconds) {
    // Sent as whole seconds, so 3.6 is reported as "4".
    LogEvent(SDKEventName::Loading_End, "Time", std::to_string(RoundToInt(seconds)));
}

void SDKNative::LogNewUser() {
    Sdk().LogEvent("NewUser");
}

// Entering and ending a level have calls of their own in the SDK, while the start goes out as a
// plain event, without levelId. Whatever else comes is taken as an ending, so a new SDKLevelEvent
// needs either its own case or a StageResult of the same name.
void SDKNative::LogLevelEvent(SDKLevelEvent event, int levelId, const SDKParams& params) {
    switch (event) {
        case SDKLevelEvent::Level_Enter:
            Sdk().LevelEnter(levelId, params);
            break;
        case SDKLevelEvent::Level_Start:
            Sdk().LogEvent(EnumName(event), params);
            break;
        default:
            Sdk().LevelEnd(levelId, SameName<StageResult>(event), params);
    }
}

void SDKNative::SetSuperProperty(SDKSuperPropertyName name, const SDKValue& value) {
    // The map is replaced, not added to, so each call sends just the property that changed.
    mSuperProperty = {{EnumName(name), value}};
    Sdk().SetSuperProperties(mSuperProperty);
}

void SDKNative::SetUserProperty(SDKUserPropertyName name, const SDKValue& value) {
    mUserProperty = {{EnumName(name), value}};
    Sdk().SetUserProperties(mUserProperty, false);
}

// The enumerator's name is the remote key, so renaming it asks for a different setting. The local
// default goes along as the fallback.
std::string SDKNative::GetConfigStr(SDKRemoteKey key) {
    return Sdk().GetRemoteConfigStr(EnumName(key), SDKRemoteConfig::DefaultStr(key));
}

int SDKNative::GetConfigInt(SDKRemoteKey key) {
    return Sdk().GetRemoteConfigInt(EnumName(key), SDKRemoteConfig::DefaultInt(key));
}

bool SDKNative::GetConfigBool(SDKRemoteKey key) {
    return Sdk().GetRemoteConfigBool(EnumName(key), SDKRemoteConfig::DefaultBool(key));
}

void SDKNative::Shake(int type, float intensity) {
    Sdk().Shake(type, intensity);
}

void SDKNative::Review() {
    Sdk().Review();
}

// Registers the goods that cost real money, all as consumables that can be bought again. The
// catalog is keyed by product id, so rows that share one give a single entry.
void SDKNative::InitIAP() {
    ProductCatalog products;
    for (const DataMall& row : TableMall::Instance()) {
        if (row.MoneyType == IAPManager::MONEY_REAL) products[row.ProductID] = ProductType::Consumable;
    }
    Sdk().AddProducts(products);
}

void SDKNative::SetOnPurchaseDone(PurchaseDone callback) {
    // The SDK's manager holds the callback, so a second call replaces the first.
    Sdk().OnPurchaseDone = callback;
}

// Prefers the store's own price text. Goods without a product id skip the store, and an empty
// store price falls back to the table's amount in dollars: a converted 4.5 shows as "$4.50". An
// unknown goods id gives an empty text.
std::string SDKNative::GetPriceOfGoods(int goodsId) {
    const DataMall* row = TableMall::Instance().GetData(goodsId);
    if (!row) return "";
    const std::string storePrice = row->ProductID.empty() ? "" : Sdk().GetPriceByID(row->ProductID);
    return storePrice.empty() ? Format("${0:f2}", IAPManager::Cents2Dollars(row->MoneyNum)) : storePrice;
}

// The outcome does not return here but goes to the callback set by SetOnPurchaseDone.
void SDKNative::BuyProduct(const std::string& productId, const std::string& productName, const std::string& extra) {
    Sdk().BuyProductByID(productId, productName, extra);
}

void SDKNative::CheckSensitive(const std::string& text, TextResult result) {
    Sdk().CheckSensitiveWords(text, SensitiveType::Global, result, SensitiveAppType::app);
}

}  // namespace threefold
