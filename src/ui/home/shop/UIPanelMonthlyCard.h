/*
 * Declares the monthly card popup, its view and the records it draws. UIDataMonthlyCard carries
 * both cards together, so switching tabs needs no new request; RefreshData is what fetches fresh
 * data. The panel keeps only the chosen type beside that data and looks up the record when it
 * needs it.
 */
#pragma once

#include "framework/services/UIPanelPop.h"
#include "sdk/game/IAPManager.h"

namespace threefold {

class Button;
class TabButton;
class Text;

struct MonthlyCardData {
    int ID = 0;
    MonthlyCardType CardType = MonthlyCardType::Silver;
    float Price = 0;
    int TimeDown = 0;  // days left; 0 without an active card
    // True once today's reward has been taken, which disables the reward button.
    bool IsTodayGet = false;
};

struct UIDataMonthlyCard {
    MonthlyCardData GoldMonthlyCardData{};
    MonthlyCardData SilverMonthlyCardData{};
};

class UIViewMonthlyCard : public UIViewBase {
public:
    Ref<Node> Gob_BGGold, Gob_BGSilver, Gob_MonthlyCard_Gold, Gob_MonthlyCard_Silver;
    Ref<Node> Gob_TimeDown, Gob_RedPoint, Ctn_BottomTabs;
    Ref<Button> Btn_Close, Btn_Buy, Btn_GetReward;
    Ref<Text> Text_Price, Text_TimeDown, Text_GetReward;

    void RegistView() override;
};

// Sells the silver and the gold card, and hands their owners the daily reward.
class UIPanelMonthlyCard : public UIPanelPop<UIDataMonthlyCard, UIViewMonthlyCard> {
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

    void SetTab(MonthlyCardType type);
    void RefreshData();

private:
    const MonthlyCardData& ShownCard() const;
    void DrawCard();
    void OnClickTab(int index) { SetTab(static_cast<MonthlyCardType>(index)); }
    void OnClickBuy();
    void OnClickGetReward();

    // Survives a refresh, but each opening sets it back to silver.
    MonthlyCardType mCardType = MonthlyCardType::Silver;
    std::vector<Ref<TabButton>> MonthlyCardTabBtns;
};

}  // namespace threefold
