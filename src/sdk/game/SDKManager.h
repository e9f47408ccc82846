#pragma once

#include <memory>

#include "framework/kernel/Singletons.h"
#include "sdk/game/ISDK.h"

namespace threefold {

// The one door from game code into the publishing SDK. Until InitSDK has run, reports are dropped and remote keys
// read as their defaults; every other operation needs the client.
class SDKManager : public NormalSingleton<SDKManager>, public ISDK {
public:
    // The rewarded video of the game's screens: free with the no-ads privilege, and counted for the daily tasks.
    // `onEarned` and then `onSuccess` run once, as the reward is granted, which comes before the video closes:
    // `onEarned` keeps what must outlive a kill before `onSuccess` asks the server for it.
    void ShowRV(SDKRVPos pos, Action onSuccess, Action onFail = {}, bool showToast = true, Action onEarned = {});
    // From that request until its answer, which comes a moment after the video has closed.
    bool IsAwaitingVideo() const { return mIsAwaitingVideo; }
    // Starts with another client than the native one, such as SDKFake.
    void InitSDK(std::unique_ptr<ISDK> client, TextResult callback);

    bool IsIos() const override;
    void InitSDK(TextResult callback) override;
    void RestartProgram() override;
    void QuitProgram() override;

    void Login(LoginSuccess onSuccess, LoginFailure onFail) override;
    void BindAccount(Result result) override;
    void DeleteAccount(Result result = {}) override;

    bool IsIVReady() override;
    // The game shows no interstitials: this only calls back.
    void ShowIV(SDKIVPos pos, SDKIVType type, Action onClose = {}) override;
    bool IsRVReady() override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsNativeReady() override;
    void ShowNative(Node& rect, Camera* camera, const std::string& adPos, const std::string& adUnit) override;
    void HideNative(const std::string& adUnit) override;

    void LogEvent(SDKEventName event) override;
    void LogEvent(SDKEventName event, const std::string& key1, const std::string& value1) override;
    void LogEvent(SDKEventName event, const std::string& key1, const std::string& value1, const std::string& key2,
                  const std::string& value2) override;
    void LogEvent(SDKEventName event, const SDKParams& params) override;
    void LogRVBtnShow(SDKRVPos pos) override;
    void LogIAPBtnShow(const std::string& productId, const std::string& productName) override;
    void LogLoadingStart() override;
    void LogLoadingEnd(float seconds) override;
    void LogNewUser() override;
    void LogLevelEvent(SDKLevelEvent event, int levelId, const SDKParams& params = {}) override;
    void SetSuperProperty(SDKSuperPropertyName name, const SDKValue& value) override;
    void SetUserProperty(SDKUserPropertyName name, const SDKValue& value) override;

    std::string GetConfigStr(SDKRemoteKey key) override;
    int GetConfigInt(SDKRemoteKey key) override;
    bool GetConfigBool(SDKRemoteKey key) override;

    void Share(const std::string& title, const std::string& imageUrl, const std::string& content, Result result,
               int type) override;
    void Shake(int type, float intensity) override;
    void Review() override;
    void OpenPrivacyPolicy() override;

    void InitIAP() override;
    void SetOnPurchaseDone(PurchaseDone callback) override;
    std::string GetPriceOfGoods(int goodsId) override;
    void BuyProduct(const std::string& productId, const std::string& productName, const std::string& extra) override;

    void CheckSensitive(const std::string& text, TextResult result) override;

private:
    void ShowRV(SDKRVPos pos, Result result, Action onNotReady, bool showToast, Action onEarned) override;
    void SetAwaitingVideo(bool isAwaiting);
    ISDK& Client() const;

    std::unique_ptr<ISDK> mClient;
    bool mIsAwaitingVideo = false;
};

}  // namespace threefold
