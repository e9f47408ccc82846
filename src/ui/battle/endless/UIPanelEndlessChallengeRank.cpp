/*
 * Runs the endless challenge popup, from the ranking on show to the start of a battle. OnOpen
 * fills the widgets from mUIData. A tap on a run button first passes WhileWeekIsOpen; a new run
 * then needs a ticket, a confirmation and a hero, while a continued one goes straight to
 * GoToBattle. Both paths set mIsForceStart and mStartType beforehand, and the battle begins only
 * when OnStartAnswer receives Started. Watching a video for a ticket is a separate path, which
 * ends in RefreshTickets.
 */
#include "ui/battle/endless/UIPanelEndlessChallengeRank.h"

#include "battle/run/BattleEndless.h"
#include "data/PlayerData.h"
#include "data/tables/EndlessChallengeRules.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Saturating.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/UIPanelCommonDescription.h"
#include "framework/flow/ProcedureEndless.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/helpers/Utilities.h"
#include "framework/services/LanguageExtension.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/wire/AnswerCodes.h"
#include "sdk/game/SDKManager.h"
#include "ui/VideoReward.h"
#include "ui/battle/cells/CellUtils.h"
#include "ui/battle/endless/EndlessRankList.h"
#include "ui/battle/endless/UIPanelEndlessRankRewards.h"
#include "ui/battle/heroes/UIPanelHeroChoose.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelEndlessChallengeRank)

namespace {

constexpr Color ENOUGH{0, 1, 0, 1};
constexpr Color LACKING{1, 0, 0, 1};

// Free entries count as tickets here, so 1 free entry and 2 tickets show as 3. The saturating sum
// keeps two large counts from overflowing.
int Tickets() {
    return SaturatingAdd(PlayerData::Instance().EndlessFreeCount(), PlayerData::Instance().EndlessTicketCount());
}

int VideosPerDay() {
    return EndlessChallengeRules(TableGlobal::Instance()).TicketVideosPerDay();
}

// Derived on each call from the table's allowance and the watched count, so the increment in
// OnTicketGranted lowers it by one without a counter of its own.
int VideosLeft() {
    return VideosPerDay() - PlayerData::Instance().EndlessADWatchedCount();
}

}  // namespace

void UIViewEndlessChallengeRank::RegistView() {
    DismissableView::RegistView();
    Bind(Btn_Tip, "Content/Bg/Btn@Tip");
    Bind(Btn_ADChallenge, "Item_AD/Btn@ADChallenge");
    Bind(Text_ADChallenge, "Btn@ADChallenge/InfoBG/Text@ADChallenge");
    Bind(Gob_RDTicket, "Btn@ADChallenge/Gob@RDTicket");
    Bind(Gob_Restart, "BtnGroup/Gob@Restart");
    Bind(Btn_Restart, "Gob@Restart/Btn@Restart");
    Bind(Text_TicketCount1, "Btn@Restart/InfoBG/Text@TicketCount1");
    Bind(Gob_Continue, "BtnGroup/Gob@Continue");
    Bind(Btn_Continue, "Gob@Continue/Btn@Continue");
    Bind(Text_Current, "Btn@Continue/InfoBG/Text@Current");
    Bind(Gob_Start, "BtnGroup/Gob@Start");
    Bind(Btn_Start, "Gob@Start/Btn@Start");
    Bind(Gob_StartGreyOut, "Btn@Start/Gob@StartGreyOut");
    Bind(Text_TicketCount2, "Btn@Start/InfoBG/Text@TicketCount2");
    Bind(Gob_RankBG, "Content/Bg/Gob@RankBG");
    Bind(EndlessRankList_ShowPanel, "Gob@RankBG/Panel/EndlessRankList@ShowPanel");
    Bind(Ctn_TopGroup, "Content/Bg/Ctn@TopGroup");
    Bind(Txt_Empty, "Content/Bg/Empty/EmptyNote/Txt");
    Bind(EndlessRankCellView_SelfRankItem, "Content/Bg/EndlessRankCellView@SelfRankItem");
    Bind(Btn_CheckReward, "EndlessRankCellView@SelfRankItem/Btn@CheckReward");
}

