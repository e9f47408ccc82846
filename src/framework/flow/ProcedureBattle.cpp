/*
 * Carries one level from entry to result for the modes that derive from it. EnterState reads the
 * run, lets the mode load its level and starts the scene load; OnSceneLoadFinish then opens the
 * screens, sets up the field and offers a pick or blessing before placing begins. StartBattle
 * starts the fight and EndBattle closes it, while a shop passes through its start and its win
 * during set-up. mIsOver is shared by these paths and lets only the first ending count. ExitState
 * stops what the level left running and cuts its callbacks, since the same object can be entered
 * again.
 */
#include "framework/flow/ProcedureBattle.h"

#include <algorithm>

#include "battle/bonus/BlessManager.h"
#include "battle/bonus/HeroManager.h"
#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleDPSDetailsManager.h"
#include "battle/run/BattleData.h"
#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/RunPay.h"
#include "data/tables/UnitTables.h"
#include "engine/core/Saturating.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/SaveFile.h"
#include "framework/dialogs/MaskPanels.h"
#include "framework/dialogs/SaveWatch.h"
#include "framework/flow/AutoPreloadManager.h"
#include "framework/flow/Launcher.h"
#include "framework/flow/PreloadNames.h"
#include "framework/flow/ProcedureInit.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/SceneManager.h"
#include "framework/services/UIManager.h"
#include "framework/widgets/ResBar.h"
#include "net/features/TaskManager.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"
#include "sdk/game/SDKManager.h"
#include "ui/battle/blessings/UIPanelBlessChoose.h"
#include "ui/battle/screen/UIPanelBattle.h"
#include "ui/battle/screen/UIPanelHUD.h"
#include "ui/battle/shop/UIPanelBattleShop.h"

