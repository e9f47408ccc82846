/*
 * Holds the one SDK client and forwards the game's calls to it. InitSDK has to come first: without
 * a client, most operations throw, while reports, remote keys, vibration and the platform question
 * have a quiet fallback. The rewarded video does more than forward: it pays players without
 * adverts at once, lets one request run at a time, covers the screen meanwhile and sees that the
 * reward is taken once, whatever order the client's answers come in.
 */
#include "sdk/game/SDKManager.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "data/PlayerData.h"
#include "framework/helpers/UIUtils.h"
#include "net/features/TaskManager.h"
#include "sdk/game/IAPManager.h"
#include "sdk/game/SDKNative.h"
#include "sdk/game/SDKRemoteConfig.h"

namespace threefold {

void SDKManager::InitSDK(TextResult callback) {
    InitSDK(std::make_unique<SDKNative>(), callback);
}

// Takes ownership of the client, and a second call destroys the one before. The client is stored
// first, since calls forwarded through this manager, such as SetOnPurchaseDone, throw without it,
// and IAPManager registers before the client starts.
void SDKManager::InitSDK(std::unique_ptr<ISDK> client, TextResult callback) {
    mClient = std::move(client);
    IAPManager::Instance().Register();
    mClient->InitSDK(callback);
}

// Fails loudly on a call made too early, where a null client would otherwise be dereferenced.
ISDK& SDKManager::Client() const {
    if (!mClient) throw std::logic_error("The SDK is used before InitSDK");
    return *mClient;
}

// Wraps the caller's delegates in lambdas that track one video, then hands them to the client
// through the private overload.
void SDKManager::ShowRV(SDKRVPos pos, Action onSuccess, Action onFail, bool showToast, Action onEarned) {
    const auto reward = [onSuccess, onEarned] {
        onEarned();
        // Counted inside the reward, so players with the no-ads privilege make progress on the
        // task as well.
        TaskManager::Instance().AddTaskVal(TaskType::WatchAds, 0, 1);
        onSuccess();
    };
    // No video is requested here, so neither the mask nor the waiting flag is touched.
    if (PlayerData::Instance().HasNoAds()) return reward();
    // A second request meanwhile, as from a double tap, is dropped: the first one's answer stands for both.
    if (mIsAwaitingVideo) return;

    // The reward is taken as the advert service grants it, since the game may die before the video closes; a close
    // that says rewarded without a grant before it takes it then. Either way it is taken once.
    const auto isTaken = std::make_shared<bool>(false);
    // The lambdas are copied into delegates that outlive this call, so the flag is shared through
    // a pointer; a bool captured by value would be a separate one in each copy. The exchange sets
    // it before the reward runs, so a call made from within the reward finds it taken.
    const auto takeOnce = [reward, isTaken] {
        if (!std::exchange(*isTaken, true)) reward();
    };
    // A close decides by two facts. After a grant, even a close with false counts as success and
    // pays nothing more; a close with true and no grant pays now; false without a grant runs
    // onFail.
    const auto onClosed = [this, takeOnce, isTaken, onFail](bool rewarded) {
        // The wait ends before the caller's delegates run from here, so that onFail may ask for
        // another video without being dropped.
        SetAwaitingVideo(false);
        if (rewarded || *isTaken) return takeOnce();
        onFail();
    };
    const auto onNotReady = [this, onFail] {
        SetAwaitingVideo(false);
        UIUtils::ShowLangTips("Net_AdsNotReady");
        onFail();
    };
    // Has to come before the request: a client that answers inside the call, as SDKFake does, ends
    // the wait there, and raising it afterwards would leave the mask up.
    SetAwaitingVideo(true);
    // The explicit Result picks the private overload that forwards to the client; an Action in its
    // place would name this same method again.
    ShowRV(pos, Result{this, onClosed}, Action{this, onNotReady}, showToast, Action{this, takeOnce});
}

// Flag and mask change together here, so the screen is covered for as long as further requests are
// dropped.
void SDKManager::SetAwaitingVideo(bool isAwaiting) {
    mIsAwaitingVideo = isAwaiting;
    UIUtils::ShowAdsMask(isAwaiting);
}

// Answers false while there is no client, so it can be asked before InitSDK.
bool SDKManager::IsIos() const {
    return mClient && mClient->IsIos();
}

void SDKManager::RestartProgram() {
    Client().RestartProgram();
}

void SDKManager::QuitProgram() {
    Client().QuitProgram();
}

void SDKManager::Login(LoginSuccess onSuccess, LoginFailure onFail) {
    Client().Login(onSuccess, onFail);
}

void SDKManager::BindAccount(Result result) {
    Client().BindAccount(result);
}

void SDKManager::DeleteAccount(Result result) {
    Client().DeleteAccount(result);
}

bool SDKManager::IsIVReady() {
    return Client().IsIVReady();
}

void SDKManager::ShowIV(SDKIVPos, SDKIVType, Action onClose) {
    onClose();
}

bool SDKManager::IsRVReady() {
    return Client().IsRVReady();
}

// Private here, so screens reach videos through the public overload with its guard against double
// rewards.
void SDKManager::ShowRV(SDKRVPos pos, Result result, Action onNotReady, bool showToast, Action onEarned) {
    Client().ShowRV(pos, result, onNotReady, showToast, onEarned);
}

void SDKManager::ShowBanner() {
    Client().ShowBanner();
}

void SDKManager::HideBanner() {
    Client().HideBanner();
}

bool SDKManager::IsNativeReady() {
    return Client().IsNativeReady();
}

void SDKManager::ShowNative(Node& rect, Camera* camera, const std::string& adPos, const std::string& adUnit) {
    Client().ShowNative(rect, camera, adPos, adUnit);
}

void SDKManager::HideNative(const std::string& adUnit) {
    Client().HideNative(adUnit);
}

// Tests mClient instead of calling Client(), whose exception would make an early report fatal. The
// other reports below do the same.
void SDKManager::LogEvent(SDKEventName event) {
    if (mClient) mClient->LogEvent(event);
}

void SDKManager::LogEvent(SDKEventName event, const std::string& key1, const std::string& value1) {
    if (mClient) mClient->LogEvent(event, key1, value1);
}

void SDKManager::LogEvent(SDKEventName event, const std::string& key1, const std::string& value1,
                          const std::string& key2, const std::string& value2) {
    if (mClient) mClient->LogEvent(event, key1, value1, key2, value2);
}

void SDKManager::LogEvent(SDKEventName event, const SDKParams& params) {
    if (mClient) mClient->LogEvent(event, params);
}

void SDKManager::LogRVBtnShow(SDKRVPos pos) {
    if (mClient) mClient->LogRVBtnShow(pos);
}

void SDKManager::LogIAPBtnShow(const std::string& productId, const std::string& productName) {
    if (mClient) mClient->LogIAPBtnShow(productId, productName);
}

void SDKManager::LogLoadingStart() {
    if (mClient) mClient->LogLoadingStart();
}

void SDKManager::LogLoadingEnd(float seconds) {
    if (mClient) mClient->LogLoadingEnd(seconds);
}

void SDKManager::LogNewUser() {
    if (mClient) mClient->LogNewUser();
}

void SDKManager::LogLevelEvent(SDKLevelEvent event, int levelId, const SDKParams& params) {
    if (mClient) mClient->LogLevelEvent(event, levelId, params);
}

void SDKManager::SetSuperProperty(SDKSuperPropertyName name, const SDKValue& value) {
    if (mClient) mClient->SetSuperProperty(name, value);
}

void SDKManager::SetUserProperty(SDKUserPropertyName name, const SDKValue& value) {
    if (mClient) mClient->SetUserProperty(name, value);
}

// The fallback is the same default that the clients use themselves, so a key has one default
// before and after the start.
std::string SDKManager::GetConfigStr(SDKRemoteKey key) {
    return mClient ? mClient->GetConfigStr(key) : SDKRemoteConfig::DefaultStr(key);
}

int SDKManager::GetConfigInt(SDKRemoteKey key) {
    return mClient ? mClient->GetConfigInt(key) : SDKRemoteConfig::DefaultInt(key);
}

bool SDKManager::GetConfigBool(SDKRemoteKey key) {
    return mClient ? mClient->GetConfigBool(key) : SDKRemoteConfig::DefaultBool(key);
}

void SDKManager::Share(const std::string& title, const std::string& imageUrl, const std::string& content, Result result,
                       int type) {
    Client().Share(title, imageUrl, content, result, type);
}

// Skipped without a client, as a missing vibration changes nothing in the game's flow.
void SDKManager::Shake(int type, float intensity) {
    if (mClient) mClient->Shake(type, intensity);
}

void SDKManager::Review() {
    Client().Review();
}

void SDKManager::OpenPrivacyPolicy() {
    Client().OpenPrivacyPolicy();
}

void SDKManager::InitIAP() {
    Client().InitIAP();
}

// The callback is kept by the client and not here, so it must be set after InitSDK, and again if
// the client is replaced.
void SDKManager::SetOnPurchaseDone(PurchaseDone callback) {
    Client().SetOnPurchaseDone(callback);
}

std::string SDKManager::GetPriceOfGoods(int goodsId) {
    return Client().GetPriceOfGoods(goodsId);
}

void SDKManager::BuyProduct(const std::string& productId, const std::string& productName, const std::string& extra) {
    Client().BuyProduct(productId, productName, extra);
}

void SDKManager::CheckSensitive(const std::string& text, TextResult result) {
    Client().CheckSensitive(text, result);
}

}  // namespace threefold
