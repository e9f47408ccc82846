/*
 * Fills a popup with one row per reward of a bundle, sizes it to the number of rows and sells the
 * bundle through IAPManager. OnInit measures the panels once, and OnOpen then draws the rows from
 * mUIData, fits the panels, resets the scroll position and sets the price. Rows come from a pool
 * and are reused when the popup opens again.
 */
#include "ui/home/shop/UIPanelFirstInvest.h"

#include "data/Const.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/RewardList.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/NodeSize.h"
#include "framework/helpers/Utilities.h"
#include "framework/services/LanguageExtension.h"
#include "sdk/game/IAPManager.h"
#include "sdk/game/SDKManager.h"
#include "ui/home/shop/GoodsOffer.h"

namespace threefold {

REGISTER_COMPONENT(FirstInvestRewardItem)
REGISTER_COMPONENT(UIPanelFirstInvest)

namespace {

constexpr int MAX_SHOW_COUNT = 4;
// A list that scrolls is this much taller for each added row, so that the next one peeps in.
constexpr float PEEP_HEIGHT = 20;

// A hero fragment is named after its hero, with the hero's name put into a translated phrase, so
// the item type must be known before the name is looked up.
std::string NameOf(int itemID) {
    switch (ItemTypeOf(itemID)) {
        case ItemType::HeroFragment:
            return BQUtils::GetLangTxt("FirstInvest_Fragments", Const::Name::GetHeroName(itemID));
        case ItemType::Treasure:
            return Const::Name::GetTreasureName(itemID);
        default:
            return Const::Name::GetItemName(itemID);
    }
}

}  // namespace

void FirstInvestRewardItem::SetData(const RewardItemData& reward) {
    mRewardCell->ConfigCell(reward.ItemID, reward.RewardCount);
    mTexName->SetText(NameOf(reward.ItemID));
    mTexInfo->SetText(Format("x{0}", reward.RewardCount));
}

void UIViewFirstInvest::RegistView() {
    DismissableView::RegistView();
    Bind(Rct_Bg, "Rct@Bg");
    Bind(Text_Rebate, "Text@Rebate");
    Bind(Btn_Buy, "Btn@Buy");
    Bind(Text_BuyAmount, "Text@BuyAmount");
    Bind(Rct_InfoPanel, "Rct@InfoPanel");
    Bind(Rct_ItemPanel, "Rct@ItemPanel");
    Bind(Tsf_Root, "Tsf@Root");
    Bind(Tpl_Reward, "Tpl@Reward");
}

void UIPanelFirstInvest::OnInit() {
    DismissablePopup::OnInit();
    // The ID is read at the click and not here, so this one binding buys whichever offer mUIData
    // holds by then.
    const auto buy = [this] { IAPManager::Instance().PurchaseGood(mUIData.ID, {this, &IUILogic::Close}); };
    UIUtils::BindBtn(mUIView->Btn_Buy, {this, buy});
    // These are the heights before any growth. FitPanels adds to them and not to the current size,
    // so opening the popup again does not make it grow further.
    mHeight_ItemPanel = mUIView->Rct_ItemPanel->Size().y;
    mHeight_InfoPanel = mUIView->Rct_InfoPanel->Size().y;
    mHeight_Bg = mUIView->Rct_Bg->Size().y;
}

void UIPanelFirstInvest::OnOpen() {
    DismissablePopup::OnOpen();
    int count = 0;
    for (const RewardItemData& reward : mUIData.RewardList) {
        const Ref<Node> row = mFirstInvestRewardItems.Show(count++, mUIView->Tpl_Reward->GetNode(), mUIView->Tsf_Root);
        row->GetComponent<FirstInvestRewardItem>()->SetData(reward);
    }
    // Rows left over from an earlier, longer reward list would stay visible without this.
    mFirstInvestRewardItems.HideUnused(count);
    FitPanels(count);
    Utilities::LayoutRefresh(mUIView->Tsf_Root);
    mUIView->Rct_ItemPanel->GetComponent<ScrollView>()->SetVerticalPosition(1);

    LanguageExtension::SetText(mUIView->Text_BuyAmount, SDKManager::Instance().GetPriceOfGoods(mUIData.ID));
    LogGoodsShown(mUIData.ID);
}

// The unextended panels already count one row, so only the further visible rows add height. With
// the default row height of 120, three rewards add 2 * 120 = 240. Six rewards scroll, so the step
// is 140 and the growth stops at 3 * 140 = 420.
void UIPanelFirstInvest::FitPanels(int count) {
    // With no rows, min(count, MAX_SHOW_COUNT) - 1 would be -1 and shrink the panels, so they keep
    // their present size.
    if (count == 0) return Log::Error("Item Data Count Is Zero");
    const bool scrolls = count > MAX_SHOW_COUNT;
    const float step = mUIView->Tpl_Reward->ItemHeightSize + (scrolls ? PEEP_HEIGHT : 0);
    const float extra = step * static_cast<float>(std::min(count, MAX_SHOW_COUNT) - 1);
    SetHeight(*mUIView->Rct_Bg, mHeight_Bg + extra);
    SetHeight(*mUIView->Rct_InfoPanel, mHeight_InfoPanel + extra);
    SetHeight(*mUIView->Rct_ItemPanel, mHeight_ItemPanel + extra);
    mUIView->Rct_ItemPanel->GetComponent<ScrollView>()->SetEnabled(scrolls);
}

}  // namespace threefold
