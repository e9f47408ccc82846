/*
 * Keeps the player's army as cards in BattleData and as live units on the grid or in the hand, and
 * carries changes both ways. LoadData repairs or founds the card list that Init then reads to fix
 * placements and build the units. From then on the board is the source: SaveInner rebuilds the
 * whole list from the grid, the hand and mUnshownCards, so a unit in none of them drops out of the
 * run. Merge creates the new unit first, uses up the old ones, has the caller place the result and
 * saves at the end of the frame.
 */
#include "battle/run/PlayerArmyManager.h"

#include <algorithm>
#include <array>

#include "battle/bonus/BlessManager.h"
#include "battle/bonus/HeroManager.h"
#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleData.h"
#include "battle/unit/BattleUnit.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/AudioManager.h"
#include "net/features/TaskManager.h"
#include "ui/battle/hand/EquipmentOpList.h"
#include "ui/battle/hand/UnitCard.h"
#include "ui/battle/hand/UnitOpList.h"
#include "ui/battle/screen/UIPanelBattle.h"

namespace threefold {
namespace {

constexpr std::array STARTER_UNIT_IDS{110101, 110102, 110103};

// A unit counts as known only with a row in both tables; true makes LoadData erase the card.
bool IsUnknownUnit(const CardData& card) {
    if (TableUnitCard::Instance().GetData(card.UnitID) && TableBattleUnitAttr::Instance().GetData(card.UnitID))
        return false;
    Log::Warning("The run holds a card of the unknown unit {0}; it is left out.", card.UnitID);
    return true;
}

// A card holds a piece a slot. The further pieces that a run from the server, an edited save or a table row may list
// would be lost with the next save of the army, so they are taken off the card for the pool.
std::vector<int> TakeSparePieces(std::vector<CardData>& cards) {
    std::vector<int> spares;
    for (CardData& card : cards) {
        if (std::ssize(card.Equipments) <= EquipmentManager::SLOT_COUNT) continue;
        const auto firstSpare = card.Equipments.begin() + EquipmentManager::SLOT_COUNT;
        // Only ids above 0 are real pieces, so empty entries beyond the slots vanish instead of
        // reaching the pool.
        std::copy_if(firstSpare, card.Equipments.end(), std::back_inserter(spares), [](int id) { return id > 0; });
        card.Equipments.erase(firstSpare, card.Equipments.end());
    }
    return spares;
}

int StartingCoins() {
    const PlayerData& player = PlayerData::Instance();
    const DataHero* hero = TableHero::Instance().GetData(player.HeroInBattle());
    if (!hero || hero->InitCoin.empty()) return 0;
    // Levels count from 1, and one past the end of the list gets the last entry: with 5 entries,
    // level 3 reads index 2 and level 7 reads index 4.
    return hero->InitCoin[std::min<std::size_t>(player.CurHeroLevel(), hero->InitCoin.size()) - 1];
}

// Takes a unit's equipment off and adds it to the pieces.
void Strip(BattleUnit& unit, std::vector<int>& pieces) {
    // The pieces are copied out before the unit is unloaded, because afterwards it has none left
    // to list.
    std::ranges::copy(unit.UnitEquipmentMgr().GetAvailableEquipments(), std::back_inserter(pieces));
    unit.UnitEquipmentMgr().UnloadAllEquipment();
}

// The sign of DataCoord.x alone decides whether the card is in battle, so DataCoord must be up to
// date before this is called.
CardData ToCard(BattleUnit& unit) {
    return {.IsInBattle = unit.DataCoord.x >= 0,
            .Coord = unit.DataCoord,
            .UnitID = unit.UnitID,
            .Equipments = unit.UnitEquipmentMgr().Equipments()};
}

// Common goes by reach, not damage: a physical and a magical unit both suit it if their range is
// 1. A type without a case suits nobody.
bool Suits(const BaseDisplayAttr& attr, EquipmentType type) {
    switch (type) {
        case EquipmentType::Physical:
            return attr.IsPhysical;
        case EquipmentType::Magical:
            return !attr.IsPhysical;
        case EquipmentType::Common:
            return attr.AttackRange == 1;
        default:
            return false;
    }
}

}  // namespace

void PlayerArmyManager::LoadData() {
    BattleData& run = BattleData::Instance();
    std::vector<CardData> cards = run.CardList();
    const bool isDamaged = std::erase_if(cards, IsUnknownUnit) > 0;
    const std::vector<int> spares = TakeSparePieces(cards);
    // The shortened cards are saved along with pooling their spares, so the next load finds no
    // spares and adds nothing twice.
    if (isDamaged || !spares.empty()) run.SaveCards(cards);
    run.AddEquipment(spares);
    // A run whose cards were all of unknown units is empty by now too, and gets a starter army
    // with its coins set anew.
    if (!cards.empty()) return;

    const int starterID = STARTER_UNIT_IDS[Random::Range(0, static_cast<int>(STARTER_UNIT_IDS.size()))];
    // The first army is one unit in as many copies as a merge takes.
    run.SaveCards(std::vector(COPIES_PER_MERGE, CardData{.UnitID = starterID}));
    run.SetCoin(StartingCoins());
}

void PlayerArmyManager::Init(MapGrids* map, bool isShopLevel) {
    mMap = map;
    mMap->DelFormationChanged = {this, &PlayerArmyManager::SaveInner};
    mUIGame = BQUtils::GetPanel<UIPanelBattle>();
    mIsShopLevel = isShopLevel;
    SummonCount = 0;
    // This has to come before LoadCards, which fills cells without checking whether they are free
    // or the player's.
    SendMisplacedCardsToHand();
    LoadCards();
    LoadEquipmetns();
}

void PlayerArmyManager::SendMisplacedCardsToHand() {
    BattleData& run = BattleData::Instance();
    std::vector<CardData> cards = run.CardList();
    for (auto card = cards.begin(); card != cards.end(); ++card) {
        // Searches only the cards before this one; reaching the card itself means that its cell is
        // free. If two cards claim (2, 1), the first stays and the second goes to the hand.
        // Earlier hand cards already have OFF_GRID, so their leftover coordinates block no cell.
        const bool isCellTaken = std::ranges::find(cards.begin(), card, card->Coord, &CardData::Coord) != card;
        if (card->IsInBattle && (isCellTaken || !mMap->IsPlayerCoord(card->Coord))) {
            Log::Warning("Unit {0} cannot stand at ({1}, {2}); it goes to the hand.", card->UnitID, card->Coord.x,
                         card->Coord.y);
            card->IsInBattle = false;
        }
        if (!card->IsInBattle) card->Coord = OFF_GRID;
    }
    if (cards != run.CardList()) run.SaveCards(std::move(cards));
}

void PlayerArmyManager::LoadCards() {
    mUnshownCards.clear();
    // Loops over a copy, so that a save made while units are being placed cannot change the list
    // under the loop.
    for (const CardData& card : std::vector(BattleData::Instance().CardList())) {
        const bool goesOnGrid = card.IsInBattle && !mIsShopLevel;
        if (!goesOnGrid && !Hand()) {
            // With no hand to hold a unit, the card itself is kept, and SaveInner writes it back
            // unchanged.
            mUnshownCards.push_back(card);
            continue;
        }
        BattleUnit* unit = CreateUnit(card);
        if (!unit) continue;
        if (goesOnGrid) {
            mMap->FillCell(card.Coord, unit);
            mMap->SetPlayerCount(mMap->PlayerCount() + 1);
        } else {
            Hand()->AddUnitCard(unit);
        }
    }
}

void PlayerArmyManager::LoadEquipmetns() {
    if (!mUIGame) return;
    for (const int equipmentID : BattleData::Instance().EquipmentList()) {
        mUIGame->EquipmentOL()->AddEquipmentCard(equipmentID);
    }
}

BattleUnit* PlayerArmyManager::CreateUnit(const CardData& card) {
    BattleUnit* unit = BattleField::Instance().CreateBattleUnit(card.UnitID, BattleCamp::Player);
    if (!unit) return nullptr;
    unit->UnitEquipmentMgr().InitEquipments(card.Equipments);
    // In a shop SaveInner does not refresh DataCoord, so this value is what returns the unit to
    // its old cell in the next level.
    unit->DataCoord = card.Coord;
    return unit;
}

// Rebuilds the grid from the last saved cards, so a placement that was not saved is undone. Hand
// cards are skipped.
void PlayerArmyManager::ResetUnits() {
    BattleField::Instance().ClearMap();
    for (const CardData& card : BattleData::Instance().CardList()) {
        if (BattleUnit* unit = card.IsInBattle ? CreateUnit(card) : nullptr) mMap->FillCell(card.Coord, unit);
    }
}

// Needs the battle screen, as the unit goes straight into its hand. The unit is made before the
// card is added, so a failure leaves the run as it was.
BattleUnit* PlayerArmyManager::Recruit(int unitID) {
    BattleUnit* unit = BattleField::Instance().CreateBattleUnit(unitID, BattleCamp::Player);
    if (!unit) return nullptr;
    mUIGame->UnitOL()->AddUnitCard(unit);
    BattleData::Instance().AddCard({.UnitID = unitID});
    ShowUpgradeSign(true);
    return unit;
}

void PlayerArmyManager::Merge(BattleUnit* baseUnit, int upgradeID, int consumeCount,
                              const Delegate<void(BattleUnit*)>& place) {
    if (!baseUnit || BattleField::Instance().IsArmyLocked()) return;
    // consumeCount leaves out the base unit. When the hero's skill succeeds, a count of 2 becomes
    // 1 and one copy is spared.
    if (CommonUtils::Bet(HeroManager::Instance().GetHeroSkillVal(HeroType::Hero400004))) --consumeCount;
    BattleUnit* merged = UpgradeUnit(baseUnit, upgradeID, consumeCount);
    if (!merged) return;

    // The base unit is already destroyed here, so `place` has to know the spot by itself. The
    // effect and the save below both depend on the new unit's position, so they follow.
    place(merged);
    BQUtils::InitFromRes("Fx_Merge", merged->Pos(), 0, merged->MyRct());
    Save({this, [this] { ShowUpgradeSign(true); }});
    BattleData::Instance().FinishHint(BattleHint::TAP_UNIT);
    if (!BattleData::Instance().HasFinishedHint(BattleHint::PLACE_MERGED_UNIT)) {
        UIUtils::ShowHints(BattleHint::PLACE_MERGED_UNIT);
    }
}

BattleUnit* PlayerArmyManager::UpgradeUnit(BattleUnit* baseUnit, int upgradeID, int consumeCount) {
    BattleUnit* merged = BattleField::Instance().CreateBattleUnit(upgradeID, baseUnit->Camp);
    if (!merged) return nullptr;
    AudioManager::Instance().PlaySound(merged->DataCard()->UnitGetSE, 1);

    std::vector<int> pieces;
    Strip(*baseUnit, pieces);
    std::ranges::copy(ConsumeSameUnit(baseUnit, consumeCount), std::back_inserter(pieces));
    baseUnit->DestroyUnit();
    // The base unit's pieces come first, then those of the copies, and the new unit wears them in
    // that order until its slots are full. The rest go to the pool; with fewer pieces than slots,
    // the bounded step stops at the end and the pool gets nothing.
    const auto firstSpare = std::ranges::next(pieces.begin(), EquipmentManager::SLOT_COUNT, pieces.end());
    merged->UnitEquipmentMgr().InitEquipments(std::vector(pieces.begin(), firstSpare));
    BattleData::Instance().AddEquipment(std::vector(firstSpare, pieces.end()));

    BlessManager& blessings = BlessManager::Instance();
    if (!blessings.IsApplyingAtOnce()) blessings.ApplyBlessToUnit(merged, BlessEffectType::BeforeBattle);
    BQUtils::PlaySound(AudioClipType::SEMergeUnit);
    AddMergeRecord(merged->Level());
    return merged;
}

// May take fewer than `count` if there are not enough copies, without telling the caller. With a
// count of 2, one match in the hand and three on the grid, it takes the hand's and the first on
// the grid.
std::vector<int> PlayerArmyManager::ConsumeSameUnit(const BattleUnit* mainUnit, int count) {
    std::vector<int> pieces;
    const auto consume = [&](BattleUnit* unit) {
        if (count <= 0 || !unit || unit == mainUnit) return false;
        if (unit->UnitID != mainUnit->UnitID || unit->Camp != mainUnit->Camp) return false;
        Strip(*unit, pieces);
        --count;
        return true;
    };
    // HandCards returns its own list, so destroying a card does not disturb the loop.
    for (UnitCard* card : HandCards()) {
        if (consume(card->MyUnit())) Hand()->DestroyCard(card);
    }
    for (MapCell* cell : mMap->CellList()) {
        if (!consume(cell->MyUnit())) continue;
        // The unit is destroyed while the cell still points to it; clearing the cell first would
        // lose it.
        cell->MyUnit()->DestroyUnit();
        cell->ClearUnit();
        mMap->SetPlayerCount(mMap->PlayerCount() - 1);
    }
    return pieces;
}

void PlayerArmyManager::AddMergeRecord(int level) {
    TaskManager::Instance().CheckCondition(TaskCondition::MergeUnit, level, 1);
}

void PlayerArmyManager::Save(Action onSaved) {
    // When this returns early, onSaved is not run either.
    if (!mMap || BattleField::Instance().IsArmyLocked()) return;
    // Owned by the grid: if the level is left within the frame, there is no board to read.
    AtEndOfFrame({mMap, [this, onSaved = std::move(onSaved)] {
                      SaveInner();
                      onSaved();
                  }});
}

void PlayerArmyManager::SaveInner() {
    std::vector<CardData> cards;
    const auto addCard = [&](BattleUnit* unit) {
        // Summoned units are not part of the run, so they never become cards.
        if (!unit || unit->Camp != BattleCamp::Player || unit->IsSummoned) return;
        // In a shop the whole army is in the hand, and keeps the formation of the level before.
        if (!mIsShopLevel) unit->DataCoord = unit->Coord;
        cards.push_back(ToCard(*unit));
    };
    for (BattleUnit* unit : mMap->GetUnitsInPlacable()) addCard(unit);
    for (const UnitCard* card : HandCards()) addCard(card->MyUnit());
    std::ranges::copy(mUnshownCards, std::back_inserter(cards));
    BattleData::Instance().SaveCards(std::move(cards));
}

std::vector<BattleUnit*> PlayerArmyManager::AllUnits() const {
    std::vector<BattleUnit*> units;
    for (const UnitCard* card : HandCards()) {
        if (card->MyUnit()) units.push_back(card->MyUnit());
    }
    for (BattleUnit* unit : mMap->GetAllUnits()) {
        if (unit->Camp == BattleCamp::Player) units.push_back(unit);
    }
    return units;
}

void PlayerArmyManager::ShowUpgradeSign(bool show) {
    for (BattleUnit* unit : AllUnits()) unit->ShowUpgradeSign(show);
}

// Units that do not suit the type are left untouched, so hiding the sign takes the same type that
// showed it.
void PlayerArmyManager::ShowRecommend(bool show, EquipmentType type) {
    for (BattleUnit* unit : AllUnits()) {
        if (Suits(unit->DisplayAttr, type)) unit->ShowRecommend(show);
    }
}

UnitOpList* PlayerArmyManager::Hand() const {
    return mUIGame ? mUIGame->UnitOL() : nullptr;
}

std::vector<UnitCard*> PlayerArmyManager::HandCards() const {
    return Hand() ? Hand()->GetAllCards() : std::vector<UnitCard*>();
}

}  // namespace threefold
