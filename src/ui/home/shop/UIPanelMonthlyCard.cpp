/*
 * Shows one of two monthly cards at a time, with its price, the days left and the daily reward
 * button. Every change goes through SetTab, which stores the chosen card, marks its tab and calls
 * DrawCard. Buying a card or taking its reward ends in RefreshData, which replaces mUIData with
 * the manager's answer and redraws the same tab. ShownCard is the one place that turns the chosen
 * type into a record.
 */
#include "ui/home/shop/UIPanelMonthlyCard.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/RewardItemData.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "framework/widgets/TabButton.h"
#include "sdk/game/SDKManager.h"
#include "ui/home/main/UIPanelMain.h"
#include "ui/home/shop/GoodsOffer.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelMonthlyCard)

void UIViewMonthlyCard::RegistView() {
    Bind(Gob_BGGold, "Gob@BGGold");
    Bind(Gob_BGSilver, "Gob@BGSilver");
    // The close button is bound here because this view derives from UIViewBase and not from
    // DismissableView.
    Bind(Btn_Close, "Btn@Close");
    Bind(Gob_MonthlyCard_Gold, "Gob@MonthlyCard_Gold");
    Bind(Gob_MonthlyCard_Silver, "Gob@MonthlyCard_Silver");
    Bind(Btn_Buy, "Btn@Buy");
    Bind(Text_Price, "Text@Price");
    Bind(Gob_TimeDown, "Gob@TimeDown");
    Bind(Text_TimeDown, "Text@TimeDown");
    Bind(Btn_GetReward, "Btn@GetReward");
    Bind(Text_GetReward, "Text@GetReward");
    Bind(Gob_RedPoint, "Gob@RedPoint");
    Bind(Ctn_BottomTabs, "Ctn@BottomTabs");
}

void UIPanelMonthlyCard::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelMonthlyCard::PopOut});
    UIUtils::BindBtn(mUIView->Btn_Buy, {this, &UIPanelMonthlyCard::OnClickBuy});
    UIUtils::BindBtn(mUIView->Btn_GetReward, {this, &UIPanelMonthlyCard::OnClickGetReward});
    MonthlyCardTabBtns = CommonUtils::GetChildList<TabButton>(mUIView->Ctn_BottomTabs);
    // A tab reports an index that OnClickTab casts to MonthlyCardType, so the order of the buttons
    // must match the values of that enum.
    for (const auto& tab : MonthlyCardTabBtns) tab->DelClick = {this, &UIPanelMonthlyCard::OnClickTab};
}

void UIPanelMonthlyCard::OnOpen() {
    UIPanelPop::OnOpen();
    SetTab(MonthlyCardType::Silver);
}

void UIPanelMonthlyCard::OnClose() {
    UIPanelPop::OnClose();
    // The home panel may not be there when this one closes, hence the check.
    if (const auto home = BQUtils::GetPanel<UIPanelMain>()) home->CheckUserInfoBtn();
}

void UIPanelMonthlyCard::SetTab(MonthlyCardType type) {
    mCardType = type;
    TabButton::SetOnlyOn(MonthlyCardTabBtns, static_cast<int>(type));
    DrawCard();
}

void UIPanelMonthlyCard::RefreshData() {
    // The answer replaces the data of both cards, but mCardType is kept, so a player who has just
    // bought the gold card stays on the gold tab.
    const auto onData = [this](const UIDataMonthlyCard& cards) {
        mUIData = cards;
        SetTab(mCardType);
    };
    IAPManager::Instance().GetMonthlyCardData({this, onData});
}

// Returns a reference into mUIData, so its values change when RefreshData stores a new answer.
// Whatever is not gold counts as silver.
const MonthlyCardData& UIPanelMonthlyCard::ShownCard() const {
    return mCardType == MonthlyCardType::Gold ? mUIData.GoldMonthlyCardData : mUIData.SilverMonthlyCardData;
}

void UIPanelMonthlyCard::DrawCard() {
    // A card is active while TimeDown is not 0. That one test decides whether the countdown and
    // the reward button appear and whether the price gets a second line that offers renewal.
    const MonthlyCardData& card = ShownCard();
    const bool isGold = mCardType == MonthlyCardType::Gold, isActive = card.TimeDown != 0;
    mUIView->Gob_BGGold->SetActive(isGold);
    mUIView->Gob_MonthlyCard_Gold->SetActive(isGold);
    mUIView->Gob_BGSilver->SetActive(!isGold);
    mUIView->Gob_MonthlyCard_Silver->SetActive(!isGold);
    mUIView->Gob_TimeDown->SetActive(isActive);
    mUIView->Btn_GetReward->GetNode()->SetActive(isActive);

    std::string price = SDKManager::Instance().GetPriceOfGoods(card.ID);
    // The texts and the button state matter only for an active card; otherwise the countdown node
    // and the reward button have just been hidden.
    if (isActive) {
        price += "\n" + BQUtils::GetLangTxt("MonthlyCard_Renew");
        LanguageExtension::SetLangText(mUIView->Text_TimeDown, "MonthlyCard_TimeDown", card.TimeDown);
        LanguageExtension::SetLangText(mUIView->Text_GetReward,
                                       card.IsTodayGet ? "MonthlyCard_HaveReceived" : "MonthlyCard_GetReward");
        // Once today's reward is taken, the button stays visible but cannot be pressed, and the
        // red point goes out.
        mUIView->Btn_GetReward->SetInteractable(!card.IsTodayGet);
        mUIView->Gob_RedPoint->SetActive(!card.IsTodayGet);
    }
    LanguageExtension::SetText(mUIView->Text_Price, price);
    // This runs on each draw, so a tab switch or a refresh after a purchase is reported as another
    // showing.
    LogGoodsShown(card.ID);
}

void UIPanelMonthlyCard::OnClickBuy() {
    IAPManager::Instance().PurchaseGood(ShownCard().ID, {this, &UIPanelMonthlyCard::RefreshData});
}

void UIPanelMonthlyCard::OnClickGetReward() {
    // The rewards are presented first; the refresh then fetches the new state, from which DrawCard
    // decides whether the button can still be pressed.
    const auto onGranted = [this](const std::vector<RewardItemData>& rewards) {
        UIUtils::GetReward(AsItemPairs(rewards));
        RefreshData();
    };
    IAPManager::Instance().GetMonthlyCardReward(mCardType, {this, onGranted});
}

}  // namespace threefold
