/*
 * Shows unit offers after a won level and reports the unit picked. The offers come from the opener
 * or from Draw, and RefreshChosenList lays them out for the first showing and for each re-roll. A
 * re-roll costs a stored chance or a video, so the button is refreshed along with the offers.
 * Unlike equipment cells, avatars report the unit id itself.
 */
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
    const bool isDrawn = !mUIData.Offers.empty();
    mLevelWeights = isDrawn ? mUIData.Weights : LevelManager::Instance().CurConfig().RewardUnitWeights;
    // Set after the base's OnOpen, which would reset it to 0.
    mChangeTime = mUIData.ChangeTime;
    // Queued ahead of an owed re-roll: this call shows the first offers and clears mIsFirst, which
    // the second needs to count as a re-roll.
    AtEndOfFrame({this, &UIPanelUnitChoose::RefreshChosenList});
    if (mUIData.IsVideoDue) RerollOwed({this, &UIPanelUnitChoose::RefreshChosenList});
}

void UIPanelUnitChoose::OnClose() {
    // The next opening without data draws for itself.
    mUIData = {};
    UnitOfferPopup::OnClose();
}

void UIPanelUnitChoose::RefreshChosenList() {
    // By now the server's answer has changed the number of chances, so the button shows the new
    // one.
    mUIView->RefreshChance(SDKRVPos::RV_Change);
    const bool isReroll = !mIsFirst;
    mChosenList = isReroll || mUIData.Offers.empty() ? Draw(mLevelWeights, isReroll) : mUIData.Offers;
    ShowOffers(*mUIView->Ctn_UnitAvatar, mChosenList, Swap::Shrink,
               {this, [this](int slot, int unitID) {
                    mAvatars[slot]->Init(unitID, BattleData::Instance().GetCount(unitID), UICanvas()->SortingOrder());
                }});
    LogUnitInfo(mIsFirst ? SDKEventName::Unit_Show : SDKEventName::Unit_Change, mChosenList);
    mIsFirst = false;
    if (isReroll && !mChosen) DelRerolled(mChosenList, mChangeTime);
}

std::vector<int> UIPanelUnitChoose::Draw(const std::vector<int>& levelWeights, bool isReroll) {
    // Until guide step 0 is done, the guide's fixed list replaces every draw, re-rolls included.
    if (!PlayerData::Instance().CheckGuide(0)) return BQGame::GetSettings<GuideSettings>().GuideUnitList;
    // Keys are unit levels: weights {80, 20} mean level 1 at 80 and level 2 at 20.
    const OrderedMap<int, float> weights = KeyWeights(levelWeights, 1);
    bool owesTopLevel = isReroll;
    return DrawOffers(OfferedUnits(), [&](int draw) {
        // If draws 0 and 1 of a re-roll both gave level 1, draw 2 is forced to level 2. Had either
        // given level 2, draw 2 would follow the weights. DrawOffers shuffles the slots, so the
        // forced unit has no fixed place.
        const bool isForced = owesTopLevel && draw == OFFER_COUNT - 1;
        const int level = isForced ? TOP_OFFERED_LEVEL : CommonUtils::RandomPick(weights);
        if (level == TOP_OFFERED_LEVEL) owesTopLevel = false;
        return level;
    });
}

void UIPanelUnitChoose::OnClickChange() {
    RerollForChance(SDKRVPos::RV_Change, {this, &UIPanelUnitChoose::RefreshChosenList});
}

void UIPanelUnitChoose::OnClickAvatar(int unitID) {
    // Claimed before anything is reported, so a second click cannot deliver another unit.
    if (!ClaimPick()) return;
    LogUnitInfo(SDKEventName::Unit_Select, {unitID});
    DelChosen(unitID);
    PopOut();
}

}  // namespace threefold
