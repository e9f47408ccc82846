/*
 * Lets a tester drive the SDK's facade from a sample scene. Start prepares the language module,
 * sets the callbacks and initializes the SDK. The button handlers go through Pressed, which logs
 * them, and most then make one facade call with fixed sample arguments. The callbacks show or log
 * what comes back, and the two login handlers open the login view instead.
 */
#include "sdk/debug/KWDemoScene.h"

#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/services/LanguageManager.h"
#include "sdk/analytics/KWAdjustManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/debug/KWLoginDemoView.h"
#include "sdk/debug/KWToast.h"
#include "sdk/purchase/KWPurchaseManager.h"

namespace threefold {
namespace {

// Logs the name of the handler that calls it, and gives the facade.
KWSDKManager& Pressed(const char* handler = __builtin_FUNCTION()) {
    // As a default argument, __builtin_FUNCTION names the function that makes the call. Pressed
    // therefore has to be called straight from the handler; through a helper, the helper's name
    // would be logged.
    KWDebugger::LogDebug(handler);
    return KWSDKManager::Instance();
}

}  // namespace

REGISTER_COMPONENT(KWDemoScene)

void KWDemoScene::Start() {
    // The advert and the store sheet take their texts from the language module.
    if (!BQGame::FindModule<LanguageManager>()) BQGame::Init({});
    // The login view starts out hidden; the two login handlers at the end open it.
    mLoginDemoView->GetNode()->SetActive(false);

    KWSDKManager& sdk = KWSDKManager::Instance();
    // These three are set before InitializeSdk, so that a result arriving during initialization
    // already finds its handler.
    sdk.OnPurchaseDone = {this, &KWDemoScene::PurchaseCallback};
    sdk.OnCheckSubscribeValidity = &KWDemoScene::SubscribeResult;
    sdk.OnUserSourceListenerCallback = &KWDemoScene::UserSourceListenerCallback;
    sdk.InitializeSdk();
    sdk.SetFirebaseFetchDataAsyncSuccess = [](bool result) {
        KWDebugger::LogDebug("Firebase fetch remote config result:{0}", result);
    };
}

// The sample only shows the result, and keeps no order.
bool KWDemoScene::PurchaseCallback(const PurchaseResult& result) {
    // The buy button's own caption becomes the outcome, purchase succeeded or purchase failed, in
    // Chinese.
    mPurchaseBtn->SetText(result.Success ? "购买成功" : "购买失败");
    KWDebugger::LogDebug("PurchaseCallback order:{0} name:{1} id:{2} success:{3} extra:{4} exists:{5}", result.OrderId,
                         result.ProductName, result.ProductId, result.Success, result.GameExtra,
                         result.OrderAlreadyExists);
    // The answer is true whatever the outcome, for a failed purchase or an order that already
    // exists too.
    return true;
}

void KWDemoScene::RewardCallback(bool result) {
    KWDebugger::LogDebug("RewardCallback result:{0}", result);
}

// Start assigns this without an object, as it does UserSourceListenerCallback, so both have to be
// static. A handler that needs the scene's members is bound with this, like PurchaseCallback.
void KWDemoScene::SubscribeResult(const std::string& productId, bool valid) {
    KWDebugger::LogDebug("SubscribeResult id:{0} valid:{1}", productId, valid);
}

void KWDemoScene::UserSourceListenerCallback(bool isOrganic, const std::string& network) {
    const std::string text = Format("isOrganic:{0}===newwotk:{1}", isOrganic, network);
    KWToast::ShowToast(text);
    KWDebugger::LogDebug(text);
}

void KWDemoScene::Button_InitSDK() {
    Pressed().InitializeSdk();
}

// Both interstitial buttons use the same position name and differ only in the advert type.
void KWDemoScene::Button_ShowIV1() {
    Pressed().ShowInterstitial(KWIVPositionName::IV_Success, KWIVADType::IV1);
}

void KWDemoScene::Button_ShowIV2() {
    Pressed().ShowInterstitial(KWIVPositionName::IV_Success, KWIVADType::IV2);
}

void KWDemoScene::Button_ShowBanner() {
    Pressed().ShowBanner(BannerPosition::BottomCenter);
}

void KWDemoScene::Button_HideBanner() {
    Pressed().HideBanner();
}

// Needs nativeImage to be set, since it is dereferenced for the call.
void KWDemoScene::Button_ShowNative() {
    Pressed().ShowNative(*nativeImage, nullptr, "");
}

void KWDemoScene::Button_RemoveNative() {
    Pressed().RemoveNative();
}

void KWDemoScene::Button_ShowRV() {
    Pressed();
}

void KWDemoScene::Button_Event01() {
    Pressed().LogEvent("TestEvent01");
}

// The sample parameters mix types on purpose of the call: 9 is passed as a number, "10" as text.
void KWDemoScene::Button_Event02() {
    Pressed().LevelEnter(1, {{"pid", 9}, {"ptype", "10"}});
}

void KWDemoScene::Button_Event03() {
    Pressed().LevelEnd(1, StageResult::Level_Success, {{"pid", 119}, {"ptype", "1023"}});
}

void KWDemoScene::Button_GetAdjustInfo() {
    Pressed().ShowToast("Adjust Network：" + KWAdjustManager::SavedAttribution().Network);
}

// The outcome is not returned here; it reaches the scene through OnPurchaseDone, as for the other
// purchase buttons.
void KWDemoScene::ButtonBuyNoads() {
    Pressed().BuyProductByID(KWPurchaseProducts::RemoveAds, "RemoveAds", "");
}

void KWDemoScene::ButtonBuyCoins() {
    Pressed().BuyProductByID(KWPurchaseProducts::SpecialGift, "coins", "");
}

void KWDemoScene::ButtonRestore() {
    Pressed().RestorePurchases();
}

void KWDemoScene::ButtonAutoSubscribe() {
    Pressed().BuyProductByID(KWPurchaseProducts::RenewingSubscription, "autoSubsribe", "");
}

void KWDemoScene::ButtonNonAutoSubscribe() {
    Pressed().BuyProductByID(KWPurchaseProducts::FixedSubscription, "nonAutoSubsribe", "");
}

// Pressed is called for its log line alone. The flag is the only difference from
// Button_Directlogin's counterpart below, which passes false.
void KWDemoScene::ButtonEvent_ShowLoginScreen() {
    Pressed();
    mLoginDemoView->OpenWithLoginScreen(true);
}

void KWDemoScene::ButtonEvent_Directlogin() {
    Pressed();
    mLoginDemoView->OpenWithLoginScreen(false);
}

}  // namespace threefold
