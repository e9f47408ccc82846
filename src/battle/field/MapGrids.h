#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/field/MapCell.h"
#include "battle/field/PathFinder.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"

namespace threefold {

class BattleUnit;
class EquipmentOpList;
class UnitCard;
class UnitOpList;

// The board: where units stand, which cells are free, and the player's placement by touch.
// The first PLACABLE_LINE cells are the player's half; formation numbers count each half from 1.
class MapGrids : public Component {
    COMPONENT(MapGrids, Component, MapSize, CellSize)

public:
    static constexpr int PLACABLE_LINE = 18;

    Action DelFormationChanged;  // At the end of the frame of every drop.
    Delegate<void(int)> DelPlayerCountChanged;
    Vec2i MapSize{6, 6};
    float CellSize = 5;

    // Connects the grid with the battle screen's hands, when that screen is open.
    void InitMap();
    void EnableOp(bool enable) { mEnableOp = enable; }
    int PlayerLimit() const { return mPlayerLimit; }
    void SetPlayerLimit(int limit) { mPlayerLimit = limit; }
    int PlayerCount() const { return mPlayerCount; }
    void SetPlayerCount(int count);

    const std::vector<Ref<MapCell>>& CellList() const { return mCellList; }
    bool CheckCoordInMap(Vec2i coord) const;
    bool CheckCoordAvailable(Vec2i coord) const;
    bool IsPlayerCoord(Vec2i coord) const;
    // Null off the map.
    MapCell* GetCell(Vec2i coord) const;
    // A side stands for its half of the board here, whoever is on it; None for the whole board.
    std::vector<MapCell*> GetTakenCells(BattleCamp side) const;
    std::vector<BattleUnit*> GetAllUnits() const;
    std::vector<BattleUnit*> GetUnitsInPlacable() const;

    std::vector<Vec2i> RandomPickCoords(int count, BattleCamp side) const;
    MapCell* GetNearestEmptyCell(Vec2i coord) const;
    // Up to `length` steps towards the target and on past it, without the source.
    std::vector<Vec2i> GetLine(Vec2i source, Vec2i target, int length) const;
    // The free cells of the ring about the centre, nearest to the reference first.
    std::vector<Vec2i> GetEdgeCoords(Vec2i center, Vec2i reference, int range) const;
    bool HasEmptySurrounding(Vec2i center, int range) const;
    std::vector<Vec2i> GetPath(Vec2i source, Vec2i target) { return mPF.FindPath(source, target); }

    // Visits the part of the square about the centre that lies on the map, column by column.
    template <class Visit>
    void ForEachCoordInRange(Vec2i center, int range, Visit visit) const {
        for (int x = std::max(0, center.x - range); x <= std::min(MapSize.x - 1, center.x + range); ++x) {
            for (int y = std::max(0, center.y - range); y <= std::min(MapSize.y - 1, center.y + range); ++y) {
                visit(Vec2i{x, y});
            }
        }
    }

    bool CheckCellByNum(int num, bool isPlayer) const;
    void FillCellByNum(int num, BattleUnit* unit, bool isPlayer);
    void FillCell(Vec2i coord, BattleUnit* unit);
    void ClearAll();

    void HighLightCell(Vec2i coord);
    void DisplayNormalFloor();
    void HideAllFloor();
    void DisplayAtkArea(Vec2i center, int range, bool reverse = false);

    void OnPickUpCard(UnitCard* card);
    void OnPutDownCard(UnitCard* card);

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    std::span<const Ref<MapCell>> CellsOf(BattleCamp side) const;
    MapCell* GetCellByNum(int num, bool isPlayer) const;

    // Placement by touch, in MapGridsPlacement.cpp.
    void OnPickUpCell(MapCell* cell);
    void OnPutDownCell(MapCell* cell);
    void OnReachCell(MapCell* cell);
    void OnLeaveCell(MapCell* cell);
    void PlaceCardOnFreeCell(UnitCard* card, MapCell* cell);
    bool AcceptsTouch() const;
    BattleUnit* HeldUnit() const;
    bool IsHoldingEquipment() const;
    void FinishDrop();

    bool mEnableOp = true;
    PathFinder mPF{*this};
    std::vector<Ref<MapCell>> mCellList;
    std::vector<Ref<MapCell>> mCellDic;  // By coordinate, row by row.
    Ref<MapCell> mCurPickingCell;
    Ref<MapCell> mCurTouchingCell;
    Ref<UnitOpList> mUnitOL;
    Ref<EquipmentOpList> mEquipmentOL;
    int mPlayerCount = 0;
    int mPlayerLimit = 0;
};

}  // namespace threefold
