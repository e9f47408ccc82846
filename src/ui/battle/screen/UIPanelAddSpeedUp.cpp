/*
 * Offers more speed-up uses in return for a video. OnOpen fills in the text and logs that the
 * video button was shown; OnClickADGet asks for the video and hands over OnGranted, which adds the
 * uses, has the battle screen redraw its button and closes the popup.
 */
#include "ui/battle/screen/UIPanelAddSpeedUp.h"

#include "battle/run/BattleData.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Saturating.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "sdk/game/SDKManager.h"
#include "ui/VideoReward.h"
#include "ui/battle/screen/UIPanelBattle.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelAddSpeedUp)

void UIViewAddSpeedUp::RegistView() {
    Bind(Btn_Mask, "Btn@Mask");
    Bind(Btn_Close, "Content/Bg/Btn@Close");
    Bind(Txt_Desc, "Content/Bg/Txt@Desc");
    Bind(Btn_ADGet, "Content/Bg/Btn@ADGet");
}

void UIPanelAddSpeedUp::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Mask, {this, &UIPanelAddSpeedUp::Dismiss});
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelAddSpeedUp::PopOut});
    UIUtils::BindBtn(mUIView->Btn_ADGet, {this, &UIPanelAddSpeedUp::OnClickADGet});
}

void UIPanelAddSpeedUp::OnOpen() {
    UIPanelPop::OnOpen();
    LanguageExtension::SetLangText(mUIView->Txt_Desc, "Game_X2GetTip",
                                   BQGame::GetSettings<GameSettings>().ADSpeedUpCount);
    SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_SpeedUpTime);
}

void UIPanelAddSpeedUp::OnClickADGet() {
    WatchVideoFor(SDKRVPos::RV_SpeedUpTime, RewardType::SpeedUp, {this, &UIPanelAddSpeedUp::OnGranted});
}

void UIPanelAddSpeedUp::OnGranted(int uses) {
    PlayerData& player = PlayerData::Instance();
    // Near the limit the count stops there and does not wrap round.
    player.SetSpeedUpCount(SaturatingAdd(player.SpeedUpCount(), uses));
    // Switched off before the refresh below, which reads both this flag and the new count. The
    // player then turns the speed-up on with the battle screen's own toggle.
    BattleData::Instance().SetIsSpeedUp(false);
    BQUtils::GetPanel<UIPanelBattle>()->RefreshSpeedUpBtn();
    PopOut();
}

}  // namespace threefold
