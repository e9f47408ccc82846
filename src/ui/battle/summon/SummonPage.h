#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/services/UIPanelBase.h"
#include "sdk/game/SDKTypes.h"

namespace threefold {

class Button;
class PlayerData;
class Text;

class UIViewSummon : public UIViewBase {
public:
    Ref<Button> Btn_AD, Btn_One, Btn_Ten;
    Ref<Text> Txt_FreeCount, Txt_OnePrice, Txt_TenPrice;
    Ref<Node> Gob_RD, Gob_Coin, Gob_OneFree;

    void RegistView() override;
};

// What tells the summons of one page from those of the other.
struct SummonKind {
    // Begins the names of the analytics parameters.
    std::string Name;
    // A single summon is free until this guide is finished, and finishes it.
    int Guide;
    // The player's counters of presses.
    int OneNote, TenNote;
    int (PlayerData::*FreeCount)() const;
    void (PlayerData::*SetFreeCount)(int);
    SDKRVPos Video;
    SDKEventName ClickEvent, RewardEvent;
    SDKUserPropertyName ClickProperty;
};

// What the hero page and the treasure page share: summoning by video, singly and by ten.
class SummonPage : public IUILogic {
public:
    static constexpr int ONE_PRICE = 500, TEN_PRICE = 4500;

    void OnInit() override;
    void OnOpen() override;
    void OnFocus(bool focus) override;
    void ForceClickOne() { OnClickOne(); }

protected:
    enum class Offer { AD, One, Ten };

    template <class BuyType>
    static BuyType AsBuyType(Offer offer) {
        return offer == Offer::AD ? BuyType::AD : offer == Offer::One ? BuyType::One : BuyType::Ten;
    }

    virtual SummonKind Kind() const = 0;
    // Asks the server, books and shows what it grants, and only then runs `finish`, which pays.
    virtual void GetRewards(Offer offer, Action finish) = 0;
    void LogRewards(const std::vector<int>& ids) const;

private:
    void RefreshFreeCount();
    void RefreshOnePrice();
    void OnClickAD();
    void OnClickOne();
    void OnClickTen();
    void Buy(Offer offer, int price);
    void Pay(int price) const;
    void CountPress(int draws) const;
    void SetClickCountProperty() const;
    void LogDraw(SDKEventName event, int draws, std::optional<int> rewardID = {}) const;

    Ref<UIViewSummon> mSummonView;
    bool mHasFreeCount = false;
};

}  // namespace threefold
