#include "framework/flow/ProcedureRun.h"

#include "battle/bonus/BlessManager.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleDPSDetailsManager.h"
#include "battle/run/BattleData.h"
#include "battle/run/LevelManager.h"
#include "engine/core/Saturating.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/UIManager.h"
#include "framework/widgets/ResBar.h"
#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"
#include "ui/battle/picks/UIPanelEquipmentChoose.h"
#include "ui/battle/picks/UIPanelUnitChoose.h"
#include "ui/battle/screen/UIPanelBattle.h"
#include "ui/battle/screen/UIPanelResult.h"

namespace threefold {
namespace {

constexpr float UPLOAD_COOLDOWN = 0.5f;
constexpr float POPULATION_TIP_DELAY = 0.3f;
constexpr float COIN_FLIGHT_TIME = 1.5f;

const LevelConfig& Level() {
    return LevelManager::Instance().CurConfig();
}

template <class Panel>
void OpenPick(const Delegate<void(int)>& chosen, const Action& closed) {
    const Ref<Panel> pick = UIManager::Instance().OpenPanel<Panel>();
    pick->DelChosen = chosen;
    pick->DelClose = closed;
}

}  // namespace

void ProcedureRun::LoadLevel(BattleModeType mode) {
    const BattleData& run = BattleData::Instance();
    LevelManager::Instance().LoadData(mode == BattleModeType::Endless);
    // Loading corrects an index that lies outside the chapter.
    mCurLevelIdx = run.CurLevelIndex();
    BattleDPSDetailsManager::Instance().OnBattleEnter(mode, Level().LevelID);
    mSaveDataCDTimer = 0;
    mSceneBg = Level().LevelBg;
    mIsShop = Level().LevelType == LevelType::Shop;
    mShowBless = run.JustRevive() || (Level().HasBless && !run.IsLevelBlessed());
}

void ProcedureRun::OnUpdate(float deltaTime) {
    if (mSaveDataCDTimer > 0) mSaveDataCDTimer -= deltaTime;
    if (mSaveDataCDTimer > 0 || !BattleData::Instance().MarkDirty()) return;
    mSaveDataCDTimer = UPLOAD_COOLDOWN;
    ProtocolUtils::SetBattleData();
}

void ProcedureRun::AddOpponentUnits() {
    for (const LevelMonster& monster : Level().Monsters) AddPossibleUnit(monster.MonsterID);
}

void ProcedureRun::CheckPosibleUnitIDs() {
    AddOpponentUnits();
    for (const CardData& card : BattleData::Instance().CardList()) {
        AddPossibleUnit(card.UnitID);
        AddSubUnitIDs(card.UnitID);
    }
}

void ProcedureRun::OnInitScene() {
    LevelManager::Instance().Init(mMap, !mIsShop);
    const bool hasTreasures = !mIsShop && !Level().TreasureIDs.empty();
    mUIGame->ShowTreasureCheck(hasTreasures, mCurLevelIdx == 0 && !mIsFromRevive);
    mUIGame->ShowLevelDisplay(!mIsShop, mCurLevelIdx);
}

void ProcedureRun::CheckPopulationTip() {
    if (BattleData::Instance().NotifyNewPopulation())
        TimerManager::Instance().Schedule({this, &ProcedureRun::DelayShowPopulationTip}, POPULATION_TIP_DELAY);
}

void ProcedureRun::DelayShowPopulationTip() {
    UIUtils::ShowLangTips("Game_NewSpace");
    BattleData::Instance().SetNotifyNewPopulation(false);
}

void ProcedureRun::RecordWin() {
    const BattleData& run = BattleData::Instance();
    const std::string level = Format("{0}_{1}", run.CurChapterID(), SaturatingAdd(run.CurLevelIndex(), 1));
    SDKManager::Instance().SetSuperProperty(SDKSuperPropertyName::Finish_Level_Num, level);
    SDKManager::Instance().SetUserProperty(SDKUserPropertyName::Finish_Level_Num, level);
    CheckTasks();
}

void ProcedureRun::PayLevel() {
    BattleData& run = BattleData::Instance();
    BlessManager& blessings = BlessManager::Instance();
    const int reward = Level().Coin + blessings.GetBlessVal(BlessType::GetCoin);
    // The coins plundered during the battle are on display already.
    ProtocolUtils::GetCoin(reward + run.BattleCoin, CoinOpType::LevelGet, [screen = mUIGame, reward](int coins) {
        BattleData::Instance().SetCoin(coins);
        screen->CoinBar()->FlyResWorld({}, reward, coins);
    });
    run.SetExp(run.Exp() + Level().Exp + blessings.GetBlessVal(BlessType::GetExp));
    run.StackBless();
    TimerManager::Instance().Schedule({this, &ProcedureRun::DelayOver}, reward > 0 ? COIN_FLIGHT_TIME : 0);
}

void ProcedureRun::OfferReward() {
    RefreshPopulation();
    const Action nextLevel{this, &ProcedureRun::OnBattleRestart};
    if (Level().RewardEquipmentWeights.size() > 1) {
        OpenPick<UIPanelEquipmentChoose>({this, &ProcedureRun::OnChooseEquipment}, nextLevel);
    } else {
        OpenPick<UIPanelUnitChoose>({this, &ProcedureRun::OnChooseUnit}, nextLevel);
    }
}

void ProcedureRun::ShowDefeat(int diamondReward) {
    const auto result = UIManager::Instance().OpenPanel<UIPanelResult>(
        {.IsWin = false, .ChapterID = mCurChapterID, .LevelIdx = mCurLevelIdx, .DiamondReward = diamondReward});
    result->DelBackHome = {this, &ProcedureRun::OnBackHome};
    result->DelRevive = {this, &ProcedureRun::Revive};
    result->DelRejectRevive = {this, &ProcedureRun::RejectRevive};
    BQUtils::PlaySound(AudioClipType::SEFail);
}

void ProcedureRun::ShowFinalReward(int diamonds, int recastStones) {
    UIManager::Instance().GetPanel<UIPanelResult>()->ShowResult(diamonds, recastStones);
}

void ProcedureRun::Revive() {
    BattleData::Instance().SetJustRevive(true);
    OnBattleRestart();
}

void ProcedureRun::OnBackHome() {
    ProcedureBattle::OnBackHome();
    mMaster->ChangeProcedure<ProcedureMain>();
}

}  // namespace threefold
