#pragma once

#include "sdk/game/SDKClientBase.h"

namespace threefold {

// A client that needs no SDK: videos always pay, purchases always succeed and analytics go to the log.
class SDKFake : public SDKClientBase {
public:
    bool IsIos() const override { return false; }
    void InitSDK(TextResult callback) override;
    // Does nothing, so a caller carries on in the running program and must not count on a restart.
    void RestartProgram() override {}

    void Login(LoginSuccess onSuccess, LoginFailure onFail) override;
    void BindAccount(Result result) override;
    void DeleteAccount(Result result) override;

    // The readiness questions say no, yet ShowIV and ShowRV answer whoever calls them without
    // asking first.
    bool IsIVReady() override { return false; }
    void ShowIV(SDKIVPos pos, SDKIVType type, Action onClose) override;
    bool IsRVReady() override { return false; }
    void ShowRV(SDKRVPos pos, Result result, Action onNotReady, bool showToast, Action onEarned) override;
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsNativeReady() override { return false; }
    void ShowNative(Node&, Camera*, const std::string&, const std::string&) override {}
    void HideNative(const std::string&) override {}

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
    // Properties are dropped without a log line, unlike the events above.
    void SetSuperProperty(SDKSuperPropertyName, const SDKValue&) override {}
    void SetUserProperty(SDKUserPropertyName, const SDKValue&) override {}

    std::string GetConfigStr(SDKRemoteKey key) override;
    int GetConfigInt(SDKRemoteKey key) override;
    bool GetConfigBool(SDKRemoteKey key) override;

    void Share(const std::string& title, const std::string& imageUrl, const std::string& content, Result result,
               int type) override;
    void Shake(int, float) override {}
    void Review() override;

    // There are no products to register, since GetPriceOfGoods reads the mall table and BuyProduct
    // takes any product id.
    void InitIAP() override {}
    void SetOnPurchaseDone(PurchaseDone callback) override;
    std::string GetPriceOfGoods(int goodsId) override;
    void BuyProduct(const std::string& productId, const std::string& productName, const std::string& extra) override;

    void CheckSensitive(const std::string& text, TextResult result) override;

private:
    // Called by the base class once a conflict is settled: this one ends the bind through
    // FinishBind, the next one logs in again as the other account.
    void BindCurrent() override;
    void BindOther() override;

    // Set by SetOnPurchaseDone and called by BuyProduct; a later callback replaces the earlier
    // one.
    PurchaseDone mDelPurchaseDone;
    // The next login yields the other account of the pretend conflict.
    bool mJustBind = false;
    // Appended to the next login's account after a deletion, so that a new one results.
    int mDeleteRandomNum = 0;
};

}  // namespace threefold