namespace threefold {
namespace {

constexpr float NORMAL_SPEED = 1;
constexpr float SPEED_UP = 2;

// Keeps the order in which values were first seen.
void AddOnce(std::vector<int>& list, int value) {
    if (std::ranges::count(list, value) == 0) list.push_back(value);
}

// Works on a copy, so the run keeps its cards that are still in the hand.
std::vector<CardData> CardsOnGrid() {
    std::vector<CardData> cards = BattleData::Instance().CardList();
    std::erase_if(cards, [](const CardData& card) { return !card.IsInBattle; });
    return cards;
}

}  // namespace

// The order matters: the run's data and the ids are read before OnEnter, which looks up its level
// by them, and the preload lists are built after it, because they need the background and the
// units of that level.
void ProcedureBattle::EnterState(StateType lastState) {
    BQNetwork::Instance().ResetReconnectState();
    SaveWatch::Instance().OfferWayHome({this, &ProcedureBattle::LeaveUnsaved}, UnsavedLeaveTip());
    BattleData& run = BattleData::Instance();
    mIsOver = false;
    mIsWin = false;
    mIsStartRefused = false;
    mIsFromRevive = run.JustRevive();
    PlayerArmyManager::Instance().LoadData();
    BlessManager::Instance().ReadBlessFamily();
    mCurChapterID = run.CurChapterID();
    mCurLevelIdx = run.CurLevelIndex();
    run.VerifyBless();
    OnEnter();
    // A trial's id stands in for the chapter and is too large for this, so its key wraps round.
    mLevelNoteKey = RunPay::LevelIDOf(mCurChapterID, mCurLevelIdx);
    // The list still holds the units of the previous entry.
    mPossibleUnitIDs.clear();
    CheckPosibleUnitIDs();

    // Coming straight from the start-up procedure, the launcher is still showing and is told to
    // finish once the scene has loaded.
    mIsInitLoad = lastState.Is<ProcedureInit>();
    Launcher::FollowSceneLoad(mIsInitLoad);
    SceneManager::Instance().SetPreload(GetPreloadRes(), GetPreloadSprite());
    SceneManager::Instance().LoadScene("Game", {this, &ProcedureBattle::OnSceneLoadFinish}, !mIsInitLoad);
}

void ProcedureBattle::ExitState(StateType /*nextState*/) {
    // There is no screen yet if the level is left before its scene has loaded for the first time.
    if (mUIGame) mUIGame->StopTimeCounting();
    mDmgTimer.Destroy();
    // A fight left halfway may still be running at double speed.
    CommonUtils::SetGameSpeed(NORMAL_SPEED);
    BattleField::Instance().Clear();
    AutoPreloadManager::Instance().StopLoading();
    OnExit();
    // This level's screens and timers last until the next scene loads, and closing a reward popup enters a level.
    // None of them may call back into a level that has been left.
    RenewLifetime();
}

void ProcedureBattle::AddPossibleUnit(int unitID) {
    AddOnce(mPossibleUnitIDs, unitID);
}

// Walks the upgrade tree depth first and adds what it finds, but not the unit itself. If A becomes
// B and B becomes C, A adds B and then C. A branch ends at a unit without a row or without
// upgrades, so the upgrade table must hold no cycle.
void ProcedureBattle::AddSubUnitIDs(int unitID) {
    const DataUnitCard* card = TableUnitCard::Instance().GetData(unitID);
    if (!card) return;
    for (const int upgradeID : card->UpgradeIDs) {
        AddPossibleUnit(upgradeID);
        AddSubUnitIDs(upgradeID);
    }
}

std::vector<std::string> ProcedureBattle::GetPreloadRes() const {
    PreloadNames names;
    names.AddBattleBasics();
    for (const int unitID : mPossibleUnitIDs) names.AddUnitRes(unitID);
    return names.List();
}

std::vector<std::string> ProcedureBattle::GetPreloadSprite() const {
    PreloadNames names;
    names.AddQualityBackgrounds();
    names.Add(mSceneBg);
    // With no row for the hero in battle, the two hero icons are left out.
    if (const DataHero* hero = TableHero::Instance().GetData(PlayerData::Instance().HeroInBattle())) {
        names.Add(hero->HeroIcon);
        names.Add(hero->SkillIcon);
    }
    for (const int unitID : mPossibleUnitIDs) names.AddUnitSprite(unitID);
    return names.List();
}

void ProcedureBattle::OnSceneLoadFinish() {
    if (mIsInitLoad) Launcher::Instance().Finish();
    // The screens come first, because SetUpField already reports the population to mUIGame.
    OpenScreens();
    SetUpField();
    // Noted before logging, so that Game_Times in the enter event counts this play too.
    PlayerData::Instance().AddNote(mLevelNoteKey);
    LogLevel(SDKLevelEvent::Level_Enter);

    // Before a shop is entered: it counts as won at once, which may move the run on to the next level.
    if (mShowBless) {
        EarnBlessing();
        // mIsFromRevive took the flag's value at entry, so CheckStart can still tell that the
        // level follows a revive.
        BattleData::Instance().SetJustRevive(false);
        BattleData::Instance().MarkLevelBlessed();
    }
    mUIGame->SetIsShop(mIsShop);
    mUIGame->SetStartText(mIsShop ? "Game_Continue" : "Game_Start");
    if (mIsShop) EnterShop();
    BQUtils::PlayBGM(mIsShop ? AudioClipType::BGMGameShop : AudioClipType::BGMGameCommon);

    const Action next{this, &ProcedureBattle::OfferBlessOrPlace};
    // A held pick calls next when it closes; the preload and OnInitScene below do not wait for
    // that. With neither a pick nor a blessing, next runs through to OnShowScene here, before
    // OnInitScene.
    if (!HoldForPick(next)) next();
    AutoPreloadManager::Instance().StartLoading();
    OnInitScene();
}

void ProcedureBattle::OpenScreens() {
    UIManager& screens = UIManager::Instance();
    screens.OpenPanel<UIPanelIPadMask>();
    screens.OpenPanel<UIPanelHUD>();
    if (mIsShop) OpenShop();
    mUIGame = screens.OpenPanel<UIPanelBattle>({.IsShowShop = mIsShop});
    // In a shop the start button leads on to the next entry, since there is no fight to start.
    mUIGame->DelStart = {this, mIsShop ? &ProcedureBattle::RestartBattle : &ProcedureBattle::StartBattle};
    mUIGame->DelHome = {this, &ProcedureBattle::BackHome};
    mUIGame->DelTimeOut = {this, &ProcedureBattle::TimeOut};
    mUIGame->DelSpeedUp = {this, &ProcedureBattle::RecordSpeedUp};
}

void ProcedureBattle::SetUpField() {
    BQUtils::LoadRes(Scenes::Find("Spr_Bg")->GetComponent<SpriteRenderer>(), mSceneBg);
    BattleData& run = BattleData::Instance();
    mMap = Scenes::Find("MapGrids")->GetComponent<MapGrids>();
    mMap->InitMap();
    // The limit and the delegate are in place before the army is put on the map at the end of this
    // method.
    mMap->SetPlayerLimit(run.Population());
    mMap->DelPlayerCountChanged = {this, &ProcedureBattle::OnPopulationChange};
    BattleField::Instance().Init(mMap);
    BattleField::Instance().DelOver = {this, &ProcedureBattle::EndBattle};
    run.SetFakeCoin(-1);
    run.BattleCoin = 0;
    PlayerArmyManager::Instance().Init(mMap, mIsShop);
    // Called by hand, so that the screen shows a count even if putting the army on the map raised
    // no change.
    OnPopulationChange(mMap->PlayerCount());
}

void ProcedureBattle::OpenShop() {
    UIManager::Instance().OpenPanel<UIPanelBattleShop>()->DelExit = {this, &ProcedureBattle::RestartBattle};
}

// A shop has no fight, so it is started and won in one go while the scene is set up. The map stays
// locked and the screen's buttons stay usable.
void ProcedureBattle::EnterShop() {
    // On a return to a won shop the two flags are set directly: going through CheckStart and
    // EndBattle would report the start and the win again, and the hero skill below would be
    // released a second time.
    if (mIsShopWon) {
        mMap->EnableOp(false);
        mUIGame->EnableOp(true);
        mIsOver = mIsWin = true;
        return;
    }
    CheckStart();
    mMap->EnableOp(false);
    mUIGame->EnableOp(true);
    EndBattle(true);
    HeroManager::Instance().ReleaseHeroSkill(HeroType::Hero400003);
}

void ProcedureBattle::OfferBlessOrPlace() {
    mShowBless ? OpenBlessing() : BeginPlacing();
}

void ProcedureBattle::OpenBlessing() {
    UIManager::Instance().OpenPanel<UIPanelBlessChoose>()->DelChooseBless = {this, &ProcedureBattle::OnChooseBless};
}

// The blessing joins the run before the screen is refreshed and before BeginPlacing, so the round
// of BeforeBattle effects there already includes it.
void ProcedureBattle::OnChooseBless(int blessID) {
    BattleData::Instance().AddBless(blessID);
    mUIGame->RefreshBless();
    BlessManager::Instance().ApplyBlessAtOnce(blessID);
    BeginPlacing();
}

void ProcedureBattle::BeginPlacing() {
    // Reached with or without a new blessing, so those from earlier levels take effect here as
    // well.
    BlessManager::Instance().ApplyBless(BlessEffectType::BeforeBattle);
    OnShowScene();
}

void ProcedureBattle::OnPopulationChange(int population) {
    mUIGame->RefreshPopulation(population, BattleData::Instance().Population());
}

// For a limit that changed during the level: the map takes the run's new value first, then the
// screen shows it beside the present count.
void ProcedureBattle::RefreshPopulation() {
    mMap->SetPlayerLimit(BattleData::Instance().Population());
    OnPopulationChange(mMap->PlayerCount());
}

void ProcedureBattle::CheckStart() {
    // Holds its own reference to the screen, because mUIGame is replaced when the next level opens
    // and the answer may come late.
    const auto onCoin = [screen = mUIGame](int coins) {
        BattleData::Instance().SetCoin(coins);
        screen->CoinBar()->RefreshRes();
    };
    ProtocolUtils::StartLevel(mIsShop, mIsFromRevive, onCoin, {this, &ProcedureBattle::StopForRefusedStart});
}

// A fight under way ends without a result.
void ProcedureBattle::StopForRefusedStart(int levelID) {
    if (mIsStartRefused) return;
    // Setting mIsOver makes a later EndBattle return at once, so the refused level logs no success
    // or failure and never reaches OnBattleEnd.
    mIsStartRefused = mIsOver = true;
    CommonUtils::SetGameSpeed(NORMAL_SPEED);
    mUIGame->StopTimeCounting();
    mDmgTimer.CancelTimer();
    mUIGame->EnableBtnOp(false);
    OnStartRefused(levelID);
}

void ProcedureBattle::StartBattle() {
    // With no fight begun, only the tip is shown; the server hears of a start only after this
    // check.
    if (!BattleField::Instance().StartBattle()) return UIUtils::ShowLangTips("Game_NoUnitTip");
    CheckStart();
    mMap->EnableOp(false);
    mUIGame->EnableOp(false);
    mUIGame->EnableStartOp(false);
    mUIGame->ShowInBattle();
    PlayerArmyManager::Instance().ShowUpgradeSign(false);
    BQUtils::PlaySound(AudioClipType::SEStartWar);

    // Remembers for UseSpeedUp whether the battle ran at double speed. RecordSpeedUp can only set
    // it, so switching on once during the fight is enough, and switching back does not clear it.
    mHasSpeedUp = BattleData::Instance().IsSpeedUp();
    CommonUtils::SetGameSpeed(mHasSpeedUp ? SPEED_UP : NORMAL_SPEED);
    mTimeOutCount = 0;
    mUIGame->StartTimeCounting();
    LogWithUnit(SDKLevelEvent::Level_Start);
    OnBattleStart();
    BattleDPSDetailsManager::Instance().OnBattleStart();
}

// The units receive increments while the screen gets the running total. At the time-out both get
// 200. One second later the units get 20 more and the screen shows 200 + 20 * 1 = 220, then 240
// after the next second.
void ProcedureBattle::TimeOut() {
    ++mTimeOutCount;
    UIUtils::ShowTips(BQUtils::GetLangTxt("Game_Timeout", mTimeOutCount * TIME_OUT_DAMAGE_PERCENT));
    mUIGame->RefreshDmgAddition(TIME_OUT_DAMAGE_PERCENT);
    DmgAddToAllUnits(TIME_OUT_DAMAGE_PERCENT);
    // Made at the first time-out and kept for later fights. It repeats until EndBattle or a
    // refused start cancels it, or ExitState destroys it.
    if (!mDmgTimer) mDmgTimer = TimerManager::Instance().CreateTimerUnit();
    mDmgTimer.StartTimer({this, &ProcedureBattle::DmgAddPerSecond}, 1, TimerUnit::FOREVER);
}

void ProcedureBattle::DmgAddPerSecond() {
    // The count is raised after use, so the first second multiplies by 1.
    mUIGame->RefreshDmgAddition(TIME_OUT_DAMAGE_PERCENT + TIME_EXCEED_DAMAGE_PERCENT * mTimeOutCount++);
    DmgAddToAllUnits(TIME_EXCEED_DAMAGE_PERCENT);
}

void ProcedureBattle::DmgAddToAllUnits(int percent) {
    for (BattleUnit* unit : mMap->GetAllUnits()) unit->UnitAttr().ChangeAdditionAttr(AttrName::DamageAddition, percent);
}

// The first call decides the result. A second one, or one that follows a refused start, changes
// nothing. The flags are set before OnBattleEnd, where the modes read mIsWin.
void ProcedureBattle::EndBattle(bool isWin) {
    if (mIsOver) return;
    mIsOver = true;
    mIsWin = isWin;
    CommonUtils::SetGameSpeed(NORMAL_SPEED);
    mUIGame->StopTimeCounting();
    mDmgTimer.CancelTimer();
    // A shop is won on entry but left through its buttons, so they have to stay enabled.
    if (!mIsShop) mUIGame->EnableBtnOp(false);
    if (!mIsShop && isWin) BQUtils::PlaySound(AudioClipType::SEPassingLevels);
    LogWithUnit(isWin ? SDKLevelEvent::Level_Success : SDKLevelEvent::Level_Fail);
    OnBattleEnd();
    BattleDPSDetailsManager::Instance().OnBattleEnd();
}

void ProcedureBattle::RestartBattle() {
    if (mIsShop) OnLeaveShop();
    OnBattleRestart();
}

// Asks first only where leaving interrupts something: a fight under way, or an open shop. A shop
// already counts as over, so it skips the fight's question and gets its own. While placing, or
// after the end, the player leaves at once.
void ProcedureBattle::BackHome() {
    if (!mIsOver && BattleField::Instance().IsInBattle()) {
        // While the disk refuses the save, the run is not saved.
        return ConfirmBackHome("Game_ExitBattle",
                               SaveFile::Instance().IsRefusing() ? "Game_ExitBattleTipUnsaved" : "Game_ExitBattleTip");
    }
    if (mIsShop) return ConfirmBackHome("Game_ExitShop", "Game_ExitShopTip");
    OnBackHome();
}

void ProcedureBattle::ConfirmBackHome(const std::string& titleKey, const std::string& contentKey) {
    // Leaving a shop by the home button has to settle it just as its continue and exit buttons do,
    // so OnLeaveShop runs before the way home.
    const auto leave = [this] {
        if (mIsShop) OnLeaveShop();
        OnBackHome();
    };
    UIUtils::ShowConfirm(BQUtils::GetLangTxt(titleKey), BQUtils::GetLangTxt(contentKey), {this, leave}, {}, 2);
}

void ProcedureBattle::OnBackHome() {
    LogLevel(SDKLevelEvent::Level_Back);
}

void ProcedureBattle::UseSpeedUp() {
    if (!mHasSpeedUp) return;
    ProtocolUtils::UseTool(RewardType::SpeedUp, [](int left) {
        PlayerData& player = PlayerData::Instance();
        // A count of zero or more in the answer replaces the player's own. A negative one carries
        // no count, so one is taken off locally: 3 sets 3, while -1 turns 5 into 4.
        player.SetSpeedUpCount(left >= 0 ? left : SaturatingAdd(player.SpeedUpCount(), -1));
    });
}

// Units count only if they stood on the grid in a real fight; equipment counts on cards in the
// hand too, and in a shop. Each id is passed once, so two cards of the same unit give one entry.
void ProcedureBattle::CheckTasks() {
    std::vector<int> unitIDs, equipmentIDs;
    for (const CardData& card : BattleData::Instance().CardList()) {
        if (card.IsInBattle && !mIsShop) AddOnce(unitIDs, card.UnitID);
        for (const int equipmentID : card.Equipments)
            if (equipmentID > 0) AddOnce(equipmentIDs, equipmentID);
    }
    const PlayerData& player = PlayerData::Instance();
    TaskManager& tasks = TaskManager::Instance();
    tasks.CheckCondition(TaskCondition::PassWithHero, player.HeroInBattle(), 1);
    tasks.CheckCondition(TaskCondition::PassWithTreasure, player.TreasureSlotIDs());
    tasks.CheckCondition(TaskCondition::PassWithUnit, unitIDs);
    tasks.CheckCondition(TaskCondition::PassWithEquipment, equipmentIDs);
    tasks.CheckCondition(TaskCondition::SummonUnit, 0, PlayerArmyManager::Instance().SummonCount);
}

void ProcedureBattle::OnChooseUnit(int unitID) {
    PlayerArmyManager::Instance().Recruit(unitID);
    BQUtils::PlaySound(AudioClipType::SEChooseOneFromThree);
}

void ProcedureBattle::OnChooseEquipment(int equipmentID) {
    BattleData::Instance().AddEquipment(equipmentID);
    BQUtils::PlaySound(AudioClipType::SEChooseOneFromThree);
}

// Uses the ids from entry, so that events logged after a win has moved the run on still name this
// level. The index counts from 0, so the first level is sent as stage 1.
SDKParams ProcedureBattle::LevelInfo() const {
    return {{"Level_Num", mCurChapterID},
            {"Stage_Num", mCurLevelIdx + 1},
            {"Game_Times", PlayerData::Instance().GetNote(mLevelNoteKey)}};
}

void ProcedureBattle::LogLevel(SDKLevelEvent event) const {
    SDKManager::Instance().LogLevelEvent(event, mLevelNoteKey, LevelInfo());
}

// One event for each unit on the grid, or a single one for an empty grid.
void ProcedureBattle::LogWithUnit(SDKLevelEvent event) const {
    const std::vector<CardData> cards = CardsOnGrid();
    SDKParams info = LevelInfo();
    info["Hero_ID"] = PlayerData::Instance().HeroInBattle();
    info["Unit_Num"] = static_cast<int>(cards.size());
    info["Unit_Num_Limit"] = BattleData::Instance().Population();
    // An empty grid sends the shared fields alone, with Unit_Num 0, and the loop below then has
    // nothing to do.
    if (cards.empty()) SDKManager::Instance().LogLevelEvent(event, mLevelNoteKey, info);
    // The same parameters serve all passes: the unit fields are overwritten for each card, and the
    // shared ones stay.
    for (const CardData& card : cards) {
        const auto* row = TableUnitCard::Instance().GetData(card.UnitID);
        const auto* attributes = TableBattleUnitAttr::Instance().GetData(card.UnitID);
        if (!row || !attributes) continue;
        info["Unit_ID"] = card.UnitID;
        info["Unit_Level"] = row->Level;
        info["Unit_Race"] = row->Race;
        info["Unit_ATKDistance"] = attributes->AtkRange;
        SDKManager::Instance().LogLevelEvent(event, mLevelNoteKey, info);
    }
}

}  // namespace threefold
