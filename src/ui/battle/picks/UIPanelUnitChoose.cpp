#include "ui/battle/picks/UIPanelUnitChoose.h"

#include "battle/run/BattleData.h"
#include "battle/run/LevelManager.h"
#include "data/GuideSettings.h"
#include "data/PlayerData.h"
#include "engine/canvas/Button.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/cells/UnitAvatarItem.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelUnitChoose)

void UIViewUnitChoose::RegistView() {
    UIViewReroll::RegistView();
    Bind(Ctn_UnitAvatar, "Content/Bg/Ctn@UnitAvatar");
}

void UIPanelUnitChoose::OnInit() {
    UnitOfferPopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Change, {this, &UIPanelUnitChoose::OnClickChange});
    mAvatars = CommonUtils::GetChildListFirstLayer<UnitAvatarItem>(mUIView->Ctn_UnitAvatar);
    for (const auto& avatar : mAvatars) avatar->DelClick = {this, &UIPanelUnitChoose::OnClickAvatar};
}

void UIPanelUnitChoose::OnOpen() {
    UnitOfferPopup::OnOpen();
    mLevelWeightDic = KeyWeights(LevelManager::Instance().CurConfig().RewardUnitWeights, 1);
    RefreshUnitDic();
    AtEndOfFrame({this, &UIPanelUnitChoose::RefreshChosenList});
}

void UIPanelUnitChoose::RefreshChosenList() {
    mUIView->RefreshChance(SDKRVPos::RV_Change);
    mChosenList =
        PlayerData::Instance().CheckGuide(0) ? DrawUnits() : BQGame::GetSettings<GuideSettings>().GuideUnitList;
    ShowOffers(*mUIView->Ctn_UnitAvatar, mChosenList, Swap::Shrink,
               {this, [this](int slot, int unitID) {
                    mAvatars[slot]->Init(unitID, BattleData::Instance().GetCount(unitID), UICanvas()->SortingOrder());
                }});
    LogUnitInfo(mIsFirst ? SDKEventName::Unit_Show : SDKEventName::Unit_Change, mChosenList);
    mIsFirst = false;
}

std::vector<int> UIPanelUnitChoose::DrawUnits() const {
    // A re-roll has been paid for, so it brings at least one unit of the better level.
    bool owesTopLevel = !mIsFirst;
    return DrawOffers(mUnitDic, [&](int draw) {
        const bool isForced = owesTopLevel && draw == OFFER_COUNT - 1;
        const int level = isForced ? TOP_OFFERED_LEVEL : CommonUtils::RandomPick(mLevelWeightDic);
        if (level == TOP_OFFERED_LEVEL) owesTopLevel = false;
        return level;
    });
}

void UIPanelUnitChoose::OnClickChange() {
    RerollForChance(SDKRVPos::RV_Change, {this, &UIPanelUnitChoose::RefreshChosenList});
}

void UIPanelUnitChoose::OnClickAvatar(int unitID) {
    if (!ClaimPick()) return;
    LogUnitInfo(SDKEventName::Unit_Select, {unitID});
    DelChosen(unitID);
    PopOut();
}

}  // namespace threefold
