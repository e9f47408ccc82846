/*
 * Declares the client object through which the game reaches sign-in, ads, analytics, remote
 * settings, purchases and text checks, all as overrides of SDKClientBase. Operations with an
 * outcome take callbacks, while the ad readiness, price and config queries return a value
 * directly. The few bodies written here fix what this client answers by itself: it is not iOS, a
 * restart is a quit, and showing a banner or sharing does nothing.
 */
#pragma once

#include "sdk/game/SDKClientBase.h"

namespace threefold {

// The client that the game runs with: maps the game's operations onto the publishing SDK.
class SDKNative : public SDKClientBase {
public:
    bool IsIos() const override { return false; }
    void InitSDK(TextResult callback) override;
    void RestartProgram() override { QuitProgram(); }

    void Login(LoginSuccess onSuccess, LoginFailure onFail) override;
    void BindAccount(Result result) override;
    void DeleteAccount(Result result) override;

    bool IsIVReady() override;
    void ShowIV(SDKIVPos pos, SDKIVType type, Action onClose) override;
    bool IsRVReady() override;
    void ShowRV(SDKRVPos pos, Result result, Action onNotReady, bool showToast, Action onEarned) override;
    void ShowBanner() override {}
    void HideBanner() override;
    bool IsNativeReady() override;
    void ShowNative(Node& rect, Camera* camera, const std::string& adPos, const std::string& adUnit) override;
    void HideNative(const std::string& adUnit) override;

    // Declaring one LogEvent here hides the base's overloads of that name from calls made through
    // SDKNative, so a new overload in the base has to be repeated here too.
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
    void LogLevelEvent(SDKLevelEvent event, int levelId, const SDKParams& params) override;
    void SetSuperProperty(SDKSuperPropertyName name, const SDKValue& value) override;
    void SetUserProperty(SDKUserPropertyName name, const SDKValue& value) override;

    std::string GetConfigStr(SDKRemoteKey key) override;
    int GetConfigInt(SDKRemoteKey key) override;
    bool GetConfigBool(SDKRemoteKey key) override;

    // The Result is dropped without being called, so no caller may wait for it.
    void Share(const std::string&, const std::string&, const std::string&, Result, int) override {}
    void Shake(int type, float intensity) override;
    void Review() override;

    void InitIAP() override;
    void SetOnPurchaseDone(PurchaseDone callback) override;
    std::string GetPriceOfGoods(int goodsId) override;
    void BuyProduct(const std::string& productId, const std::string& productName, const std::string& extra) override;

    void CheckSensitive(const std::string& text, TextResult result) override;

protected:
    void BindCurrent() override;
    void BindOther() override;

private:
    void CheckCache();
    // Static, so it has no object of its own and must obtain the client before touching the
    // members below.
    static void OnGameFocus(bool focused);

    // Kept apart from mUserProperty: both name enumerations contain Finish_Level_Num, and in one
    // map keyed by that text the later value would replace the other.
    SDKParams mSuperProperty;
    SDKParams mUserProperty;
    TextResult mDelInit;
};

}  // namespace threefold
