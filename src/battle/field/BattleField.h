#pragma once

#include <vector>

#include "battle/BattleTypes.h"
#include "engine/core/Delegate.h"
#include "framework/kernel/Singletons.h"
#include "framework/kernel/TimerManager.h"

namespace threefold {

class BattleUnit;
class MapGrids;

// The referee of a battle: it makes the units, starts the fight, keeps its clock and reports the one result.
class BattleField : public NormalSingleton<BattleField> {
public:
    // Almost any unit event can change these lists, so walk a copy.
    using Units = std::vector<Ref<BattleUnit>>;

    Delegate<void(bool)> DelOver;  // True when the player has won.

    void Init(MapGrids* map);
    void Clear();
    // False when a side has no unit on the grid.
    bool StartBattle();

    bool IsInBattle() const { return mIsInBattle; }
    // From the start of the fight until the next level: the board no longer shows the army, so the army may not be
    // merged, equipped or saved.
    bool IsArmyLocked() const { return mIsInBattle || mIsOver; }
    MapGrids* Map() const;
    const Units& AllUnits() const { return mAllUnits; }
    const Units& PlayerUnits() const { return mPlayerUnits; }
    const Units& OpponentUnits() const { return mOpponentUnits; }
    // The fallen whose bodies skills may still use, in order of death.
    const Units& DeadUnits() const { return mDeadUnits; }

    // The unit is placed nowhere yet. Null, with an error logged, for an unknown unit id.
    BattleUnit* CreateBattleUnit(int unitID, BattleCamp camp, bool isSummoned = false,
                                 const std::vector<int>& skillMaskList = {});
    void ClearMap();
    void AddUnit(BattleUnit* unit, Vec2i coord);
    void ChangeUnitCamp(BattleUnit* unit);
    void RemoveDeadUnit(BattleUnit* unit);

    // Living, selectable units, nearest first.
    std::vector<BattleUnit*> FindUnitsInRange(BattleCamp refCamp, Vec2i center, int range, int pickCamp,
                                              bool excludeCenter) const;
    std::vector<Vec2i> FindCoordsInRange(Vec2i center, int range, bool excludeCenter) const;
    // From the unit's own cell to one from which it can attack; empty when there is none.
    std::vector<Vec2i> FindPath(const BattleUnit* unit) const;

private:
    Units& UnitsOf(BattleCamp camp);
    const Units& GetSearchingUnits(BattleCamp camp) const;
    void Enlist(BattleUnit* unit);
    void BattleTimeCount();
    void OnUnitDie(BattleUnit* unit);
    void OnUnitDestroy(BattleUnit* unit);
    void CheckIsOver();
    bool CheckIsCampClear(BattleCamp camp);
    void Over(bool isWin);

    Ref<MapGrids> mMap;
    Units mAllUnits;
    Units mPlayerUnits;
    Units mOpponentUnits;
    Units mDeadUnits;
    int mBattleSeconds = 0;
    bool mIsInBattle = false;
    bool mIsOver = false;
    TimerUnit mBattleTimer;
    TimerUnit mCheckTimer;
};

}  // namespace threefold
