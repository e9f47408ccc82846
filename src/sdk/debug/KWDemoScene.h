#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace threefold {

class KWLoginDemoView;
class Text;
struct PurchaseResult;

// The SDK's test bench, a button for each operation. The game never loads its scene.
class KWDemoScene : public Component {
    COMPONENT(KWDemoScene, Component, mLoginDemoView, mPurchaseBtn, nativeImage, Button_InitSDK, Button_ShowIV1,
              Button_ShowIV2, Button_ShowBanner, Button_HideBanner, Button_ShowNative, Button_RemoveNative,
              Button_ShowRV, Button_Event01, Button_Event02, Button_Event03, Button_GetAdjustInfo, ButtonBuyNoads,
              ButtonBuyCoins, ButtonRestore, ButtonAutoSubscribe, ButtonNonAutoSubscribe, ButtonEvent_ShowLoginScreen,
              ButtonEvent_Directlogin)

public:
    static void RewardCallback(bool result);

private:
    void Start() override;
    bool PurchaseCallback(const PurchaseResult& result);
    static void SubscribeResult(const std::string& productId, bool valid);
    static void UserSourceListenerCallback(bool isOrganic, const std::string& network);

    void Button_InitSDK();
    void Button_ShowIV1();
    void Button_ShowIV2();
    void Button_ShowBanner();
    void Button_HideBanner();
    void Button_ShowNative();
    void Button_RemoveNative();
    void Button_ShowRV();
    void Button_Event01();
    void Button_Event02();
    void Button_Event03();
    void Button_GetAdjustInfo();
    void ButtonBuyNoads();
    void ButtonBuyCoins();
    void ButtonRestore();
    void ButtonAutoSubscribe();
    void ButtonNonAutoSubscribe();
    void ButtonEvent_ShowLoginScreen();
    void ButtonEvent_Directlogin();

    Ref<KWLoginDemoView> mLoginDemoView;
    Ref<Text> mPurchaseBtn;
    Ref<Node> nativeImage;
};

}  // namespace threefold
