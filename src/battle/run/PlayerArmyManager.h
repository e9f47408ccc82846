#pragma once

#include <vector>

#include "battle/run/CardData.h"
#include "data/tables/GameEnums.h"
#include "engine/core/Delegate.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

class BattleUnit;
class MapGrids;
class UIPanelBattle;
class UnitCard;
class UnitOpList;

// Turns the run's cards into units for a level and back again, and merges three copies into one of the next level.
class PlayerArmyManager : public D_MonoSingleton<PlayerArmyManager> {
public:
    int SummonCount = 0;  // Units that the player's skills summoned in this level.

    // Leaves out the cards of unknown units, pools the pieces that a card has no slot for, and gives a run without
    // cards its first army and coins.
    void LoadData();
    void Init(MapGrids* map, bool isShopLevel);
    void ResetUnits();
    // A new card for the run, with its unit in the hand. Null, and no card, when the unit cannot be made.
    BattleUnit* Recruit(int unitID);

    // The whole merge, for a cell or a hand card: `place` puts the new unit where the base unit was.
    void Merge(BattleUnit* baseUnit, int upgradeID, int consumeCount, const Delegate<void(BattleUnit*)>& place);
    // Null, with nothing consumed, when the new unit cannot be made.
    BattleUnit* UpgradeUnit(BattleUnit* baseUnit, int upgradeID, int consumeCount);
    // Takes copies from the hand, then from the grid, and returns what they wore.
    std::vector<int> ConsumeSameUnit(const BattleUnit* mainUnit, int count);

    // Saves at the end of the frame.
    void Save(Action onSaved = {});
    void SaveInner();

    // Empty while there is no battle screen.
    std::vector<UnitCard*> HandCards() const;
    // The player's units: the hand's, then those on the grid.
    std::vector<BattleUnit*> AllUnits() const;
    void ShowUpgradeSign(bool show);
    void ShowRecommend(bool show, EquipmentType type);

private:
    void SendMisplacedCardsToHand();
    void LoadCards();
    void LoadEquipmetns();
    static BattleUnit* CreateUnit(const CardData& card);
    static void AddMergeRecord(int level);
    UnitOpList* Hand() const;

    Ref<MapGrids> mMap;
    Ref<UIPanelBattle> mUIGame;
    // The hand's cards while there is no battle screen to hold their units.
    std::vector<CardData> mUnshownCards;
    bool mIsShopLevel = false;
};

}  // namespace threefold
