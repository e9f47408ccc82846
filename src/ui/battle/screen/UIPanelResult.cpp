/*
 * Shows how a run ended, in one of two states: the offer of a revive, or the reward with its
 * optional doubling. OnOpen picks the state from the open data; a declined offer reaches the
 * reward when the owner answers DelRejectRevive with ShowResult. The doubling runs from the video
 * through a saved mark to a claim at the server, whose answer books the payment or drops the
 * result. IsDoubleDue blocks the reward's buttons during a claim, and mHasDecided lets the revive
 * offer be answered once.
 */
#include "ui/battle/screen/UIPanelResult.h"

#include "battle/run/BattleEndless.h"
#include "battle/run/RunSync.h"
#include "data/PlayerData.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/flow/GuideManager.h"
#include "framework/flow/ResultBooking.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/wire/AnswerCodes.h"
#include "sdk/game/SDKManager.h"

namespace threefold {
namespace {

// How long ShowRevive keeps the "No" button hidden, so that the revive stands alone at first.
constexpr float DECLINE_DELAY = 1.5f;

}  // namespace

REGISTER_COMPONENT(UIPanelResult)

void UIViewResult::RegistView() {
    Bind(Gob_WinTop, "Content/Vertical/Top/Gob@WinTop");
    Bind(Gob_LoseTop, "Content/Vertical/Top/Gob@LoseTop");
    Bind(Gob_EndTop, "Content/Vertical/Top/Gob@EndTop");
    Bind(Gob_Center, "Content/Vertical/Gob@Center");
    Bind(Gob_Revive, "Content/Vertical/Bottom/Gob@Revive");
    Bind(Gob_BlessNotFull, "Gob@Revive/Gob@BlessNotFull");
    Bind(Gob_BlessFull, "Gob@Revive/Gob@BlessFull");
    Bind(Btn_Revive, "Gob@Revive/Btn@Revive");
    Bind(Btn_No, "Gob@Revive/Btn@No");
    Bind(Gob_Reward, "Content/Vertical/Bottom/Gob@Reward");
    Bind(Btn_Get, "Gob@Reward/Horizontal/Btn@Get");
    Bind(Btn_Double, "Gob@Reward/Horizontal/Btn@Double");
    Bind(Gob_ADIcon, "Gob@Reward/Horizontal/Btn@Double/HLayout/Gob@ADIcon");
    Bind(Gob_FirstPassReward, "Gob@Reward/Gob@FirstPassReward");
    Bind(Txt_FirstPassReward, "Gob@Reward/Gob@FirstPassReward/Txt@FirstPassReward");
    Bind(Gob_NormalReward, "Gob@Reward/Gob@NormalReward");
    Bind(Txt_NormalReward, "Gob@Reward/Gob@NormalReward/Txt@NormalReward");
    Bind(Gob_RecastStone, "Gob@Reward/Gob@RecastStone");
    Bind(Txt_RecastStone, "Gob@Reward/Gob@RecastStone/Txt@RecastStone");
}

void UIPanelResult::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Get, {this, &UIPanelResult::OnClickGet});
    UIUtils::BindBtn(mUIView->Btn_Double, {this, &UIPanelResult::OnClickDouble});
    UIUtils::BindBtn(mUIView->Btn_No, {this, &UIPanelResult::OnClickNo});
    UIUtils::BindBtn(mUIView->Btn_Revive, {this, &UIPanelResult::OnClickRevive});
}

