/*
 * Carries a run through a level and the choices around it, for the modes that derive from it.
 * LoadLevel reads the level and any offer kept in the StoredRun, and the win path pays coins and
 * experience and offers a pick, while the loss path keeps the defeat and shows the result screen.
 * Picks, blessings, shops and defeats go into Stored() before or as their panel opens, and each
 * panel's delegates write back rerolls, sales and choices, so a restarted level can open the same
 * offer again. OnUpdate uploads the battle data, and refused starts end in the mode's
 * FollowServerRun.
 */
#include "framework/flow/ProcedureRun.h"

#include "battle/bonus/BlessManager.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleChapter.h"
#include "battle/run/BattleDPSDetailsManager.h"
#include "battle/run/BattleData.h"
#include "battle/run/BattleEndless.h"
#include "battle/run/LevelManager.h"
#include "battle/run/StoredRun.h"
#include "data/PlayerData.h"
#include "engine/core/Saturating.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/flow/ResultBooking.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/UIManager.h"
#include "framework/widgets/ResBar.h"
#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"
#include "ui/battle/blessings/UIPanelBlessChoose.h"
#include "ui/battle/picks/UIPanelEquipmentChoose.h"
#include "ui/battle/picks/UIPanelUnitChoose.h"
#include "ui/battle/screen/UIPanelBattle.h"
#include "ui/battle/screen/UIPanelResult.h"
#include "ui/battle/shop/UIPanelBattleShop.h"