void UIPanelEndlessChallengeRank::OnInit() {
    DismissablePopup::OnInit();
    // Wraps a run button's action in the check of the week. `proceed` is captured by value because
    // the click comes long after OnInit has returned.
    const auto bindRunButton = [this](const Ref<Button>& button, const Action& proceed) {
        UIUtils::BindBtn(button, {this, [this, proceed] { WhileWeekIsOpen(proceed); }});
    };
    UIUtils::BindBtn(mUIView->Btn_ADChallenge, {this, &UIPanelEndlessChallengeRank::OnClickTicketVideo});
    // Start and Restart lead to the same new run and differ only in the question that the player
    // confirms.
    bindRunButton(mUIView->Btn_Start, {this, [this] { OfferNewRun("EndlessRank_StartTip"); }});
    bindRunButton(mUIView->Btn_Restart, {this, [this] { OfferNewRun("EndlessRank_RestartTip"); }});
    bindRunButton(mUIView->Btn_Continue, {this, &UIPanelEndlessChallengeRank::ContinueRun});
    UIUtils::BindBtn(mUIView->Btn_CheckReward, {this, &UIPanelEndlessChallengeRank::OnClickCheckReward});
    UIUtils::BindBtn(mUIView->Btn_Tip, [] { UIPanelCommonDescription::OpenHelp("Endless", 2); });
    // Collected once; ShowRanking pairs these items with the podium rows by index, so the order of
    // the children decides who stands where.
    mEndlessRankTopItems = CommonUtils::GetChildList<EndlessRankTopItem>(mUIView->Ctn_TopGroup);
    mUIView->EndlessRankList_ShowPanel->Init();
}

void UIPanelEndlessChallengeRank::OnOpen() {
    DismissablePopup::OnOpen();
    ShowRanking();
    LanguageExtension::SetLangText(mUIView->Text_Current, "EndlessRank_CurLevel", mUIData.CurSelfLevel);
    RefreshTickets();
    // Restart and Continue appear together for a run in progress, and Start takes their place when
    // there is none.
    mUIView->Gob_Restart->SetActive(mUIData.InProgress);
    mUIView->Gob_Continue->SetActive(mUIData.InProgress);
    mUIView->Gob_Start->SetActive(!mUIData.InProgress);
    // This only changes the look. The button stays bound, and a tap while the state is not Opening
    // ends in the tip from WhileWeekIsOpen.
    mUIView->Gob_StartGreyOut->SetActive(mUIData.State != EndlessRankStateType::Opening);
    Utilities::SetByTime(0.1f, {this, [this] { mUIView->EndlessRankList_ShowPanel->Skip2Target(0); }});
}

void UIPanelEndlessChallengeRank::ShowRanking() {
    const int selfUID = mUIData.SelfRankInfo.UID;
    const auto& podium = mUIData.Top3RankInfos;
    mUIView->Ctn_TopGroup->SetActive(!podium.empty());
    mUIView->Gob_RankBG->SetActive(!mUIData.TopOtherRankInfos.empty());
    // Beneath a podium that somebody stands on, the board is not empty, only its lower places.
    LanguageExtension::SetLangText(mUIView->Txt_Empty,
                                   podium.empty() ? "EndlessRank_Empty" : "EndlessRank_BelowPodium");
    // With two podium rows and three items, items 0 and 1 are filled and item 2 is hidden. Rows
    // beyond the last item are not shown here.
    for (std::size_t i = 0; i < mEndlessRankTopItems.size(); ++i) {
        if (i < podium.size()) {
            mEndlessRankTopItems[i]->SetData(podium[i], selfUID);
        } else {
            mEndlessRankTopItems[i]->GetNode()->SetActive(false);
        }
    }
    mUIView->EndlessRankList_ShowPanel->SetData(mUIData.TopOtherRankInfos, selfUID);
    // The row's UID is itself the selfUID, so the player's own row shows even with a score of 0.
    mUIView->EndlessRankCellView_SelfRankItem->SetData(mUIData.SelfRankInfo, selfUID);
}

void UIPanelEndlessChallengeRank::RefreshTickets() {
    const int left = VideosLeft();
    LanguageExtension::SetText(mUIView->Text_ADChallenge, "{0}(<color={1}>{2}</color>/{3})",
                               BQUtils::GetLangTxt("EndlessRank_GetTickets"), CellUtils::AmountColor(left > 0), left,
                               VideosPerDay());
    // Restart and Start each have a count of their own. Both are kept current, whichever of the
    // two buttons is visible.
    for (const auto& count : {mUIView->Text_TicketCount1, mUIView->Text_TicketCount2}) {
        count->SetText(std::to_string(Tickets()));
        count->SetColor(Tickets() > 0 ? ENOUGH : LACKING);
    }
    mUIView->Gob_RDTicket->SetActive(left > 0);
    // Logged on each refresh with a video left, so once at opening and again after a granted
    // ticket if more remain.
    if (left > 0) SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_EndlessTicket);
}

// The week may have ended since the ranking arrived.
void UIPanelEndlessChallengeRank::WhileWeekIsOpen(const Action& proceed) {
    // A state that is already closed is answered here, without asking the server for its time.
    if (mUIData.State != EndlessRankStateType::Opening) return UIUtils::ShowLangTips("EndlessRank_NotOpen");
    const auto onTime = [this, proceed](TimePoint, int64_t now) {
        // The moment of WeekEnd already counts as closed: with WeekEnd at 1000, a time of 999
        // proceeds and 1000 shows the tip.
        now < mUIData.WeekEnd ? proceed() : UIUtils::ShowLangTips("EndlessRank_NotOpen");
    };
    ProtocolUtils::CurServerTimeGet({this, onTime});
}

