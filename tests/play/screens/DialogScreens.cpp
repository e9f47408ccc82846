/*
 * Shows the general dialogs and overlays over the home screen, and leaves them up because the tour
 * checks them after the sample returns. Texts are looked up by key, so they follow the tour's
 * language.
 */
#include "framework/dialogs/UIPanelItemDetail.h"
#include "framework/dialogs/UIPanelReward.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "play/screens/ScreenCatalog.h"

namespace threefold {

SCREEN_SAMPLE(Confirm, Home) {
    UIUtils::ShowConfirm(BQUtils::GetLangTxt("Net_ConnectFail"), BQUtils::GetLangTxt("Net_ConnectTip"));
}

SCREEN_SAMPLE(Tips, Home) {
    UIUtils::ShowTips(BQUtils::GetLangTxt("Game_CoinLack"));
}

SCREEN_SAMPLE(Waiting, Home) {
    UIUtils::ShowWaitingForce(true, 0, BQUtils::GetLangTxt("Net_Reconnecting"));
}

SCREEN_SAMPLE(AdsMask, Home) {
    UIUtils::ShowAdsMask(true);
}

SCREEN_SAMPLE(ItemDetail, Home) {
    UIManager::Instance().OpenPanel<UIPanelItemDetail>({.ItemID = 109});
}

// Mixed rewards: 300002 is also in TreasureObtain, and 400003 is the hero of HeroDetail.
SCREEN_SAMPLE(Reward, Home) {
    UIManager::Instance().OpenPanel<UIPanelReward>(
        {{{101, 1500}, {102, 5}, {105, 10}, {109, 60}, {300002, 1}, {400003, 20}}});
}

}  // namespace threefold