namespace threefold {
namespace {

// In seconds, the least time between two uploads of the battle data.
constexpr float UPLOAD_COOLDOWN = 0.5f;
constexpr float POPULATION_TIP_DELAY = 0.3f;
constexpr float COIN_FLIGHT_TIME = 1.5f;

// The level that LevelManager has loaded, which follows the run's own index. While a won shop is
// entered again, mCurLevelIdx lies behind it.
const LevelConfig& Level() {
    return LevelManager::Instance().CurConfig();
}

UIDataPick DataOf(const EarnedPick& earned) {
    return {.Offers = earned.Offers,
            .Weights = earned.Weights,
            .ChangeTime = earned.ChangeTime,
            .IsVideoDue = earned.IsVideoDue};
}

// Works for a panel that takes a UIDataPick and has these four delegates, which the unit and
// equipment panels share.
template <class Panel>
void OpenPick(const EarnedPick& earned, const Delegate<void(int)>& chosen,
              const Delegate<void(const std::vector<int>&, int)>& rerolled, const Delegate<void(int)>& videoEarned,
              const Action& closed) {
    const Ref<Panel> pick = UIManager::Instance().OpenPanel<Panel>(DataOf(earned));
    pick->DelChosen = chosen;
    pick->DelRerolled = rerolled;
    pick->DelVideoEarned = videoEarned;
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
    StoredRun& stored = Stored();
    // A blessing is due after a revive, on a blessing level not yet blessed, or while an offer
    // made earlier is still kept.
    mShowBless = run.JustRevive() || (Level().HasBless && !run.IsLevelBlessed()) ||
                 stored.KeptOffer(PickKind::Blessing) != nullptr;
    // The run has moved past a shop that is still open: it is entered again at its own level.
    const EarnedPick* shop = stored.KeptOffer(PickKind::Shop);
    // A shop at index 4 whose win has moved the run to 5 gives 4 < 5, so the level becomes 4
    // again. A shop not yet won has equal indexes and loads in the normal way.
    mIsShopWon = shop && shop->LevelIndex < run.CurLevelIndex();
    if (!mIsShopWon) return;
    mCurLevelIdx = shop->LevelIndex;
    // Asked by index, because Level() was loaded for the level the run has moved to. The blessing
    // worked out above belongs to that later level too, so it is switched off here.
    mSceneBg = LevelManager::LevelBgAt(mode == BattleModeType::Endless, mCurChapterID, mCurLevelIdx);
    mIsShop = true;
    mShowBless = false;
}

void ProcedureRun::OnUpdate(float deltaTime) {
    if (mSaveDataCDTimer > 0) mSaveDataCDTimer -= deltaTime;
    // MarkDirty is not asked during the cooldown. A change made 0.1 s after an upload waits the
    // other 0.4 s and goes out together with whatever else changed meanwhile.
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
    // The second flag is true just on a chapter's first level, and not when the player comes back
    // to it by a revive or with a defeat still to be answered.
    mUIGame->ShowTreasureCheck(hasTreasures, mCurLevelIdx == 0 && !mIsFromRevive && !Stored().HoldsDefeat());
    mUIGame->ShowLevelDisplay(!mIsShop, mCurLevelIdx);
}

// The flag is cleared when the tip appears, not when it is scheduled, so the notice stays due
// until the player has been shown it.
void ProcedureRun::CheckPopulationTip() {
    if (BattleData::Instance().NotifyNewPopulation())
        TimerManager::Instance().Schedule({this, &ProcedureRun::DelayShowPopulationTip}, POPULATION_TIP_DELAY);
}

void ProcedureRun::DelayShowPopulationTip() {
    UIUtils::ShowLangTips("Game_NewSpace");
    BattleData::Instance().SetNotifyNewPopulation(false);
}

// Has to run before the run's index moves on, since the level is named from it, counted from 1:
// chapter 3 at index 4 is reported as "3_5".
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
    // With 20 coins for the level, 5 from blessings and 7 plundered, 32 are requested but 25 fly
    // to the bar.
    const int reward = Level().Coin + blessings.GetBlessVal(BlessType::GetCoin);
    // The coins plundered during the battle are on display already.
    ProtocolUtils::GetCoin(reward + run.BattleCoin, CoinOpType::LevelGet, [screen = mUIGame, reward](int coins) {
        BattleData::Instance().SetCoin(coins);
        screen->CoinBar()->FlyResWorld({}, reward, coins);
    });
    run.SetExp(run.Exp() + Level().Exp + blessings.GetBlessVal(BlessType::GetExp));
    // Comes after both blessing values are read, so what it changes cannot alter this level's pay.
    run.StackBless();
    // The flow moves on by this timer, not by the server's answer about the coins. With no reward
    // there is no flight to wait for, even if coins were plundered.
    TimerManager::Instance().Schedule({this, &ProcedureRun::DelayOver}, reward > 0 ? COIN_FLIGHT_TIME : 0);
}

// A level with two or more equipment weights gives equipment; with one or none it gives a unit.
// The pick is kept but not saved here, so the caller has to save it.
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
    Stored().KeepOffer(std::move(pick));
}

void ProcedureRun::OfferReward() {
    RefreshPopulation();
    StoredRun& stored = Stored();
    // A win may have drawn its pick already. Drawing again just when there is none, or when the
    // last one was taken, keeps a reopened screen from giving new offers.
    if (!stored.Pick || stored.Pick->IsTaken) {
        EarnPick();
        stored.SavePick();
    }
    OpenKeptPick(*stored.Pick, {this, &ProcedureRun::OnBattleRestart});
}

// Returns true when something now stands in the way of the battle. A defeat goes first, and then
// the callback is not used; for a pick it runs when the panel closes.
bool ProcedureRun::HoldForPick(const Action& then) {
    if (Stored().HoldsDefeat()) {
        OfferDefeat();
        return true;
    }
    const EarnedPick* pick = Stored().KeptOffer(PickKind::Unit);
    if (pick) OpenKeptPick(*pick, then);
    return pick != nullptr;
}

void ProcedureRun::OpenKeptPick(const EarnedPick& pick, const Action& closed) {
    // Rerolls and earned videos of both panels are kept under PickKind::Unit, whichever kind the
    // pick is.
    const Delegate<void(const std::vector<int>&, int)> rerolled{this, &ProcedureRun::KeepReroll};
    const Delegate<void(int)> videoEarned{
        this, [this](int changeTime) { Stored().KeepVideoDue(PickKind::Unit, changeTime); }};
    if (pick.Kind == PickKind::Equipment) {
        OpenPick<UIPanelEquipmentChoose>(pick, {this, &ProcedureRun::ChooseEquipment}, rerolled, videoEarned, closed);
    } else {
        OpenPick<UIPanelUnitChoose>(pick, {this, &ProcedureRun::ChooseUnit}, rerolled, videoEarned, closed);
    }
}

