/*
 * Declares the popup for the endless challenge and the view that holds its widgets. The popup
 * carries mIsForceStart and mStartType from the player's choice to the server's answer: GoToBattle
 * sends the start type, and OnStartAnswer reads the flag.
 */
#pragma once

#include "framework/dialogs/DismissablePopup.h"
#include "net/features/EndlessRankManager.h"
#include "net/wire/RequestCodes.h"

namespace threefold {

class EndlessRankCellView;
class EndlessRankList;
class EndlessRankTopItem;
class Text;

class UIViewEndlessChallengeRank : public DismissableView {
public:
    Ref<Button> Btn_Tip;
    Ref<Button> Btn_ADChallenge;
    Ref<Text> Text_ADChallenge;
    Ref<Node> Gob_RDTicket;
    Ref<Node> Gob_Restart, Gob_Continue, Gob_Start, Gob_StartGreyOut;
    Ref<Button> Btn_Restart, Btn_Continue, Btn_Start;
    Ref<Text> Text_TicketCount1, Text_TicketCount2, Text_Current;
    Ref<Node> Gob_RankBG, Ctn_TopGroup;
    Ref<Text> Txt_Empty;
    Ref<EndlessRankList> EndlessRankList_ShowPanel;
    Ref<EndlessRankCellView> EndlessRankCellView_SelfRankItem;
    Ref<Button> Btn_CheckReward;

    void RegistView() override;
};

// The way into the endless challenge: this week's ranking, the tickets, and starting or continuing a run.
class UIPanelEndlessChallengeRank : public DismissablePopup<UIDataEndlessChallengeRank, UIViewEndlessChallengeRank> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void ShowRanking();
    void RefreshTickets();
    // Calls `proceed` only if the state is Opening and the server's time is before WeekEnd;
    // otherwise it shows a tip.
    void WhileWeekIsOpen(const Action& proceed);
    void OfferNewRun(const char* questionKey);
    void ChooseHeroForNewRun();
    void OnChooseHero(int heroID);
    void ContinueRun();
    void GoToBattle();
    void OnStartAnswer(int result);
    void OnClickTicketVideo();
    void OnTicketGranted(int ticketCount);
    void OnClickCheckReward();

    // Filled in OnInit from the children of Ctn_TopGroup, one for each podium place.
    std::vector<Ref<EndlessRankTopItem>> mEndlessRankTopItems;
    bool mIsForceStart = false;  // A new run, in place of the stored one.
    // Must be set before GoToBattle, which sends it as it stands.
    EndlessStartKind mStartType = EndlessStartKind::Continue;
};

}  // namespace threefold