void UIPanelEndlessChallengeRank::OfferNewRun(const char* questionKey) {
    // An early answer from the counts held locally. The server decides again at the start, and
    // OnStartAnswer handles its NoTicket.
    if (Tickets() <= 0) return UIUtils::ShowLangTips("EndlessRank_TicketLack");
    UIUtils::ShowConfirm(BQUtils::GetLangTxt("Common_Tip"), BQUtils::GetLangTxt(questionKey),
                         {this, &UIPanelEndlessChallengeRank::ChooseHeroForNewRun});
}

void UIPanelEndlessChallengeRank::ChooseHeroForNewRun() {
    // Both fields must be set before the run is requested, because GoToBattle and OnStartAnswer
    // take no arguments that tell a new run from a continued one.
    mIsForceStart = true;
    // A free entry is used up before tickets: with 1 free entry and 3 tickets the request is
    // FreeEntry, and with none free it is Ticket.
    mStartType = PlayerData::Instance().EndlessFreeCount() > 0 ? EndlessStartKind::FreeEntry : EndlessStartKind::Ticket;
    BQUtils::OpenPanel<UIPanelHeroChoose>()->DelChoose = {this, &UIPanelEndlessChallengeRank::OnChooseHero};
}

void UIPanelEndlessChallengeRank::OnChooseHero(int heroID) {
    // The hero is stored locally and the run requested only in the callback of ChooseHero, so the
    // start request follows the hero's.
    const auto onChosen = [this, heroID] {
        PlayerData::Instance().SetHeroInBattle(heroID);
        GoToBattle();
    };
    ProtocolUtils::ChooseHero(heroID, {this, onChosen});
}

void UIPanelEndlessChallengeRank::ContinueRun() {
    // Set anew each time, since a hero choice that the player abandoned may have left the values
    // of a new run behind.
    mIsForceStart = false;
    mStartType = EndlessStartKind::Continue;
    GoToBattle();
}

void UIPanelEndlessChallengeRank::GoToBattle() {
    ProtocolUtils::StartEndless(mStartType, {this, &UIPanelEndlessChallengeRank::OnStartAnswer});
}

// Only Started leaves for the battle. The other listed results show a tip and keep the popup as it
// is, and a number that matches no case does nothing.
void UIPanelEndlessChallengeRank::OnStartAnswer(int result) {
    switch (static_cast<EndlessStartResult>(result)) {
        case EndlessStartResult::Started:
            // The endless battle gets its start mode and the week's end before the procedure
            // changes.
            BattleEndless::Instance().StartEndless(mIsForceStart, mUIData.WeekEnd);
            return ProcedureManager::Instance().ChangeProcedure<ProcedureEndless>();
        case EndlessStartResult::NoTicket:
            return UIUtils::ShowLangTips("EndlessRank_TicketLack");
        case EndlessStartResult::Locked:
            return UIUtils::ShowLangTips("EndlessRank_Lock");
        case EndlessStartResult::WeekOver:
        case EndlessStartResult::Settling:
            return UIUtils::ShowLangTips("Game_EventOverTip");
    }
}

void UIPanelEndlessChallengeRank::OnClickTicketVideo() {
    if (VideosLeft() <= 0) return UIUtils::ShowLangTips("EndlessRank_TicketOut");
    WatchVideoFor(SDKRVPos::RV_EndlessTicket, RewardType::EndlessTicket,
                  {this, &UIPanelEndlessChallengeRank::OnTicketGranted});
}

// `ticketCount` is the new total and replaces the old one; adding it would count the earlier
// tickets twice. The watched count goes up here by one. Both have to be stored before
// RefreshTickets, which reads them back from PlayerData.
void UIPanelEndlessChallengeRank::OnTicketGranted(int ticketCount) {
    PlayerData& player = PlayerData::Instance();
    player.SetEndlessADWatchedCount(SaturatingAdd(player.EndlessADWatchedCount(), 1));
    player.SetEndlessTicketCount(ticketCount);
    RefreshTickets();
}

void UIPanelEndlessChallengeRank::OnClickCheckReward() {
    const auto show = [this](UIDataEndlessRankRewards rewards) {
        // The player's place comes from the ranking on show and is put into the rewards data
        // before the panel opens, since it decides which band is marked.
        rewards.CurRewardLevel = mUIData.SelfRankInfo.Ranking;
        BQUtils::OpenPanel<UIPanelEndlessRankRewards>(std::move(rewards));
    };
    EndlessRankManager::Instance().GetRankRewardList2UIData({this, show});
}

}  // namespace threefold
