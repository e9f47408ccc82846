/*
 * Holds the board's cells twice: mCellList in the order of the child nodes and mCellDic by
 * coordinate. The list order decides the sides, as its first PLACABLE_LINE cells are the player's,
 * and cell numbers follow it too; the dictionary serves lookups by position. Awake fills both and
 * passes the cells' drag events on to this class, so it must run before the queries. A lookup for
 * a place off the map gets a null cell or false rather than an error.
 */
#include "battle/field/MapGrids.h"

#include "battle/GameUtils.h"
#include "battle/RandomDraw.h"
#include "battle/SmallSort.h"
#include "battle/unit/BattleUnit.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/CommonUtils.h"

namespace threefold {
namespace {

int Sign(int value) {
    // -3 gives -1, 0 gives 0 and 5 gives 1.
    return (value > 0) - (value < 0);
}

std::vector<BattleUnit*> UnitsOn(std::span<const Ref<MapCell>> cells) {
    std::vector<BattleUnit*> units;
    for (const MapCell* cell : cells) {
        if (cell->IsTaken()) units.push_back(cell->MyUnit());
    }
    return units;
}

}  // namespace

REGISTER_COMPONENT(MapGrids)

void MapGrids::Awake() {
    mCellDic.resize(static_cast<std::size_t>(MapSize.x * MapSize.y));
    for (MapCell* cell : CommonUtils::GetChildListFirstLayer<MapCell>(GetNode())) {
        if (!cell) continue;
        // Init comes first because SetPlacable colours one of the children it collects.
        cell->Init();
        // The size is read before this cell is added, so it is the cell's own index.
        cell->SetPlacable(std::ssize(mCellList) < PLACABLE_LINE);
        cell->SetFloorState(MapFloorState::None);
        cell->DelPickUpCell = {this, &MapGrids::OnPickUpCell};
        cell->DelPutDownCell = {this, &MapGrids::OnPutDownCell};
        cell->DelReachCell = {this, &MapGrids::OnReachCell};
        cell->DelLeaveCell = {this, &MapGrids::OnLeaveCell};
        mCellList.emplace_back(cell);
        // Row by row: on a board 7 wide, (3, 2) goes to 2 * 7 + 3 = 17. A cell off the map stays
        // in the list but cannot be found by coordinate.
        if (CheckCoordInMap(cell->Coord)) mCellDic[cell->Coord.y * MapSize.x + cell->Coord.x] = cell;
    }
}

void MapGrids::SetPlayerCount(int count) {
    mPlayerCount = count;
    DelPlayerCountChanged(count);
}

bool MapGrids::CheckCoordInMap(Vec2i coord) const {
    return coord.x >= 0 && coord.x < MapSize.x && coord.y >= 0 && coord.y < MapSize.y;
}

bool MapGrids::CheckCoordAvailable(Vec2i coord) const {
    const MapCell* cell = GetCell(coord);
    return cell && !cell->IsTaken();
}

bool MapGrids::IsPlayerCoord(Vec2i coord) const {
    const MapCell* cell = GetCell(coord);
    return cell && cell->IsPlacable();
}

MapCell* MapGrids::GetCell(Vec2i coord) const {
    if (!CheckCoordInMap(coord)) return nullptr;
    // Still null where no child has this coordinate.
    return mCellDic[coord.y * MapSize.x + coord.x];
}

std::span<const Ref<MapCell>> MapGrids::CellsOf(BattleCamp side) const {
    const std::span cells(mCellList);
    // Keeps first() and subspan() in bounds when the board has fewer cells than the line.
    const std::size_t line = std::min<std::size_t>(PLACABLE_LINE, cells.size());
    if (side == BattleCamp::Player) return cells.first(line);
    return side == BattleCamp::Opponent ? cells.subspan(line) : cells;
}

std::vector<MapCell*> MapGrids::GetTakenCells(BattleCamp side) const {
    std::vector<MapCell*> taken;
    for (MapCell* cell : CellsOf(side)) {
        if (cell->IsTaken()) taken.push_back(cell);
    }
    return taken;
}

std::vector<BattleUnit*> MapGrids::GetAllUnits() const {
    return UnitsOn(mCellList);
}

std::vector<BattleUnit*> MapGrids::GetUnitsInPlacable() const {
    return UnitsOn(CellsOf(BattleCamp::Player));
}

std::vector<Vec2i> MapGrids::RandomPickCoords(int count, BattleCamp side) const {
    std::vector<Vec2i> candidates;
    for (const MapCell* cell : CellsOf(side)) {
        if (!cell->IsTaken()) candidates.push_back(cell->Coord);
    }
    return RandomDraw(std::move(candidates), count);
}

MapCell* MapGrids::GetNearestEmptyCell(Vec2i coord) const {
    const auto distance = [coord](const MapCell* cell) { return GameUtils::GetManhattanDistance(cell->Coord, coord); };
    MapCell* nearest = nullptr;
    for (MapCell* cell : mCellList) {
        // Strictly nearer, so the earlier cell wins a tie; a full board gives null.
        if (!cell->IsTaken() && (!nearest || distance(cell) < distance(nearest))) nearest = cell;
    }
    return nearest;
}

std::vector<Vec2i> MapGrids::GetLine(Vec2i source, Vec2i target, int length) const {
    std::vector<Vec2i> line;
    Vec2i position = source;
    Vec2i direction{0, 0};
    bool hasReached = false;
    while (std::ssize(line) < length) {
        hasReached = hasReached || position == target;
        // Aims anew at each step until the target is reached, then keeps the last direction. From
        // (0, 0) to (3, 1) with length 5, on a board wide enough: (1, 1), (2, 1), (3, 1), (4, 1),
        // (5, 1). The source itself is left out.
        if (!hasReached) direction = {Sign(target.x - position.x), Sign(target.y - position.y)};
        position += direction;
        if (!CheckCoordInMap(position)) break;
        line.push_back(position);
    }
    return line;
}

std::vector<Vec2i> MapGrids::GetEdgeCoords(Vec2i center, Vec2i reference, int range) const {
    std::vector<Vec2i> ring;
    // Row by row, unlike the range queries: it decides which of two equally near cells a unit walks to.
    for (int y = std::max(0, center.y - range); y <= std::min(MapSize.y - 1, center.y + range); ++y) {
        for (int x = std::max(0, center.x - range); x <= std::min(MapSize.x - 1, center.x + range); ++x) {
            const Vec2i coord{x, y};
            // Only cells at exactly this distance count, not nearer ones. Taken cells drop out,
            // among them the one that the walking unit stands on.
            if (GameUtils::GetAtkDistance(coord, center) == range && CheckCoordAvailable(coord)) ring.push_back(coord);
        }
    }
    SmallSort(ring, [reference](Vec2i coord) { return GameUtils::GetManhattanDistance(coord, reference); });
    return ring;
}

bool MapGrids::HasEmptySurrounding(Vec2i center, int range) const {
    bool found = false;
    // The centre does not count, even when it is free.
    ForEachCoordInRange(center, range, [&](Vec2i coord) { found |= coord != center && CheckCoordAvailable(coord); });
    return found;
}

MapCell* MapGrids::GetCellByNum(int num, bool isPlayer) const {
    const auto cells = CellsOf(isPlayer ? BattleCamp::Player : BattleCamp::Opponent);
    // Numbers count from 1 within a side, so the opponent's 1 is the first cell after the player's
    // line.
    if (num < 1 || num > std::ssize(cells)) return nullptr;
    return cells[num - 1];
}

bool MapGrids::CheckCellByNum(int num, bool isPlayer) const {
    const MapCell* cell = GetCellByNum(num, isPlayer);
    return cell && !cell->IsTaken();
}

void MapGrids::FillCellByNum(int num, BattleUnit* unit, bool isPlayer) {
    if (MapCell* cell = GetCellByNum(num, isPlayer)) cell->LocateUnit(unit);
}

void MapGrids::FillCell(Vec2i coord, BattleUnit* unit) {
    if (MapCell* cell = GetCell(coord)) cell->LocateUnit(unit);
}

void MapGrids::ClearAll() {
    for (MapCell* cell : mCellList) {
        // Comes before ClearUnit, which drops the cell's reference to the unit.
        if (cell->IsTaken()) cell->MyUnit()->DestroyUnit();
        cell->ClearUnit();
    }
}

void MapGrids::HighLightCell(Vec2i coord) {
    if (MapCell* cell = GetCell(coord)) cell->SetFloorState(MapFloorState::HighLighted);
}

void MapGrids::DisplayNormalFloor() {
    for (MapCell* cell : mCellList) cell->DisplayNormalFloor();
}

void MapGrids::HideAllFloor() {
    for (MapCell* cell : mCellList) cell->SetFloorState(MapFloorState::None);
}

void MapGrids::DisplayAtkArea(Vec2i center, int range, bool reverse) {
    ForEachCoordInRange(center, range, [&](Vec2i coord) {
        if (reverse) {
            // Gives back the normal floor, which on a cell that is not placable means none.
            GetCell(coord)->DisplayNormalFloor();
        } else {
            GetCell(coord)->SetFloorState(coord == center ? MapFloorState::Center : MapFloorState::HighLighted);
        }
    });
}

}  // namespace threefold
