/*
 * Plays the part of a publishing SDK on the device, so that the game's flows run to their end
 * without one. Answers are given inside the call that asks for them, so callers must have their
 * state ready beforehand. Accounts are made from the device identifier or the settings, and two
 * one-time fields, set by BindOther and DeleteAccount, steer the next Login to a different
 * account. Bind conflicts and logging in again run through the base class, just as for the real
 * client.
 */
#include "sdk/game/SDKFake.h"

#include <utility>

#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/EconomyTables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/helpers/UIUtils.h"
#include "framework/kernel/BQGame.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKSettings.h"
#include "sdk/game/IAPManager.h"
#include "sdk/game/SDKRemoteConfig.h"

namespace threefold {
namespace {

// Accounts shorter than this are taken whole, since substr stops at the end of the text.
constexpr std::size_t NICKNAME_LENGTH = 8;

// The event is a template parameter because both SDKEventName and SDKLevelEvent come through here.
// Each pair is written as key, underscore, value and semicolon, so a key "Mode" with the text
// "Easy" gives "Mode_Easy;".
void LogWithParams(auto event, const SDKParams& params) {
    std::string text;
    for (const auto& [key, value] : params) text += Format("{0}_{1};", key, value.Text());
    Log::Info("Fake Log Event [{0}] with param dic, params:{1}", event, text);
}

void ForgetSpecifiedAccount() {
    BQGame::GetSettings<GameSettings>().SpecifiedAccount.clear();
}

}  // namespace

void SDKFake::InitSDK(TextResult callback) {
    callback(true, "");
}

// Picks the account, then answers with success before returning; the failure delegate stays
// unnamed as it is not used. After BindOther it is mOtherAccount, else the device identifier, with
// the number of a deletion added: device "d1" and number 1234567 give "d11234567". Both
// std::exchange calls reset their field, so each affects a single login.
void SDKFake::Login(LoginSuccess onSuccess, LoginFailure) {
    std::string account = mOtherAccount;
    if (!std::exchange(mJustBind, false)) {
        account = KWTools::DeviceUniqueIdentifier();
        if (mDeleteRandomNum > 0) account += std::to_string(std::exchange(mDeleteRandomNum, 0));
    }
    PlayerData& player = PlayerData::Instance();
    player.LoginNickname = account.substr(0, NICKNAME_LENGTH);
    player.LoginHeadUrl = SDKSettings::Instance().OfflineHeadUrl;
    player.IsGuest = true;
    onSuccess(account, "");
}

// The settings name the account to conflict with. If they leave it empty, CheckAccountInfo goes
// straight to BindCurrent; otherwise the server is asked for that account's roles.
void SDKFake::BindAccount(Result result) {
    CheckAccountInfo(SDKSettings::Instance().OfflineBindAccount, result);
}

void SDKFake::BindCurrent() {
    PlayerData::Instance().IsGuest = false;
    FinishBind(true, "Account_BindSucceed");
}

// mJustBind has to be set before SDKRelogin, which calls Login at once and reads it there.
void SDKFake::BindOther() {
    mJustBind = true;
    PlayerData::Instance().IsGuest = false;
    ForgetSpecifiedAccount();
    UIUtils::ShowLangTips("Account_BindSucceed");
    SDKRelogin();
}

void SDKFake::DeleteAccount(Result result) {
    // Both bounds have seven digits, so the number is above zero and passes the test in Login,
    // where zero means that no deletion is waiting.
    mDeleteRandomNum = Random::Range(1000000, 9999999);
    ForgetSpecifiedAccount();
    OnAccountDeleted("");
    result(true);
}

void SDKFake::ShowIV(SDKIVPos, SDKIVType, Action onClose) {
    onClose();
}

// Keeps the order of a real video, grant first and close second. When called through SDKManager,
// onEarned pays the reward and the result then just ends the wait, as the reward is already taken.
void SDKFake::ShowRV(SDKRVPos, Result result, Action, bool, Action onEarned) {
    onEarned();
    result(true);
}

void SDKFake::LogEvent(SDKEventName event) {
    Log::Info("Fake Log Event [{0}]", event);
}

void SDKFake::LogEvent(SDKEventName event, const std::string& key1, const std::string& value1) {
    Log::Info("Fake Log Event [{0}]_Key1[{1}]_Value1[{2}]", event, key1, value1);
}

void SDKFake::LogEvent(SDKEventName event, const std::string& key1, const std::string& value1, const std::string& key2,
                       const std::string& value2) {
    Log::Info("Fake Log Event [{0}]_Key1[{1}]_Value1[{2}]_Key2[{3}]_Value2[{4}]", event, key1, value1, key2, value2);
}

void SDKFake::LogEvent(SDKEventName event, const SDKParams& params) {
    LogWithParams(event, params);
}

void SDKFake::LogRVBtnShow(SDKRVPos pos) {
    Log::Info("Fake Log RV Button [{0}]", pos);
}

void SDKFake::LogIAPBtnShow(const std::string& productId, const std::string& productName) {
    Log::Info("Fake Log IAP Button [{0},{1}]", productId, productName);
}

void SDKFake::LogLoadingStart() {
    Log::Info("Fake Log Loading start");
}

void SDKFake::LogLoadingEnd(float seconds) {
    Log::Info("Fake Log Loading end {0}", seconds);
}

void SDKFake::LogNewUser() {
    Log::Info("Fake Log New user");
}

// The level's number is left out of the log; what identifies the level has to be in the params.
void SDKFake::LogLevelEvent(SDKLevelEvent event, int, const SDKParams& params) {
    LogWithParams(event, params);
}

// Gives the same defaults that SDKManager reads while it has no client, so a key does not change
// its value when this client starts.
std::string SDKFake::GetConfigStr(SDKRemoteKey key) {
    return SDKRemoteConfig::DefaultStr(key);
}

int SDKFake::GetConfigInt(SDKRemoteKey key) {
    return SDKRemoteConfig::DefaultInt(key);
}

bool SDKFake::GetConfigBool(SDKRemoteKey key) {
    return SDKRemoteConfig::DefaultBool(key);
}

void SDKFake::Share(const std::string& title, const std::string& imageUrl, const std::string&, Result result, int) {
    Log::Info("share title :{0} share image:{1}", title, imageUrl);
    result(true);
}

void SDKFake::Review() {
    Log::Info("Fake open review!!");
}

void SDKFake::SetOnPurchaseDone(PurchaseDone callback) {
    mDelPurchaseDone = callback;
}

std::string SDKFake::GetPriceOfGoods(int goodsId) {
    const DataMall* row = TableMall::Instance().GetData(goodsId);
    return row ? Format("¥{0:f2}", IAPManager::Cents2Dollars(row->MoneyNum)) : "";
}

// Reports the purchase before returning, so SetOnPurchaseDone must have been called earlier. The
// result is filled by position: a change in the order of PurchaseResult's fields has to be
// followed here.
void SDKFake::BuyProduct(const std::string& productId, const std::string& productName, const std::string& extra) {
    // Paid by the player signed in, as the store's purchases are.
    mDelPurchaseDone({IAPManager::LocalOrderId(), productName, productId, true, extra, false, false,
                      PlayerData::Instance().Account()});
}

// Every text passes and comes back unchanged.
void SDKFake::CheckSensitive(const std::string& text, TextResult result) {
    result(true, text);
}

}  // namespace threefold