// The pick is marked before the choice is added, whose save then writes both: no kill can give it twice.
void ProcedureRun::ChooseUnit(int unitID) {
    Stored().ChooseOffer(PickKind::Unit);
    OnChooseUnit(unitID);
}

void ProcedureRun::ChooseEquipment(int equipmentID) {
    Stored().ChooseOffer(PickKind::Equipment);
    OnChooseEquipment(equipmentID);
}

void ProcedureRun::KeepReroll(const std::vector<int>& offers, int changeTime) {
    Stored().KeepReroll(PickKind::Unit, offers, changeTime);
}

// An offer still kept is left as it is, so entering the level again does not draw other blessings.
void ProcedureRun::EarnBlessing() {
    if (Stored().KeptOffer(PickKind::Blessing)) return;
    Stored().KeepOffer({.Kind = PickKind::Blessing,
                        .ChapterID = mCurChapterID,
                        .LevelIndex = mCurLevelIdx,
                        .Offers = UIPanelBlessChoose::Draw()});
}

void ProcedureRun::OpenBlessing() {
    const EarnedPick* kept = Stored().KeptOffer(PickKind::Blessing);
    const Ref<UIPanelBlessChoose> blessing =
        UIManager::Instance().OpenPanel<UIPanelBlessChoose>(kept ? DataOf(*kept) : UIDataPick{});
    blessing->DelChooseBless = {this, &ProcedureRun::ChooseBlessing};
    blessing->DelRerolled = {this, &ProcedureRun::KeepBlessingReroll};
    blessing->DelVideoEarned = {this,
                                [this](int changeTime) { Stored().KeepVideoDue(PickKind::Blessing, changeTime); }};
}

void ProcedureRun::ChooseBlessing(int blessID) {
    Stored().ChooseOffer(PickKind::Blessing);
    OnChooseBless(blessID);
}

void ProcedureRun::KeepBlessingReroll(const std::vector<int>& offers, int changeTime) {
    Stored().KeepReroll(PickKind::Blessing, offers, changeTime);
}

void ProcedureRun::OpenShop() {
    StoredRun& stored = Stored();
    const EarnedPick* kept = stored.KeptOffer(PickKind::Shop);
    const Ref<UIPanelBattleShop> shop = UIManager::Instance().OpenPanel<UIPanelBattleShop>(
        kept ? UIDataBattleShop{.Goods = kept->Offers, .SoldSlots = kept->SoldSlots, .IsRestockDue = kept->IsVideoDue}
             : UIDataBattleShop{});
    shop->DelExit = {this, &ProcedureRun::RestartBattle};
    shop->DelRestocked = {this, &ProcedureRun::KeepRestock};
    shop->DelSelling = {this, &ProcedureRun::MarkSold};
    shop->DelVideoEarned = {this, [this] { Stored().KeepVideoDue(PickKind::Shop, 0); }};
    // Goods equal to the kept ones need no write. On a first visit, or when the panel shows other
    // goods, they are stored and saved at once, with their sold slots.
    if (kept && kept->Offers == shop->Goods()) return;
    stored.KeepOffer({.Kind = PickKind::Shop,
                      .ChapterID = mCurChapterID,
                      .LevelIndex = mCurLevelIdx,
                      .Offers = shop->Goods(),
                      .SoldSlots = shop->SoldSlots()});
    stored.SavePick();
}

// Until the shop is settled, LoadLevel finds it kept and leads the player back into it.
void ProcedureRun::OnLeaveShop() {
    Stored().Settle(PickKind::Shop);
}

void ProcedureRun::KeepRestock(const std::vector<int>& goods, const std::vector<int>& soldSlots) {
    Stored().KeepReroll(PickKind::Shop, goods, 0, soldSlots);
}

