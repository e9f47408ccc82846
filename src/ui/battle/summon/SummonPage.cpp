/*
 * Runs the three buttons of a summon page: by video, singly and by ten. A subclass names its
 * counters, guide and events in Kind and does the summoning in GetRewards. Each button hands
 * GetRewards an action that settles the cost: a free chance, the guide or diamonds. The action is
 * meant to run only after the rewards are granted, so a draw that fails costs nothing. Presses are
 * counted apart from this and feed the analytics.
 */
#include "ui/battle/summon/SummonPage.h"

#include "data/PlayerData.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Saturating.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "framework/widgets/ResBar.h"
#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"
#include "ui/battle/cells/CellUtils.h"
#include "ui/home/main/UIPanelMain.h"

namespace threefold {
namespace {

constexpr int DAILY_FREE_COUNT = 3;

}  // namespace

void UIViewSummon::RegistView() {
    Bind(Btn_AD, "ButtonGroup/Btn@AD");
    Bind(Txt_FreeCount, "Btn@AD/Bottom/Txt@FreeCount");
    Bind(Gob_RD, "Btn@AD/Gob@RD");
    Bind(Btn_One, "ButtonGroup/Btn@One");
    Bind(Gob_Coin, "Btn@One/Gob@Coin");
    Bind(Txt_OnePrice, "Gob@Coin/Bg/Txt@OnePrice");
    Bind(Gob_OneFree, "Btn@One/Gob@OneFree");
    Bind(Btn_Ten, "ButtonGroup/Btn@Ten");
    Bind(Txt_TenPrice, "Btn@Ten/Bg/Txt@TenPrice");
}

void SummonPage::OnInit() {
    IUILogic::OnInit();
    mSummonView = GetNode()->AddComponent<UIViewSummon>();
    // Fills the button references, so it has to come before the bindings below.
    mSummonView->RegistView();
    UIUtils::BindBtn(mSummonView->Btn_AD, {this, &SummonPage::OnClickAD});
    UIUtils::BindBtn(mSummonView->Btn_One, {this, &SummonPage::OnClickOne});
    UIUtils::BindBtn(mSummonView->Btn_Ten, {this, &SummonPage::OnClickTen});
}

void SummonPage::OnOpen() {
    IUILogic::OnOpen();
    RefreshOnePrice();
    RefreshFreeCount();
}

void SummonPage::OnFocus(bool focus) {
    // Relies on the flag that RefreshFreeCount last stored, so a page without free chances logs no
    // video button.
    if (focus && mHasFreeCount) SDKManager::Instance().LogRVBtnShow(Kind().Video);
}

// Call it after each change of the free count: besides the text it renews mHasFreeCount, which
// decides whether OnClickAD offers a video.
void SummonPage::RefreshFreeCount() {
    const int count = (PlayerData::Instance().*Kind().FreeCount)();
    mHasFreeCount = count > 0;
    mSummonView->Gob_RD->SetActive(mHasFreeCount);
    LanguageExtension::SetLangText(mSummonView->Txt_FreeCount, "Main_FreeChance", CellUtils::AmountColor(mHasFreeCount),
                                   count, DAILY_FREE_COUNT);
}

void SummonPage::RefreshOnePrice() {
    // An unfinished guide means that the next single summon is free, the same test that OnClickOne
    // makes.
    const bool isFree = !PlayerData::Instance().CheckGuide(Kind().Guide);
    mSummonView->Gob_Coin->SetActive(!isFree);
    mSummonView->Gob_OneFree->SetActive(isFree);
}

// A tap while a draw is under way draws nothing and is not counted, as when the waiting panel takes it.
void SummonPage::OnClickAD() {
    if (ProtocolUtils::IsDrawing()) return;
    if (!mHasFreeCount) return UIUtils::ShowLangTips("Main_FreeOut");
    // Reads the count when it runs and not at the tap, so a change made during the video is kept.
    // With 3 chances left it stores 2.
    const Action useChance{this, [this, kind = Kind()] {
                               PlayerData& player = PlayerData::Instance();
                               (player.*kind.SetFreeCount)((player.*kind.FreeCount)() - 1);
                               RefreshFreeCount();
                           }};
    // The video comes first, then the draw, and the chance is used up last.
    SDKManager::Instance().ShowRV(Kind().Video, {this, [this, useChance] { GetRewards(Offer::AD, useChance); }});
}

void SummonPage::OnClickOne() {
    if (ProtocolUtils::IsDrawing()) return;
    if (PlayerData::Instance().CheckGuide(Kind().Guide)) {
        Buy(Offer::One, ONE_PRICE);
    } else {
        // Finishing the guide takes the place of payment. The refresh after it swaps the free
        // label for the price, and the next press goes through Buy.
        const auto finishGuide = [this] {
            PlayerData::Instance().FinishGuide(Kind().Guide);
            RefreshOnePrice();
        };
        GetRewards(Offer::One, {this, finishGuide});
    }
    CountPress(1);
}

void SummonPage::OnClickTen() {
    if (ProtocolUtils::IsDrawing()) return;
    Buy(Offer::Ten, TEN_PRICE);
    CountPress(10);
}

void SummonPage::Buy(Offer offer, int price) {
    // A balance equal to the price is enough: 4500 diamonds buy a ten, 4499 only bring up the tip.
    if (PlayerData::Instance().Diamond() < price) return UIUtils::ShowLangTips("Main_NoEnoughDiamond");
    GetRewards(offer, {this, [this, price] { Pay(price); }});
}

void SummonPage::Pay(int price) const {
    // Takes the price from the balance as it is now, not as it was at the press. A ten paid from
    // 5000 leaves 500, and the bar is given -4500.
    PlayerData& player = PlayerData::Instance();
    player.SetDiamond(player.Diamond() - price);
    BQUtils::GetPanel<UIPanelMain>()->DiamondBar()->PopRes(-price);
    SDKManager::Instance().LogEvent(SDKEventName::Gems_Cost,
                                    SDKParams{{"Cost_Type", Kind().Name}, {"Change_Num", price}});
}

// Every press counts, also one that summons nothing.
void SummonPage::CountPress(int draws) const {
    // The counter goes up first, so that the property and the event below include this press.
    PlayerData::Instance().AddNote(draws == 1 ? Kind().OneNote : Kind().TenNote, true);
    SetClickCountProperty();
    LogDraw(Kind().ClickEvent, draws);
}

void SummonPage::SetClickCountProperty() const {
    const PlayerData& player = PlayerData::Instance();
    const SummonKind kind = Kind();
    // Adds up presses, not draws: 7 single presses and 2 of ten give 9, not 27. The sum saturates
    // instead of overflowing.
    SDKManager::Instance().SetUserProperty(kind.ClickProperty,
                                           SaturatingAdd(player.GetNote(kind.OneNote), player.GetNote(kind.TenNote)));
}

void SummonPage::LogRewards(const std::vector<int>& ids) const {
    const int draws = static_cast<int>(ids.size());
    // LogDraw knows a press counter for one and for ten only, so a result of another size is not
    // logged. Ten ids make ten events, each with a draw count of 10.
    if (draws != 1 && draws != 10) return;
    for (const int id : ids) LogDraw(Kind().RewardEvent, draws, id);
}

void SummonPage::LogDraw(SDKEventName event, int draws, std::optional<int> rewardID) const {
    const SummonKind kind = Kind();
    // Any number of draws but 1 reads the counter of the tens, so callers pass 1 or 10.
    const int presses = PlayerData::Instance().GetNote(draws == 1 ? kind.OneNote : kind.TenNote);
    SDKParams params{{kind.Name + "_Click_Type", draws}, {kind.Name + "_Click_Times", presses}};
    if (rewardID) params[kind.Name + "_ID"] = *rewardID;
    SDKManager::Instance().LogEvent(event, params);
}

}  // namespace threefold