void UIPanelResult::OnOpen() {
    UIPanelPop::OnOpen();
    mIsEndless = IsEndlessResult(mUIData.ChapterID);
    // Filled in before anything is shown, because both the claim and a saved copy of the result
    // carry this week.
    if (mIsEndless && mUIData.WeekEnd == 0) mUIData.WeekEnd = BattleEndless::Instance().WeekEnd();
    mHasDecided = false;
    mUIView->Gob_Center->SetActive(false);
    mUIView->Gob_WinTop->SetActive(mUIData.IsWin && !mIsEndless);
    mUIView->Gob_LoseTop->SetActive(!mUIData.IsWin && !mIsEndless);
    mUIView->Gob_EndTop->SetActive(mIsEndless);
    mUIView->Gob_ADIcon->SetActive(!GuideManager::Instance().IsInProgress());
    // The reward is not shown yet: its amounts come with ShowResult, after the offer is declined.
    if (!mUIData.IsWin && mUIData.CanRevive) return ShowRevive();

    // Set before ShowResult, which reaches it through CanDouble and Diamonds.
    mFirstPassMultiple = mUIData.IsFirstPass ? RunSync::FIRST_PASS_FACTOR : 1;
    ShowResult(mUIData.DiamondReward, mUIData.RecastStoneRward);
    SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_DoubleGems);
    // Its video was watched before a quit: the doubling is claimed again, without another.
    if (mUIData.IsDoubleDue) AskForDouble();
}

// CanRevive must be false here. It defaults to true, and a kept defeat would otherwise open with
// the revive offer again instead of its reward.
UIDataResult UIPanelResult::DataOf(const ShownResult& shown) {
    return {.IsWin = shown.IsWin,
            .ChapterID = shown.ChapterID,
            .LevelIdx = shown.LevelIdx,
            .DiamondReward = shown.DiamondReward,
            .RecastStoneRward = shown.RecastStones,
            .IsFirstPass = shown.IsFirstPass,
            .CanRevive = false,
            .IsDoubleDue = shown.IsDoubleDue,
            .WeekEnd = shown.WeekEnd,
            .Run = shown.Run};
}

// The counterpart of DataOf. CanRevive is left out, since a kept result never offers a revive. A
// field added to one of the two has to be added to the other, or it is lost when the result is
// shown again.
ShownResult UIPanelResult::ShownOf(const UIDataResult& data) {
    return {.IsWin = data.IsWin,
            .ChapterID = data.ChapterID,
            .LevelIdx = data.LevelIdx,
            .DiamondReward = data.DiamondReward,
            .RecastStones = data.RecastStoneRward,
            .IsFirstPass = data.IsFirstPass,
            .IsDoubleDue = data.IsDoubleDue,
            .WeekEnd = data.WeekEnd,
            .Run = data.Run};
}

void UIPanelResult::ShowRevive() {
    // A defeat is no first pass, so a multiple left from an earlier opening must not carry over to
    // the reward that follows.
    mFirstPassMultiple = 1;
    mUIView->Gob_Reward->SetActive(false);
    mUIView->Gob_Revive->SetActive(true);
    mUIView->Gob_BlessNotFull->SetActive(true);
    mUIView->Gob_BlessFull->SetActive(false);
    mUIView->Btn_No->GetNode()->SetActive(false);
    CommonUtils::DelayShowGob(mUIView->Btn_No->GetNode(), DECLINE_DELAY);
    SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_Revive);
}

// The amounts are stored before the buttons are set, because CanDouble and a later ShownOf read
// them from mUIData. With 0 diamonds and 3 recast stones the double button and "+3" for the stones
// are shown; with 0 of both, the button and the stones' row are hidden. Both diamond texts are
// written, and IsFirstPass decides which one is visible.
void UIPanelResult::ShowResult(int rwdDiamond, int rwdRecastStone) {
    mUIData.DiamondReward = rwdDiamond;
    mUIData.RecastStoneRward = rwdRecastStone;
    mUIView->Gob_Revive->SetActive(false);
    mUIView->Gob_Reward->SetActive(true);
    mUIView->Btn_Double->GetNode()->SetActive(CanDouble());
    mUIView->Txt_FirstPassReward->SetText(Format("+{0}", RunSync::PaidDiamonds(rwdDiamond, true)));
    mUIView->Txt_NormalReward->SetText(Format("+{0}", rwdDiamond));
    mUIView->Txt_RecastStone->SetText(Format("+{0}", rwdRecastStone));
    mUIView->Gob_FirstPassReward->SetActive(mUIData.IsFirstPass);
    mUIView->Gob_NormalReward->SetActive(!mUIData.IsFirstPass);
    mUIView->Gob_RecastStone->SetActive(rwdRecastStone > 0);
}

