#include "framework/flow/ProcedureRun.h"

#include "battle/bonus/BlessManager.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleDPSDetailsManager.h"
#include "battle/run/BattleData.h"
#include "battle/run/LevelManager.h"
#include "battle/run/StoredRun.h"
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
void OpenPick(const EarnedPick& earned, const Delegate<void(int)>& chosen,
              const Delegate<void(const std::vector<int>&, int)>& rerolled, const Action& closed) {
    const Ref<Panel> pick = UIManager::Instance().OpenPanel<Panel>(
        {.Offers = earned.Offers, .Weights = earned.Weights, .ChangeTime = earned.ChangeTime});
    pick->DelChosen = chosen;
    pick->DelRerolled = rerolled;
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
    mUIGame->ShowTreasureCheck(hasTreasures, mCurLevelIdx == 0 && !mIsFromRevive && !Stored().HoldsDefeat());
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

void ProcedureRun::EarnPick() {
    EarnedPick pick{.ChapterID = mCurChapterID, .LevelIndex = mCurLevelIdx};
    if (Level().RewardEquipmentWeights.size() > 1) {
        pick.Kind = PickKind::Equipment;
        pick.Weights = Level().RewardEquipmentWeights;
        pick.Offers = UIPanelEquipmentChoose::Draw(pick.Weights, false);
    } else {
        pick.Weights = Level().RewardUnitWeights;
        pick.Offers = UIPanelUnitChoose::Draw(pick.Weights, false);
    }
    Stored().Pick = std::move(pick);
}

void ProcedureRun::OfferReward() {
    RefreshPopulation();
    StoredRun& stored = Stored();
    if (!stored.Pick || stored.Pick->IsTaken) {
        EarnPick();
        stored.SavePick();
    }
    OpenKeptPick(*stored.Pick, {this, &ProcedureRun::OnBattleRestart});
}

bool ProcedureRun::HoldForPick(const Action& then) {
    const EarnedPick* pick = Stored().PickToOffer();
    if (pick) OpenKeptPick(*pick, then);
    return pick != nullptr;
}

void ProcedureRun::OpenKeptPick(const EarnedPick& pick, const Action& closed) {
    const Delegate<void(const std::vector<int>&, int)> rerolled{this, &ProcedureRun::KeepReroll};
    if (pick.Kind == PickKind::Equipment) {
        OpenPick<UIPanelEquipmentChoose>(pick, {this, &ProcedureRun::TakeEquipment}, rerolled, closed);
    } else {
        OpenPick<UIPanelUnitChoose>(pick, {this, &ProcedureRun::TakeUnit}, rerolled, closed);
    }
}

// The pick is marked before the choice is added, whose save then writes both: no kill can give it twice.
void ProcedureRun::TakeUnit(int unitID) {
    Stored().TakePick();
    OnChooseUnit(unitID);
}

void ProcedureRun::TakeEquipment(int equipmentID) {
    Stored().TakePick();
    OnChooseEquipment(equipmentID);
}

void ProcedureRun::KeepReroll(const std::vector<int>& offers, int changeTime) {
    StoredRun& stored = Stored();
    if (!stored.Pick || stored.Pick->IsTaken) return;
    stored.Pick->Offers = offers;
    stored.Pick->ChangeTime = changeTime;
    stored.SavePick();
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
    Stored().TakeDefeat();
    BattleData::Instance().SetJustRevive(true);
    OnBattleRestart();
}

void ProcedureRun::OnBackHome() {
    ProcedureBattle::OnBackHome();
    mMaster->ChangeProcedure<ProcedureMain>();
}

}  // namespace threefold
