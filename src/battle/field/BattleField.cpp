/*
 * Runs a battle from the making of its units to the result. StartBattle rebuilds the camp lists
 * from the grid, wakes the units and starts the clock; later joiners come in through AddUnit.
 * Enlist hooks a unit's death and destruction to this class, so a death leads through OnUnitDie
 * and a delayed CheckIsOver to Over, which reports through DelOver. A unit must stand in the list
 * that matches its Camp, since that is where OnUnitDestroy looks for it. Init has to come first,
 * as it supplies the map and the timers.
 */
#include "battle/field/BattleField.h"

#include <algorithm>

#include "battle/GameUtils.h"
#include "battle/SmallSort.h"
#include "battle/bonus/HeroManager.h"
#include "battle/bonus/TreasureManager.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleData.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/UnitTables.h"
#include "engine/core/Time.h"
#include "framework/services/ResourceManager.h"
#include "net/features/EquipmentAwakeManager.h"
#include "skills/buffs/MarkManager.h"

namespace threefold {
namespace {

constexpr float END_CHECK_DELAY = 1;

template <class Units>
void SortByDistance(Units& units, Vec2i from) {
    SmallSort(units, [from](const BattleUnit* unit) { return GameUtils::GetManhattanDistance(from, unit->Coord); });
}

}  // namespace

void BattleField::Init(MapGrids* map) {
    mMap = map;
    mAllUnits.clear();
    mPlayerUnits.clear();
    mOpponentUnits.clear();
    mDeadUnits.clear();
    mBattleSeconds = 0;
    mIsInBattle = false;
    mIsOver = false;
    // Init can run again with the timers still there, and then they are kept.
    if (!mBattleTimer) mBattleTimer = TimerManager::Instance().CreateTimerUnit();
    if (!mCheckTimer) mCheckTimer = TimerManager::Instance().CreateTimerUnit();
}

void BattleField::Clear() {
    mIsInBattle = false;
    mBattleTimer.Destroy();
    mCheckTimer.Destroy();
}

MapGrids* BattleField::Map() const {
    return mMap;
}

bool BattleField::StartBattle() {
    mAllUnits.clear();
    mPlayerUnits.clear();
    mOpponentUnits.clear();
    for (BattleUnit* unit : mMap->GetAllUnits()) Enlist(unit);
    // Leaves before a unit is woken or the clock runs, so the call can be repeated once both sides
    // have units.
    if (mPlayerUnits.empty() || mOpponentUnits.empty()) return false;

    // Everyone is alive before anyone reacts. Units summoned by a reaction raise the event themselves.
    const Units starters = mAllUnits;
    for (BattleUnit* unit : starters) unit->Active(false);
    // The copy also keeps out units that a reaction enlists, which would otherwise get the event a
    // second time.
    for (BattleUnit* unit : starters) unit->UnitEventMgr().SendEvent(SkillTriggerType::UnitActive);

    // Set after the reactions, which therefore still see IsInBattle() as false.
    mIsInBattle = true;
    mBattleTimer.StartTimer({this, &BattleField::BattleTimeCount}, 1, TimerUnit::FOREVER);
    HeroManager::Instance().ReleaseHeroSkill(HeroType::Hero400006);
    mMap->DelFormationChanged = {};
    return true;
}

BattleUnit* BattleField::CreateBattleUnit(int unitID, BattleCamp camp, bool isSummoned,
                                          const std::vector<int>& skillMaskList) {
    if (!TableUnitCard::Instance().GetData(unitID) || !TableBattleUnitAttr::Instance().GetData(unitID)) return nullptr;
    const Ref<BattleUnit> prefab = ResourceManager::Instance().LoadPrefabSync<BattleUnit>("BattleUnit");
    if (!prefab) return nullptr;

    BattleUnit* unit = Instantiate(prefab);
    unit->Init(unitID, camp, isSummoned, skillMaskList);
    if (camp != BattleCamp::Player) return unit;

    unit->UnitEquipmentMgr().SetAwakeDic(&EquipmentAwakeManager::Instance().EquipmentAwakeDic());
    // Summoned units get the awake dictionary but neither bonus. The hero comes first because the
    // treasure percentages are taken from the base that the hero has already raised.
    if (!isSummoned && BattleData::Instance().PlayerAdditionOn) {
        HeroManager::Instance().ApplyHeroAdditionToUnit(unit);
        TreasureManager::Instance().ApplyTreasureAdditionToUnit(unit);
    }
    return unit;
}

void BattleField::ClearMap() {
    mMap->ClearAll();
}

void BattleField::AddUnit(BattleUnit* unit, Vec2i coord) {
    mMap->FillCell(coord, unit);
    Enlist(unit);
}

void BattleField::ChangeUnitCamp(BattleUnit* unit) {
    // A unit that is no longer in its list keeps its camp. The erase must come before SetCamp, as
    // UnitsOf picks the list by the current camp.
    if (std::erase(UnitsOf(unit->Camp), unit) > 0) {
        const BattleCamp newCamp = GameUtils::VerseCamp(unit->Camp);
        UnitsOf(newCamp).emplace_back(unit);
        unit->SetCamp(newCamp);
    }
    // Asked at once, not after a delay: turning the last living opponent wins the battle.
    CheckIsOver();
}

void BattleField::RemoveDeadUnit(BattleUnit* unit) {
    std::erase(mDeadUnits, unit);
}

std::vector<BattleUnit*> BattleField::FindUnitsInRange(BattleCamp refCamp, Vec2i center, int range, int pickCamp,
                                                       bool excludeCenter) const {
    std::vector<BattleUnit*> found;
    mMap->ForEachCoordInRange(center, range, [&](Vec2i coord) {
        BattleUnit* unit = mMap->GetCell(coord)->MyUnit();
        if (!unit || !unit->IsAlive || (excludeCenter && coord == center)) return;
        if (!GameUtils::CheckRightCamp(pickCamp, unit->Camp, refCamp)) return;
        if (!unit->UnitMarkMgr().HasMark(MarkType::Unselectable)) found.push_back(unit);
    });
    SortByDistance(found, center);
    return found;
}

std::vector<Vec2i> BattleField::FindCoordsInRange(Vec2i center, int range, bool excludeCenter) const {
    std::vector<Vec2i> coords;
    mMap->ForEachCoordInRange(center, range, [&](Vec2i coord) {
        if (!excludeCenter || coord != center) coords.push_back(coord);
    });
    return coords;
}

std::vector<Vec2i> BattleField::FindPath(const BattleUnit* unit) const {
    std::vector<const BattleUnit*> enemies;
    for (const BattleUnit* enemy : GetSearchingUnits(unit->Camp)) {
        if (enemy->IsAlive) enemies.push_back(enemy);
    }
    SortByDistance(enemies, unit->Coord);

    const int range = unit->UnitAttr()[AttrName::AtkRange];
    // The nearest enemy with a reachable cell is chosen, even if a farther enemy has a shorter
    // path. Enemies that are walled in are passed over.
    for (const BattleUnit* enemy : enemies) {
        for (const Vec2i& position : mMap->GetEdgeCoords(enemy->Coord, unit->Coord, range)) {
            if (auto path = mMap->GetPath(unit->Coord, position); !path.empty()) return path;
        }
    }
    return {};
}

BattleField::Units& BattleField::UnitsOf(BattleCamp camp) {
    return camp == BattleCamp::Player ? mPlayerUnits : mOpponentUnits;
}

const BattleField::Units& BattleField::GetSearchingUnits(BattleCamp camp) const {
    return camp == BattleCamp::Player ? mOpponentUnits : mPlayerUnits;
}

void BattleField::Enlist(BattleUnit* unit) {
    unit->DelDie = {this, &BattleField::OnUnitDie};
    unit->DelDestroy = {this, &BattleField::OnUnitDestroy};
    mAllUnits.emplace_back(unit);
    UnitsOf(unit->Camp).emplace_back(unit);
}

void BattleField::BattleTimeCount() {
    ++mBattleSeconds;
    for (BattleUnit* unit : Units(mAllUnits)) unit->BattleTimeCount(mBattleSeconds);
}

void BattleField::OnUnitDie(BattleUnit* unit) {
    if (!unit->IsAlive && unit->IsUsefulBody()) {
        // In tenths of a second: 12.37 s becomes 123.
        unit->DeathTime = FloorToInt(Time::ScaledSinceSceneLoad() * 10);
        mDeadUnits.emplace_back(unit);
    }
    // A unit that is being reborn, or was summoned, does not count as a loss for this skill.
    if (unit->Camp == BattleCamp::Player && !unit->IsAlive && !unit->IsReborning && !unit->IsSummoned) {
        HeroManager::Instance().ReleaseHeroSkill(HeroType::Hero400002);
    }
    // Each death starts the delay again, so that blows which are still in the air count.
    if (!mIsOver) mCheckTimer.StartTimer({this, &BattleField::CheckIsOver}, END_CHECK_DELAY, 1);
}

void BattleField::OnUnitDestroy(BattleUnit* unit) {
    // Leaves mDeadUnits alone; RemoveDeadUnit is what takes a body out.
    std::erase(mAllUnits, unit);
    std::erase(UnitsOf(unit->Camp), unit);
}

void BattleField::CheckIsOver() {
    // The timer and ChangeUnitCamp can both get here, and the result may be reported only once.
    if (mIsOver) return;
    // The opponents are asked about first, so when both sides have fallen the player wins.
    const bool isWin = CheckIsCampClear(BattleCamp::Opponent);
    if (!isWin && !CheckIsCampClear(BattleCamp::Player)) return;

    for (BattleUnit* winner : Units(isWin ? mPlayerUnits : mOpponentUnits)) {
        if (!winner->IsAlive) continue;
        winner->ChangeEmptyState();
        winner->PlayIdle();
    }
    Over(isWin);
}

bool BattleField::CheckIsCampClear(BattleCamp camp) {
    // A unit waiting to be reborn still holds its side, and an empty list counts as clear.
    return std::ranges::none_of(UnitsOf(camp),
                                [](const BattleUnit* unit) { return unit->IsAlive || unit->IsReborning; });
}

void BattleField::Over(bool isWin) {
    mIsInBattle = false;
    mIsOver = true;
    mBattleTimer.CancelTimer();
    // Called last, so that the listener finds the flags set and the clock stopped.
    DelOver(isWin);
}

}  // namespace threefold
