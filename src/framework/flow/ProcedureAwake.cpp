/*
 * Runs the awakening battle on the shared level flow of ProcedureBattle. The table row found at
 * entry supplies the background, the units to preload and the monsters to place, and stays null
 * when the id has no row. The battle's end schedules the way out, which hands the result to
 * BattleAwake and returns to ProcedureMain.
 */
#include "framework/flow/ProcedureAwake.h"

#include "battle/field/MapGrids.h"
#include "battle/run/BattleAwake.h"
#include "battle/run/BattleDPSDetailsManager.h"
#include "battle/run/LevelManager.h"
#include "data/tables/BonusTables.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/helpers/BQUtils.h"
#include "net/transport/BQNetwork.h"
#include "ui/battle/screen/UIPanelBattle.h"

namespace threefold {
namespace {

constexpr float CONNECTION_CHECK_INTERVAL = 5;
constexpr float LEAVE_DELAY = 1;

}  // namespace

void ProcedureAwake::OnEnter() {
    mCheckConnectionTimer = CONNECTION_CHECK_INTERVAL;
    // EnterState has set the chapter id before it calls OnEnter, so the row can be looked up here.
    mDataAwake = TableEquipmentAwake::Instance().GetData(mCurChapterID);
    BattleDPSDetailsManager::Instance().OnBattleEnter(BattleModeType::Awake, mCurChapterID);
    mIsShop = false;
    mShowBless = false;
    mSceneBg = mDataAwake ? mDataAwake->LevelBg : "";
}

void ProcedureAwake::OnUpdate(float deltaTime) {
    mCheckConnectionTimer -= deltaTime;
    // The check sets the timer back to 5 seconds, so it runs once per interval and not on each
    // frame.
    if (mCheckConnectionTimer <= 0) CheckConnection();
}

// This mode uploads no run, so nothing else would notice a lost connection before the result is due.
void ProcedureAwake::CheckConnection() {
    mCheckConnectionTimer = CONNECTION_CHECK_INTERVAL;
    BQNetwork& network = BQNetwork::Instance();
    // A connection that the server closed for good stays closed.
    if (!network.IsConnected() && !network.IsShutDown()) network.ShutdownAndReconnect();
}

void ProcedureAwake::CheckPosibleUnitIDs() {
    if (!mDataAwake) return;
    for (const LevelMonster& unit : mDataAwake->LevelUnits) AddPossibleUnit(unit.MonsterID);
    for (const LevelMonster& monster : mDataAwake->LevelMonsters) AddPossibleUnit(monster.MonsterID);
}

void ProcedureAwake::OnInitScene() {
    if (mDataAwake)
        for (const LevelMonster& monster : mDataAwake->LevelMonsters) LevelManager::PlaceMonster(*mMap, monster);
    mUIGame->ShowTreasureCheck(false, false);
    mUIGame->ShowLevelDisplay(false, 0);
}

void ProcedureAwake::BackHome() {
    ConfirmBackHome("Game_ExitAwake", "Game_ExitAwakeTip");
}

void ProcedureAwake::OnBattleEnd() {
    // A lost battle leaves the speed-up unpaid.
    if (mIsWin) UseSpeedUp();
    BQUtils::PlaySound(mIsWin ? AudioClipType::SEWin : AudioClipType::SEFail);
    // Bound to this object, so leaving the level sooner drops the call when ExitState renews the
    // lifetime.
    TimerManager::Instance().Schedule({this, &ProcedureAwake::DelayOver}, LEAVE_DELAY);
}

void ProcedureAwake::OnBackHome() {
    ProcedureBattle::OnBackHome();
    // Leaving before the end counts as a loss, because mIsWin is false from entry until a win.
    BattleAwake::Instance().SetResult(mIsWin);
    mMaster->ChangeProcedure<ProcedureMain>();
}

}  // namespace threefold
