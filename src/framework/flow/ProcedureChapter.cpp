#include "framework/flow/ProcedureChapter.h"

#include <algorithm>

#include "battle/GameUtils.h"
#include "battle/run/BattleChapter.h"
#include "battle/run/LevelManager.h"
#include "data/PlayerData.h"
#include "data/tables/LevelTables.h"
#include "data/tables/RunPay.h"
#include "data/tables/UnitTables.h"
#include "engine/core/Saturating.h"
#include "framework/flow/ResultBooking.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/UIManager.h"
#include "net/protocol/ProtocolUtils.h"
#include "ui/battle/screen/UIPanelResult.h"

namespace threefold {
namespace {

constexpr int FIRST_BATTLE_GUIDE = 0;
constexpr float SPEED_UP_HINT_DELAY = 2;

void ShowHintOnce(int index) {
    if (!BattleData::Instance().HasFinishedHint(index)) UIUtils::ShowHints(index);
}

}  // namespace

void ProcedureChapter::OnEnter() {
    LoadLevel(BattleModeType::Chapter);
    // Known from the start, because a shop level is won while its scene is still being set up.
    mIsFinalLevel = LevelManager::Instance().CurConfig().TotalLevelCount == mCurLevelIdx + 1;
}

void ProcedureChapter::CheckPosibleUnitIDs() {
    const auto& cards = BattleData::Instance().CardList();
    if (PlayerData::Instance().CheckGuide(FIRST_BATTLE_GUIDE) || cards.empty())
        return ProcedureRun::CheckPosibleUnitIDs();

    // The very first level: three of a kind, which merge once.
    AddOpponentUnits();
    AddPossibleUnit(cards.front().UnitID);
    if (const DataUnitCard* card = TableUnitCard::Instance().GetData(cards.front().UnitID))
        for (const int upgradeID : card->UpgradeIDs) AddPossibleUnit(upgradeID);
}

void ProcedureChapter::OnInitScene() {
    ProcedureRun::OnInitScene();
    PlayerData& player = PlayerData::Instance();
    // Finished for the screens from here on, but walked through only once this level is settled: until then a start
    // comes back into it.
    if (!player.CheckGuide(FIRST_BATTLE_GUIDE)) player.SetGuideStepDone(FIRST_BATTLE_GUIDE, 0);
    player.FinishGuide(FIRST_BATTLE_GUIDE);
}

void ProcedureChapter::CheckHints() {
    if (mIsShop) return ShowHintOnce(BattleHint::SHOP);
    const BattleData& run = BattleData::Instance();
    if (std::ranges::any_of(run.CardList(), GameUtils::IsUpgradable, &CardData::UnitID))
        ShowHintOnce(BattleHint::TAP_UNIT);
    if (run.HasNewPopulation()) ShowHintOnce(BattleHint::FREE_SPACE);
    // The merge is done and its unit still waits in the hand, as after a quit between the two.
    const bool isMergedUnitInHand = run.HasFinishedHint(BattleHint::TAP_UNIT) &&
                                    std::ranges::any_of(run.CardList(), std::logical_not{}, &CardData::IsInBattle);
    if (isMergedUnitInHand) ShowHintOnce(BattleHint::PLACE_MERGED_UNIT);
    if (PlayerData::Instance().CheckGuide(FIRST_BATTLE_GUIDE)) CheckPopulationTip();
}

void ProcedureChapter::OnBattleStart() {
    UIUtils::HideHints(BattleHint::START);
    UIUtils::HideHints(BattleHint::ANY);
    TimerManager::Instance().Schedule({this, &ProcedureChapter::CheckSpeedUpHint}, SPEED_UP_HINT_DELAY);
}

void ProcedureChapter::CheckSpeedUpHint() {
    if (!BattleData::Instance().IsSpeedUp()) ShowHintOnce(BattleHint::SPEED_UP);
}

void ProcedureChapter::OnBattleEnd() {
    if (!mIsShop) UIUtils::HideHints(BattleHint::ANY);
    // A loss is reported only when the player turns the revive down.
    if (!mIsWin) return DelayOver();
    if (mIsFinalLevel)
        KeepReport({.IsWin = true,
                    .ChapterID = mCurChapterID,
                    .LevelIdx = mCurLevelIdx,
                    .IsFirstPass = RunPay::IsFirstPass(mCurChapterID, PlayerData::Instance().LastPassedChapterID())});
    ProtocolUtils::EndLevel(true, mCurChapterID, mCurLevelIdx, {this, &ProcedureChapter::OnWinConfirmed});
}

void ProcedureChapter::OnWinConfirmed(const ProtocolUtils::LevelEnd& end) {
    if (mIsStartRefused) return;
    if (!VerifyChapterAndLevel(end.ChapterID, end.LevelIndex)) return;
    // A refused win moves the run on nowhere: the server's run stands elsewhere.
    if (end.IsRefused) return OnResultRefused();
    mSettled = end;
    PlayerData::Instance().SetGuideStepDone(FIRST_BATTLE_GUIDE, -1);
    RecordWin();
    BattleData& run = BattleData::Instance();
    if (!mIsShop && !mIsFinalLevel) EarnPick();
    if (!mIsFinalLevel) run.SetCurLevelIndex(SaturatingAdd(run.CurLevelIndex(), 1));
    if (!mIsShop) UseSpeedUp();
    if (mIsShop || mIsFinalLevel) return DelayOver();
    PayLevel();
}

bool ProcedureChapter::VerifyChapterAndLevel(int chapter, int level) {
    BattleData& run = BattleData::Instance();
    if (chapter == run.CurChapterID() && level == run.CurLevelIndex()) return true;
    DropReport();
    run.SetCurChapterID(chapter);
    run.SetCurLevelIndex(level);
    ShowOutOfStep(chapter >= 1);
    return false;
}

// The server settled nothing, and its run stands elsewhere: the device takes that run and books nothing.
void ProcedureChapter::OnResultRefused() {
    DropReport();
    UIManager::Instance().ClosePanel<UIPanelResult>();
    ProtocolUtils::ReplaceWithServerRun(BattleModeType::Chapter,
                                        {this, [this] { ShowOutOfStep(BattleChapter::Instance().CurChapterID >= 1); }});
}

// A run that cannot go on where the server refused it is over: a new one begins at the chapter's first level.
void ProcedureChapter::FollowServerRun(bool goesOn) {
    if (!goesOn) BattleChapter::Instance().ClearData();
    ShowOutOfStep(goesOn);
}

// The win or loss has not reached the server, and the run has not moved on: both forget it, and the level is played
// again. One that has gone out meanwhile is answered, and the level goes on.
void ProcedureChapter::LeaveUnsaved() {
    if (!ProtocolUtils::WithdrawLevelEnd()) return;
    DropReport();
    OnBackHome();
}

void ProcedureChapter::DelayOver() {
    if (!mIsWin) return LoseLevel();
    if (mIsFinalLevel) return FinishChapter();
    // A shop is left through its own buttons.
    if (!mIsShop) OfferReward();
}

void ProcedureChapter::FinishChapter() {
    // As the server paid it: the screen doubles a first pass's reward itself.
    const UIDataResult shown{.IsWin = true,
                             .ChapterID = mCurChapterID,
                             .LevelIdx = mCurLevelIdx,
                             .DiamondReward = RunSync::ShownDiamonds(mSettled.Diamonds, mSettled.IsFirstPass),
                             .IsFirstPass = mSettled.IsFirstPass,
                             .Run = mSettled.Run != 0 ? mSettled.Run : BattleChapter::Instance().ReportedRun()};
    // The reward is booked, and the screen kept, before the run is cleared, so that no quit between loses its
    // doubling; a quit before the clear has it cleared when the screen comes back.
    ResultBooking::BookResult(shown);
    const auto result = UIManager::Instance().OpenPanel<UIPanelResult>(shown);
    result->DelBackHome = {this, &ProcedureChapter::OnBackHome};
    BattleChapter::Instance().FinishChapter();
    BQUtils::PlaySound(AudioClipType::SEWin);
}

int ProcedureChapter::DefeatDiamonds() const {
    const DataChapter* chapter = TableChapter::Instance().GetData(mCurChapterID);
    return chapter ? RunSync::DefeatDiamonds(mCurLevelIdx, chapter->FailGem) : 0;
}

void ProcedureChapter::RejectRevive() {
    const auto onAnswer = [this](const ProtocolUtils::LevelEnd& end) {
        if (mIsStartRefused) return;
        if (!VerifyChapterAndLevel(end.ChapterID, end.LevelIndex)) return;
        if (end.IsRefused) return OnResultRefused();
        PlayerData::Instance().SetGuideStepDone(FIRST_BATTLE_GUIDE, -1);
        ShowFinalReward(end.Diamonds, 0, end.Run);
        BattleChapter::Instance().ClearData();
    };
    KeepReport({.IsWin = false, .ChapterID = mCurChapterID, .LevelIdx = mCurLevelIdx});
    ProtocolUtils::EndLevel(false, mCurChapterID, mCurLevelIdx, {this, onAnswer});
}

void ProcedureChapter::OfferDefeat() {
    ShowDefeat(DefeatDiamonds());
}

StoredRun& ProcedureChapter::Stored() const {
    return BattleChapter::Instance();
}

void ProcedureChapter::OnBattleRestart() {
    mMaster->ChangeProcedure<ProcedureChapter>(true);
}

}  // namespace threefold
