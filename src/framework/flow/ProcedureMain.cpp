#include "framework/flow/ProcedureMain.h"

#include "battle/run/BattleChapter.h"
#include "battle/run/BattleEndless.h"
#include "data/Const.h"
#include "data/PlayerData.h"
#include "data/tables/AccountTables.h"
#include "data/tables/BonusTables.h"
#include "framework/dialogs/MaskPanels.h"
#include "framework/flow/AutoPreloadManager.h"
#include "framework/flow/GuideManager.h"
#include "framework/flow/Launcher.h"
#include "framework/flow/PreloadNames.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/flow/ProcedureInit.h"
#include "framework/flow/ResultBooking.h"
#include "framework/helpers/BQUtils.h"
#include "framework/services/SceneManager.h"
#include "framework/services/UIManager.h"
#include "framework/widgets/ResBar.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"
#include "sdk/game/IAPManager.h"
#include "sdk/game/SDKManager.h"
#include "ui/battle/heroes/UIPanelHeroChoose.h"
#include "ui/battle/screen/UIPanelResult.h"
#include "ui/home/chapter/UIPanelChapter.h"
#include "ui/home/main/UIPanelMain.h"

namespace threefold {
namespace {

constexpr int TREASURE_GUIDE = 1;
constexpr int HERO_GUIDE = 2;
// Lets the transfer screen begin to leave first.
constexpr float DIAMOND_FLY_DELAY = 0.3f;

// A result that the server has paid ends the run that earned it, where it still stands, as the screen of that result
// ends it: a run of another number is another device's, started since, and not the result's to end.
void EndRunOf(const ShownResult& shown) {
    StoredRun& run = RunOfResult(shown);
    if (!run.Stands(shown)) return;
    if (&run == &BattleChapter::Instance() && shown.IsWin) return BattleChapter::Instance().FinishChapter();
    run.ClearData();
}

}  // namespace

void ProcedureMain::EnterState(StateType lastState) {
    BQNetwork::Instance().ResetReconnectState();
    EventManager::Instance().Register(PlayerData::EVT_DIAMOND_CHANGE, {this, &ProcedureMain::OnDiamondChange});
    mIsInitLoad = lastState.Is<ProcedureInit>();
    Launcher::FollowSceneLoad(mIsInitLoad);
    SceneManager::Instance().SetPreload({}, GetPreloadSprite());
    SceneManager::Instance().LoadScene("Main", {this, &ProcedureMain::OnSceneLoadFinish}, !mIsInitLoad);
}

void ProcedureMain::ExitState(StateType /*nextState*/) {
    EventManager::Instance().Unregister(PlayerData::EVT_DIAMOND_CHANGE, {this, &ProcedureMain::OnDiamondChange});
    AutoPreloadManager::Instance().StopLoading();
    // Its steps point at this screen. Left in progress, it would go on at the next summon, wherever that is.
    GuideManager::Instance().CancelGuide();
    // The home screen stays up while the transfer screen slides in; it must not start a battle from there.
    RenewLifetime();
}

std::vector<std::string> ProcedureMain::GetPreloadSprite() {
    PreloadNames names;
    names.AddQualityBackgrounds();
    for (const DataHero& hero : TableHero::Instance()) {
        names.Add(hero.HeroPaint);
        names.Add(hero.SkillIcon);
    }
    // Head 0 has no row of its own.
    if (const int headID = PlayerData::Instance().PlayerHead(); headID > 0) {
        if (const auto* head = TablePlayerHead::Instance().GetData(headID)) names.Add(head->HeadIcon);
    }
    for (const ItemType item : {ItemType::Diamond, ItemType::UnitRefresh, ItemType::SpeedUp})
        names.Add(Const::Name::GetItemIcon(static_cast<int>(item)));
    Log::Info("PreloadCount :{0}", names.List().size());
    return names.List();
}

void ProcedureMain::OnSceneLoadFinish() {
    UIManager::Instance().OpenPanel<UIPanelIPadMask>();
    if (mIsInitLoad) Launcher::Instance().Finish();
    mUIMain = UIManager::Instance().OpenPanel<UIPanelMain>();
    const Ref<UIPanelChapter> chapters = mUIMain->GetSubPanel<UIPanelChapter>();
    chapters->DelStart = {this, &ProcedureMain::OnStartBattle};
    chapters->DelContinue = {this, &ProcedureMain::OnContinueBattle};
    chapters->DelRestart = {this, &ProcedureMain::OnRestartBattle};

    PlayerData& player = PlayerData::Instance();
    if (!ShowResultOnShow()) StartGuide();
    BQUtils::PlayBGM(AudioClipType::BGMHome);
    TimerManager::Instance().Schedule({this, &ProcedureMain::CheckDiamondToFly}, DIAMOND_FLY_DELAY);
    AutoPreloadManager::Instance().StartLoading();

    ProtocolUtils::GetMails();
    ProtocolUtils::GetTasks();
    IAPManager::Instance().CheckRecoveredOrder();
    if (std::exchange(player.JustPassChapter1, false)) {
        PlayerData::Save();
        SDKManager::Instance().Review();
    }
}

bool ProcedureMain::ShowResultOnShow() {
    const std::optional<ShownResult> shown = PlayerData::Instance().ResultOnShow();
    if (!shown) return false;
    if (shown->IsReported) {
        AskReportedResult(*shown);
        return true;
    }
    // The quit came before the run that it ended was cleared.
    EndRunOf(*shown);
    const auto result = UIManager::Instance().OpenPanel<UIPanelResult>(UIPanelResult::DataOf(*shown));
    result->DelBackHome = {this, &ProcedureMain::OnResultOnShowClosed};
    return true;
}

void ProcedureMain::AskReportedResult(const ShownResult& reported) {
    const auto onAnswer = [this, reported](const ProtocolUtils::Settlement& answer) {
        if (!answer.IsSettled) {
            PlayerData::Instance().SetResultOnShow(std::nullopt);
            return OnResultOnShowClosed();
        }
        const ShownResult settled = ResultBooking::BookAskedAgain(reported, answer);
        EndRunOf(settled);
        mUIMain->GetSubPanel<UIPanelChapter>()->Refresh();
        ShowSettledResult(settled);
    };
    if (IsEndlessResult(reported.ChapterID))
        return ProtocolUtils::AskEndlessEnd(reported.LevelIdx, reported.WeekEnd, reported.Run, {this, onAnswer});
    ProtocolUtils::AskLevelEnd(reported.IsWin, reported.ChapterID, reported.LevelIdx, reported.Run, {this, onAnswer});
}

// Paid already, by the server, and booked as it answered: the screen credits nothing, and offers its doubling while
// there is one to claim.
void ProcedureMain::ShowSettledResult(ShownResult settled) {
    ResultBooking::KeepSettled(settled);
    const auto result = UIManager::Instance().OpenPanel<UIPanelResult>(UIPanelResult::DataOf(settled));
    result->DelBackHome = {this, &ProcedureMain::OnResultOnShowClosed};
}

void ProcedureMain::OnResultOnShowClosed() {
    UIManager::Instance().ClosePanel<UIPanelResult>();
    CheckDiamondToFly();
    StartGuide();
}

void ProcedureMain::StartGuide() {
    GuideManager::Instance().StartGuide(GuideManager::IsWalkedThrough(TREASURE_GUIDE) ? HERO_GUIDE : TREASURE_GUIDE);
}

void ProcedureMain::CheckDiamondToFly() {
    PlayerData& player = PlayerData::Instance();
    const int toFly = player.DiamondToFly();
    if (toFly <= 0) return;
    // First, since the bar counts up to what is held less what is still to fly.
    player.SetDiamondToFly(0);
    mUIMain->DiamondBar()->FlyResWorld({}, toFly);
}

// Spending diamonds is one of the daily tasks.
void ProcedureMain::OnDiamondChange() {
    ProtocolUtils::GetTasks();
}

void ProcedureMain::OnContinueBattle(int chapterID) {
    mChapterIDToStart = chapterID;
    mIsForceStart = false;
    ToBattle();
}

void ProcedureMain::ChooseHero(int chapterID, bool isForceStart) {
    mChapterIDToStart = chapterID;
    mIsForceStart = isForceStart;
    UIManager::Instance().OpenPanel<UIPanelHeroChoose>()->DelChoose = {this, &ProcedureMain::OnChooseHero};
}

void ProcedureMain::OnChooseHero(int heroID) {
    const auto onAccepted = [this, heroID] {
        PlayerData::Instance().SetHeroInBattle(heroID);
        ToBattle();
    };
    ProtocolUtils::ChooseHero(heroID, {this, onAccepted});
}

void ProcedureMain::ToBattle() {
    BattleChapter::Instance().StartChapter(mChapterIDToStart, mIsForceStart);
    mMaster->ChangeProcedure<ProcedureChapter>();
}

}  // namespace threefold