void ProcedureRun::MarkSold(int slot) {
    Stored().MarkSold(slot);
}

// Kept before it is offered, so that after a quit HoldForPick finds the defeat and offers it
// again.
void ProcedureRun::LoseLevel() {
    Stored().KeepDefeat();
    OfferDefeat();
}

// The reward may not be known yet: the endless mode passes 0, and ShowFinalReward fills in the
// amounts once the server has settled the run.
void ProcedureRun::ShowDefeat(int diamondReward) {
    const auto result = UIManager::Instance().OpenPanel<UIPanelResult>({.IsWin = false,
                                                                        .ChapterID = mCurChapterID,
                                                                        .LevelIdx = mCurLevelIdx,
                                                                        .DiamondReward = diamondReward,
                                                                        .Run = Stored().ReportedRun()});
    result->DelBackHome = {this, &ProcedureRun::OnBackHome};
    result->DelRevive = {this, &ProcedureRun::Revive};
    result->DelRejectRevive = {this, &ProcedureRun::RejectRevive};
    BQUtils::PlaySound(AudioClipType::SEFail);
}

// Call it before the report is sent. If the game stops before the answer, the home screen finds
// the result marked as reported and asks the server again.
void ProcedureRun::KeepReport(ShownResult reported) {
    reported.IsReported = true;
    // Of the run in play, whose report is on its way.
    reported.Run = RunOfResult(reported).ReportedRun();
    PlayerData::Instance().SetResultOnShow(reported);
}

void ProcedureRun::DropReport() {
    PlayerData& player = PlayerData::Instance();
    // A result that is already settled is not marked as reported, and stays to be shown.
    if (player.ResultOnShow() && player.ResultOnShow()->IsReported) player.SetResultOnShow(std::nullopt);
}

// Needs the result screen to be open, as ShowDefeat leaves it, because the booking starts from
// that screen's data.
void ProcedureRun::ShowFinalReward(int diamonds, int recastStones, int settledRun) {
    const Ref<UIPanelResult> screen = UIManager::Instance().GetPanel<UIPanelResult>();
    // The screen may have opened while its level's start was owed, before the run's number was known.
    if (settledRun != 0) screen->NameRun(settledRun);
    UIDataResult shown = screen->Data();
    shown.DiamondReward = diamonds;
    shown.RecastStoneRward = recastStones;
    ResultBooking::BookResult(shown);
    screen->ShowResult(diamonds, recastStones);
}

void ProcedureRun::OnStartRefused(int levelID) {
    DropReport();
    UIManager::Instance().ClosePanel<UIPanelResult>();
    // GoesOnAfterRefusal is asked in the callback, once the replacement has been handled, and not
    // of the run as it stood at the refusal.
    ProtocolUtils::ReplaceWithServerRun(
        Stored().BattleType(), {this, [this, levelID] { FollowServerRun(Stored().GoesOnAfterRefusal(levelID)); }});
}

// With a run to go on with, the button restarts the battle; without one it leads home.
void ProcedureRun::ShowOutOfStep(bool hasRun) {
    UIUtils::ShowConfirm(BQUtils::GetLangTxt("Game_LevelException"),
                         BQUtils::GetLangTxt(hasRun ? "Game_Exception1" : "Game_Exception2"),
                         {this, hasRun ? &ProcedureRun::OnBattleRestart : &ProcedureRun::OnBackHome}, {}, 1,
                         BQUtils::GetLangTxt("Main_OK"));
}

void ProcedureRun::Revive() {
    // Dropped before the restart, or HoldForPick would offer the same defeat again. The revive
    // mark then makes LoadLevel show a blessing.
    Stored().DropDefeat();
    BattleData::Instance().SetJustRevive(true);
    OnBattleRestart();
}

void ProcedureRun::OnBackHome() {
    ProcedureBattle::OnBackHome();
    mMaster->ChangeProcedure<ProcedureMain>();
}

}  // namespace threefold
