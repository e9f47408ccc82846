/*
 * Sorts the unit and equipment tables into pools of ids, keyed by level or quality. The pools are
 * built anew on each call, so chapter progress counts at once. A key without a matching row is
 * missing from the map, which callers must allow for.
 */
#include "ui/battle/picks/OfferPools.h"

#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"

namespace threefold {
namespace {

constexpr int LAST_EARLY_RACE = 3;
constexpr int TOP_OFFERED_QUALITY = 3;

}  // namespace

OfferPools OfferedUnits() {
    const bool hasAllRaces =
        PlayerData::Instance().UnlockedChapterCount() >= BQGame::GetSettings<GameSettings>().NEUnlockChapter;
    OfferPools byLevel;
    for (const DataUnitCard& row : TableUnitCard::Instance()) {
        // Summons have level 0.
        if (row.Level < 1 || row.Level > TOP_OFFERED_LEVEL) continue;
        // Races 1 to 3 are open from the start; race 4 waits for the chapter count.
        if (hasAllRaces || row.Race <= LAST_EARLY_RACE) byLevel[row.Level].push_back(row.UnitID);
    }
    return byLevel;
}

OfferPools OfferedEquipment() {
    OfferPools byQuality;
    for (const DataEquipment& row : TableEquipment::Instance()) {
        if (row.EquipmentQuality <= TOP_OFFERED_QUALITY) byQuality[row.EquipmentQuality].push_back(row.EquipmentID);
    }
    return byQuality;
}

}  // namespace threefold
