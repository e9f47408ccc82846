#pragma once

#include <vector>

#include "battle/BattleTypes.h"
#include "engine/canvas/PointerEvents.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"

namespace threefold {

class BattleUnit;

// Each state is the index of the cell's child that shows it.
enum class MapFloorState { None, Normal, Center, HighLighted };

// One square of the board. It holds at most one unit and turns touches into the grid's drag events.
class MapCell : public Component, public PointerHandler {
    COMPONENT(MapCell, Component, Coord)

public:
    Delegate<void(MapCell*)> DelPickUpCell;
    Delegate<void(MapCell*)> DelPutDownCell;
    Delegate<void(MapCell*)> DelReachCell;
    Delegate<void(MapCell*)> DelLeaveCell;
    Vec2i Coord{};

    void Init();
    BattleUnit* MyUnit() const;
    bool IsTaken() const { return MyUnit() != nullptr; }
    Vec2 Pos() const;

    bool IsPlacable() const { return mIsPlacable; }
    void SetPlacable(bool isPlacable);
    void SetFloorState(MapFloorState state);
    void DisplayNormalFloor();

    // Stands the unit on the cell's centre, dressed for the board.
    void LocateUnit(BattleUnit* unit);
    // Gives the unit the cell but leaves it where it is, for a walk or a skill to carry it there.
    void SetUnit(BattleUnit* unit);
    void ClearUnit();
    // Merges the cell's unit with `consumeCount` copies into a unit of the given id.
    void UpgradeUnit(int upgradeID, int consumeCount);
    void ClickCell();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    Ref<BattleUnit> mMyUnit;
    bool mIsPlacable = false;
    std::vector<Ref<Node>> mGobStates;
    float mPressStartTime = 0;
};

}  // namespace threefold
