#pragma once

#include <string>
#include <vector>

#include "framework/kernel/ProcedureManager.h"
#include "framework/kernel/TimerManager.h"
#include "sdk/core/SDKValue.h"
#include "sdk/game/SDKTypes.h"

namespace threefold {

class MapGrids;
class UIPanelBattle;

// What the three battle modes share. One entry is one level, from loading the scene through placing and fighting to
// the result; the next level, a revive and a restart all enter the procedure again with force.
class ProcedureBattle : public ProcedureBase {
public:
    // Percent more damage for every unit: at the time-out, and each second after it.
    static constexpr int TIME_OUT_DAMAGE_PERCENT = 200;
    static constexpr int TIME_EXCEED_DAMAGE_PERCENT = 20;

    void EnterState(StateType lastState) final;
    void ExitState(StateType nextState) final;
    void ExecuteState(float deltaTime) final { OnUpdate(deltaTime); }

protected:
    // Loads the level, and sets mSceneBg, mIsShop and mShowBless.
    virtual void OnEnter() {}
    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void OnExit() {}
    // The last step of the scene's set-up: creates the opponents.
    virtual void OnInitScene() {}
    // The player sees the board: at once, or after choosing a blessing.
    virtual void OnShowScene() {}
    // The home button.
    virtual void BackHome();
    virtual void OnBattleStart() {}
    virtual void OnBattleEnd() {}
    virtual void OnBattleRestart() {}
    // The server refused the start of the level where the run stands, whose id this is: the fight and its result have
    // gone no further.
    virtual void OnStartRefused(int /*levelID*/) {}
    virtual void OnBackHome();
    // The player leaves a step that cannot go on while the save file holds back its answer, and what becomes of it,
    // as the question that offers to leave says: by default what was asked stays held, to go once the file takes
    // writes.
    virtual void LeaveUnsaved() { OnBackHome(); }
    virtual const char* UnsavedLeaveTip() const { return "Save_WaitEndedLeaveKept"; }
    // Names the units that the level can show, through AddPossibleUnit, so that they are preloaded.
    virtual void CheckPosibleUnitIDs() {}
    // A pick that the last level earned and a quit left unchosen comes before the blessing and the board. True when
    // one is offered; its closing calls `then`.
    virtual bool HoldForPick(const Action& /*then*/) { return false; }
    // The blessing that the level opens with is drawn before the level is marked blessed, so that one save holds
    // both, and is offered by OpenBlessing.
    virtual void EarnBlessing() {}
    virtual void OpenBlessing();
    // A shop level's shelves, under the battle screen.
    virtual void OpenShop();
    // The shop's continue and exit buttons and the home button in a shop.
    virtual void OnLeaveShop() {}

    void AddPossibleUnit(int unitID);
    // Everything that the unit can be merged into, over any number of steps.
    void AddSubUnitIDs(int unitID);
    void ConfirmBackHome(const std::string& titleKey, const std::string& contentKey);
    // Pays for the speed-up, if this battle had one.
    void UseSpeedUp();
    void CheckTasks();
    void RefreshPopulation();
    void OnChooseUnit(int unitID);
    void OnChooseEquipment(int equipmentID);
    void OnChooseBless(int blessID);
    void RestartBattle();

    // As they were at entry. In the awakening battle the chapter id is that of the awakening row.
    int mCurChapterID = 0;
    int mCurLevelIdx = 0;
    Ref<UIPanelBattle> mUIGame;
    Ref<MapGrids> mMap;
    std::string mSceneBg;
    bool mIsShop = false;
    // A shop that a quit left open comes back as it stood, without being won a second time.
    bool mIsShopWon = false;
    bool mIsFromRevive = false;
    bool mShowBless = false;
    bool mIsOver = false;
    bool mIsWin = false;
    // The level counts for nothing: what its answers bring is not followed.
    bool mIsStartRefused = false;

private:
    std::vector<std::string> GetPreloadRes() const;
    std::vector<std::string> GetPreloadSprite() const;
    void OnSceneLoadFinish();
    void OpenScreens();
    void SetUpField();
    void EnterShop();
    void OfferBlessOrPlace();
    void BeginPlacing();
    void OnPopulationChange(int population);

    void CheckStart();
    void StopForRefusedStart(int levelID);
    void StartBattle();
    void RecordSpeedUp() { mHasSpeedUp = true; }
    void TimeOut();
    void DmgAddPerSecond();
    void DmgAddToAllUnits(int percent);
    void EndBattle(bool isWin);

    SDKParams LevelInfo() const;
    void LogLevel(SDKLevelEvent event) const;
    void LogWithUnit(SDKLevelEvent event) const;

    // Keys the player's count of plays of this level, and is the level's id in analytics.
    int mLevelNoteKey = 0;
    std::vector<int> mPossibleUnitIDs;
    bool mIsInitLoad = false;
    bool mHasSpeedUp = false;
    // 1 at the time-out, and one more with each second after it.
    int mTimeOutCount = 0;
    TimerUnit mDmgTimer;
};

}  // namespace threefold
