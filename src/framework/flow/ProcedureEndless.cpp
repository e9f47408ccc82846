#include "framework/flow/ProcedureEndless.h"

#include "battle/run/BattleEndless.h"
#include "data/PlayerRecords.h"
#include "engine/core/Saturating.h"
#include "framework/dialogs/SaveWatch.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "net/protocol/ProtocolUtils.h"

namespace threefold {

void ProcedureEndless::OnEnter() {
    mIsWinPaidOut = false;
    mWinGoesOn.reset();
    LoadLevel(BattleModeType::Endless);
}

void ProcedureEndless::CheckTips() {
    if (!mIsShop) CheckPopulationTip();
}

void ProcedureEndless::OnBattleEnd() {
    if (!mIsWin) return DelayOver();
    RecordWin();
    BattleData& run = BattleData::Instance();
    if (!mIsShop) EarnPick();
    // Owed with the move, in one step that saves both, so that the server's run moves with it whenever the game stops.
    {
        const BattleData::StepHold step = run.OpenStep();
        run.SetCurLevelIndex(SaturatingAdd(run.CurLevelIndex(), 1));
        Stored().OweWin(run);
    }
    ProtocolUtils::EndEndless(false, {this, [this](const ProtocolUtils::Settlement& answer) {
                                          mWinGoesOn = answer.IsSettled;
                                          GoOnAfterWin();
                                      }});
    if (mIsShop) {
        DelayOver();
    } else {
        UseSpeedUp();
        PayLevel();
    }
    BattleEndless::Instance().ClearMonsters();
}

void ProcedureEndless::DelayOver() {
    if (!mIsWin) return LoseLevel();
    mIsWinPaidOut = true;
    GoOnAfterWin();
}

// Once the coins have flown and the server has answered the win's report, whichever comes last.
void ProcedureEndless::GoOnAfterWin() {
    if (!mIsWinPaidOut || !mWinGoesOn || mIsStartRefused) return;
    if (!*mWinGoesOn) return EndChallenge();
    if (!mIsShop) OfferReward();
    BQUtils::PlaySound(AudioClipType::SEWin);
}

// A revive is offered only while the challenge still runs. While the save file holds that question back, the player
// may go home, where the defeat waits with its revive.
void ProcedureEndless::OfferDefeat() {
    SaveWatch::Instance().OfferWayHome({this, &ProcedureEndless::LeaveUnsaved}, "Save_WaitEndedLeaveDefeat");
    const auto onChecked = [this](int result) { result == 0 ? ShowDefeat(0) : EndChallenge(); };
    ProtocolUtils::StartEndless(EndlessStartKind::Continue, {this, onChecked});
}

void ProcedureEndless::RejectRevive() {
    const auto onAnswer = [this](const ProtocolUtils::Settlement& answer) {
        if (!answer.IsSettled) {
            DropReport();
            return EndChallenge();
        }
        BattleEndless::Instance().ClearData();
        ShowFinalReward(answer.Diamonds, answer.RecastStones, answer.Run);
    };
    SaveWatch::Instance().OfferWayHome({this, &ProcedureEndless::LeaveUnsaved}, UnsavedLeaveTip());
    const BattleEndless& run = BattleEndless::Instance();
    KeepReport(
        {.ChapterID = BattleEndless::ENDLESS_CHAPTER_ID, .LevelIdx = run.CurLevelIndex, .WeekEnd = run.WeekEnd()});
    ProtocolUtils::EndEndless(true, {this, onAnswer});
}

// A run that the server holds no more is over: the week has turned, or another device has settled it.
void ProcedureEndless::FollowServerRun(bool goesOn) {
    goesOn ? ShowOutOfStep(true) : EndChallenge();
}

void ProcedureEndless::EndChallenge() {
    BattleEndless::Instance().ClearData();
    UIUtils::ShowConfirm(BQUtils::GetLangTxt("Game_EventOver"), BQUtils::GetLangTxt("Game_EventOverTip"),
                         {this, &ProcedureEndless::OnBackHome}, {}, 1, BQUtils::GetLangTxt("Common_Exit"));
}

StoredRun& ProcedureEndless::Stored() const {
    return BattleEndless::Instance();
}

void ProcedureEndless::OnBattleRestart() {
    mMaster->ChangeProcedure<ProcedureEndless>(true);
}

}  // namespace threefold