void UIPanelResult::OnClickGet() {
    // The claim's answer settles the screen.
    if (mUIData.IsDoubleDue) return;
    // The kept result is dropped before leaving, so that it is not shown again.
    PlayerData::Instance().SetResultOnShow(std::nullopt);
    if (!mUIData.IsWin) SDKManager::Instance().ShowIV(SDKIVPos::IV_Fail, SDKIVType::IV2);
    DelBackHome();
}

bool UIPanelResult::CanDouble() const {
    return Diamonds() > 0 || mUIData.RecastStoneRward > 0;
}

void UIPanelResult::OnClickDouble() {
    // The second condition keeps a further tap from starting another video while the claim is
    // still open.
    if (!CanDouble() || mUIData.IsDoubleDue) return;
    SDKManager::Instance().ShowRV(SDKRVPos::RV_DoubleGems, {this, &UIPanelResult::AskForDouble}, {}, true,
                                  {this, &UIPanelResult::KeepDoubleDue});
}

// Saved before the claim goes out, as the advert grants the video, so that a quit claims it again.
void UIPanelResult::KeepDoubleDue() {
    mUIData.IsDoubleDue = true;
    // The mark is saved only where a result is already kept. Without one, it lives in this panel's
    // data alone.
    if (PlayerData::Instance().ResultOnShow()) PlayerData::Instance().SetResultOnShow(ShownOf(mUIData));
}

// Called both after the video and from OnOpen for a claim left over from a quit. A chapter's claim
// names chapter, level and run; an endless one names level, week and run, and its answer carries a
// result code that has to be told apart here.
void UIPanelResult::AskForDouble() {
    if (!mIsEndless)
        return ProtocolUtils::GetDoubleDiamond(mUIData.ChapterID, mUIData.LevelIdx, mUIData.Run,
                                               {this, &UIPanelResult::GetDoubleReward},
                                               {this, &UIPanelResult::OnDoubleRefused});

    // Only a week that has ended with its run unsettled closes the challenge; any other refusal doubles what the server
    // has paid already.
    const auto onAnswer = [this](int result, const ProtocolUtils::Settlement& paid) {
        if (result == 0) return GetDoubleReward(paid);
        if (result != static_cast<int>(EndlessStartResult::WeekOver)) return OnDoubleRefused();
        // Dropped before the dialog opens, so that a quit while it is up does not bring the result
        // back. The dialog's button then leads home.
        PlayerData::Instance().SetResultOnShow(std::nullopt);
        UIUtils::ShowConfirm(BQUtils::GetLangTxt("Game_EventOver"), BQUtils::GetLangTxt("Game_EventOverTip"),
                             DelBackHome, {}, 1, BQUtils::GetLangTxt("Common_Exit"));
    };
    ProtocolUtils::GetEndlessDoubleReward(mUIData.LevelIdx, mUIData.WeekEnd, mUIData.Run, {this, onAnswer});
}

// Booked as the server paid it, which is what the screen shows unless another device's settlement has replaced it.
void UIPanelResult::GetDoubleReward(const ProtocolUtils::Settlement& paid) {
    ResultBooking::BookDouble(paid);
    DelBackHome();
}

// The login has brought whatever the server paid, so nothing is credited here.
void UIPanelResult::OnDoubleRefused() {
    PlayerData::Instance().SetResultOnShow(std::nullopt);
    DelBackHome();
}

// Each acts once: the report of the defeat may be under way long, sent again after a reconnect.
void UIPanelResult::OnClickNo() {
    // The exchange returns the old value, so the first tap gets false and goes on, and later ones
    // get true and stop.
    if (std::exchange(mHasDecided, true)) return;
    if (!mUIData.IsWin) DelRejectRevive();
    SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_DoubleGems);
}

// The tap itself decides nothing; the flag is set only when the video's callback runs, so the
// offer stays open until then. The callback tests the flag again, because "No" may have been
// tapped or another callback run in the meantime.
void UIPanelResult::OnClickRevive() {
    if (mHasDecided) return;
    const Action revive{this, [this] {
                            if (!std::exchange(mHasDecided, true)) DelRevive();
                        }};
    SDKManager::Instance().ShowRV(SDKRVPos::RV_Revive, revive);
}

}  // namespace threefold
