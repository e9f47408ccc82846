/*
 * Declares the abstract contract through which game code reaches a publishing SDK; the manager
 * implements it by forwarding to a client that implements it too. Questions such as IsRVReady and
 * GetConfigInt return at once, while work with an outcome takes delegates and answers through
 * them, during the call or later. Purchases differ: BuyProduct takes no delegate, and its outcome
 * goes to the callback given to SetOnPurchaseDone, so that callback has to be set first.
 */
#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "sdk/core/SDKValue.h"
#include "sdk/game/SDKTypes.h"
#include "sdk/purchase/PurchaseResult.h"

namespace threefold {

// Named here just by pointer and reference, so forward declarations are enough and the engine's
// headers stay out of everything that includes the contract.
class Camera;
class Node;

// Everything that the game asks of a publishing SDK.
class ISDK {
public:
    using Result = Delegate<void(bool)>;
    using TextResult = Delegate<void(bool, const std::string&)>;
    using LoginSuccess = Delegate<void(const std::string& account, const std::string& token)>;
    using LoginFailure = Delegate<void(const std::string& message)>;

    // SDKManager owns its client as a unique_ptr to ISDK, so deletion goes through this base and
    // needs the virtual destructor to reach the client's own members.
    virtual ~ISDK() = default;

    virtual bool IsIos() const = 0;
    virtual void InitSDK(TextResult callback) = 0;
    virtual void RestartProgram() = 0;
    virtual void QuitProgram() = 0;

    // One of the two is told. A client may answer before Login returns, so callers prepare their
    // state first.
    virtual void Login(LoginSuccess onSuccess, LoginFailure onFail) = 0;
    virtual void BindAccount(Result result) = 0;
    virtual void DeleteAccount(Result result) = 0;

    virtual bool IsIVReady() = 0;
    // onClose carries no outcome: it says that the game may go on, not that an advert was shown.
    virtual void ShowIV(SDKIVPos pos, SDKIVType type, Action onClose) = 0;
    virtual bool IsRVReady() = 0;
    // `onEarned` is told as the reward is granted, which may be before the video closes and `result` is told.
    virtual void ShowRV(SDKRVPos pos, Result result, Action onNotReady, bool showToast, Action onEarned) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsNativeReady() = 0;
    virtual void ShowNative(Node& rect, Camera* camera, const std::string& adPos, const std::string& adUnit) = 0;
    virtual void HideNative(const std::string& adUnit) = 0;

    virtual void LogEvent(SDKEventName event) = 0;
    virtual void LogEvent(SDKEventName event, const std::string& key1, const std::string& value1) = 0;
    virtual void LogEvent(SDKEventName event, const std::string& key1, const std::string& value1,
                          const std::string& key2, const std::string& value2) = 0;
    virtual void LogEvent(SDKEventName event, const SDKParams& params) = 0;
    virtual void LogRVBtnShow(SDKRVPos pos) = 0;
    virtual void LogIAPBtnShow(const std::string& productId, const std::string& productName) = 0;
    virtual void LogLoadingStart() = 0;
    virtual void LogLoadingEnd(float seconds) = 0;
    virtual void LogNewUser() = 0;
    virtual void LogLevelEvent(SDKLevelEvent event, int levelId, const SDKParams& params) = 0;
    virtual void SetSuperProperty(SDKSuperPropertyName name, const SDKValue& value) = 0;
    virtual void SetUserProperty(SDKUserPropertyName name, const SDKValue& value) = 0;

    virtual std::string GetConfigStr(SDKRemoteKey key) = 0;
    virtual int GetConfigInt(SDKRemoteKey key) = 0;
    virtual bool GetConfigBool(SDKRemoteKey key) = 0;

    virtual void Share(const std::string& title, const std::string& imageUrl, const std::string& content, Result result,
                       int type) = 0;
    virtual void Shake(int type, float intensity) = 0;
    virtual void Review() = 0;
    virtual void OpenPrivacyPolicy() = 0;

    virtual void InitIAP() = 0;
    virtual void SetOnPurchaseDone(PurchaseDone callback) = 0;
    virtual std::string GetPriceOfGoods(int goodsId) = 0;
    virtual void BuyProduct(const std::string& productId, const std::string& productName, const std::string& extra) = 0;

    // Answers (clean, the text to use).
    virtual void CheckSensitive(const std::string& text, TextResult result) = 0;
};

}  // namespace threefold
