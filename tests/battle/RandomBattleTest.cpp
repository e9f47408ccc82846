/*
 * Plays whole battles with armies and bonuses drawn at random from the tables, and checks the
 * board after every step. SetUpBattle makes its draws after the seed is set, so the seed decides
 * them; EndsSoundly then steps the fight to its result and a little beyond. FindBoardFault looks
 * for units and cells that disagree, and the first fault ends that battle with a list of the units
 * still standing. The seeds are dealt out over the batches in strides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "battle/BattleSettings.h"
#include "battle/RandomDraw.h"
#include "battle/bonus/BlessManager.h"
#include "battle/bonus/TreasureManager.h"
#include "battle/run/BattleDPSDetailsManager.h"
#include "data/PlayerData.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/flow/ProcedureBattle.h"
#include "framework/helpers/CommonUtils.h"
#include "net/features/EquipmentAwakeManager.h"
#include "support/Arena.h"

namespace threefold {
namespace {

// The batches are separate tests, so that the long form runs on every core.
constexpr int BATCHES = 16;
// This is one battle for each of the 16 batches; the long form gives each of them 125.
constexpr int SHORT_BATTLES = 16;
constexpr int LONG_BATTLES = 2000;

constexpr float LONGEST_FIGHT_SECONDS = 600;
constexpr float AFTERMATH_SECONDS = 3;

int BattleCount() {
    const char* isLong = std::getenv("THREEFOLD_LONG");
    // Only the exact value 1 chooses the long form. The null check has to come first, since a
    // string_view cannot be compared with a null pointer.
    return isLong && isLong == std::string_view("1") ? LONG_BATTLES : SHORT_BATTLES;
}

// Both ends can come up: the upper end of Range is left out, so Between(1, 2) asks for the range
// from 1 to 3.
int Between(int least, int most) {
    return Random::Range(least, most + 1);
}

// Up to `count` different rows.
template <class Table>
auto DrawRows(int count) {
    // The rows are pointers into the table, so the table must not change while they are in use.
    std::vector<decltype(&*Table::Instance().begin())> rows;
    for (const auto& row : Table::Instance()) rows.push_back(&row);
    return RandomDraw(std::move(rows), count);
}

template <class Table>
const auto& AnyRow() {
    // The call to front needs a drawn row, so the table must not be empty.
    return *DrawRows<Table>(1).front();
}

// A star is an index into the treasure's skills and starts at zero: three skills allow the stars 0
// to 2.
int AnyStar(const DataTreasure& treasure) {
    return Random::Range(0, static_cast<int>(treasure.SkillIDs.size()));
}

class RandomBattles : public Arena, public testing::TestWithParam<int> {
protected:
    RandomBattles() : Arena(Rules::Shipped) {}

    void SetUpBattle() {
        // All the steps draw from one random sequence. Another order, or one more draw, would give
        // every seed a different battle, and a noted seed would no longer replay its failure.
        ChooseHero();
        ChooseTreasures();
        ChooseAffixes();
        ChooseBlessings();
        LoadArmy(AnyArmy(BattleCamp::Player));
        PlaceOpponents();
        BlessManager::Instance().ApplyBless(BlessEffectType::BeforeBattle);
        CommonUtils::SetGameSpeed(static_cast<float>(Between(1, 2)));
    }

    // Fights with the time-out of the real game, and plays on for a while after the result.
    testing::AssertionResult EndsSoundly() {
        Start();
        BattleDPSDetailsManager::Instance().OnBattleStart();
        const auto timeOut = static_cast<float>(BQGame::GetSettings<BattleSettings>().BattleSeconds);
        int raises = 0;
        // The time since the result stands still until there is one, so the loop ends 3 seconds
        // after the first result unless a fault or the limit of 600 seconds ends it sooner.
        for (float seconds = 0, sinceResult = 0; sinceResult < AFTERMATH_SECONDS; seconds += Time::Delta()) {
            Step();
            if (const std::string fault = FindBoardFault(); !fault.empty()) return Failure(fault, seconds);
            if (!Results.empty()) {
                sinceResult += Time::Delta();
            } else if (seconds > LONGEST_FIGHT_SECONDS) {
                // The limit is only checked while there is no result, so it never cuts the
                // aftermath short.
                return Failure("There is no result", seconds);
            } else if (seconds >= timeOut + static_cast<float>(raises)) {
                // The number of raises is also the number of seconds to wait beyond the time-out.
                // With a time-out of 60 seconds, the first raise comes at 60 with the time-out
                // percentage, and the next ones at 61, 62 and so on with the other.
                RaiseDamage(raises++ == 0 ? ProcedureBattle::TIME_OUT_DAMAGE_PERCENT
                                          : ProcedureBattle::TIME_EXCEED_DAMAGE_PERCENT);
            }
        }
        // Counting after the aftermath also catches a second result that comes late.
        if (Results.size() > 1) return testing::AssertionFailure() << "There are " << Results.size() << " results";
        return testing::AssertionSuccess();
    }

private:
    static void ChooseHero() {
        const DataHero& hero = AnyRow<TableHero>();
        // Levels start at 1 and each has its own skill value, so the number of values is the
        // highest level.
        PlayerData::Instance().HeroDic()[hero.HeroID] = Between(1, static_cast<int>(hero.SkillVal.size()));
        PlayerData::Instance().SetHeroInBattle(hero.HeroID);
    }

    static void ChooseTreasures() {
        PlayerData& player = PlayerData::Instance();
        const auto owned = DrawRows<TableTreasure>(Between(0, 10));
        // One test plays several seeds in the long form, so the treasures of the battle before
        // have to go.
        player.TreasureInfoDic().clear();
        for (const DataTreasure* row : owned) {
            player.TreasureInfoDic()[row->TreasureID] = {row->TreasureID, Between(1, 10), AnyStar(*row)};
        }
        // Every slot is written, with 0 where no treasure is left for it, so that none keeps a
        // treasure that is no longer owned.
        for (int slot = 0; slot < std::ssize(player.TreasureSlotIDs()); ++slot) {
            player.SetTreasureSlot(slot, slot < std::ssize(owned) ? owned[slot]->TreasureID : 0);
        }
    }

    static void ChooseAffixes() {
        for (const DataEquipment& equipment : TableEquipment::Instance()) {
            EquipmentAwakeData awake{equipment.EquipmentID};
            for (const DataAffix* row : DrawRows<TableAffix>(Between(0, 2))) {
                awake.CurAffixList.push_back({.AffixID = row->AffixID, .AttrValue = row->MaxAttrVal});
            }
            EquipmentAwakeManager::Instance().UpDateEquipmentAwakeData(awake);
        }
    }

    static void ChooseBlessings() {
        BattleData& run = BattleData::Instance();
        run.ClearBless();
        for (const DataBless* row : DrawRows<TableBless>(Between(0, 8))) run.AddBless(row->BlessID);
        // Stacking comes after the blessings are added, because it raises the counts of those
        // already held.
        for (int wins = Between(0, 3); wins > 0; --wins) run.StackBless();
    }

    std::vector<CardData> AnyArmy(BattleCamp side) const {
        std::vector<Vec2i> half;
        for (const MapCell* cell : Map().CellList()) {
            // The player's side gets the placable cells and the opponent's side all the others.
            if (cell->IsPlacable() == (side == BattleCamp::Player)) half.push_back(cell->Coord);
        }
        std::vector<CardData> cards;
        // The drawn cells are all different, so no two cards of an army start on the same one.
        for (const Vec2i& coord : RandomDraw(half, Between(1, MapGrids::PLACABLE_LINE))) {
            CardData card{.IsInBattle = true, .Coord = coord, .UnitID = AnyArmyUnitID()};
            for (int pieces = Between(0, EquipmentManager::SLOT_COUNT); pieces > 0; --pieces) {
                card.Equipments.push_back(AnyRow<TableEquipment>().EquipmentID);
            }
            cards.push_back(std::move(card));
        }
        return cards;
    }

    // Units without a level only come as summons.
    static int AnyArmyUnitID() {
        // Draws again until a card with a level turns up, so the table needs at least one such
        // card for this to end.
        const DataUnitCard& card = AnyRow<TableUnitCard>();
        return card.Level > 0 ? card.UnitID : AnyArmyUnitID();
    }

    void PlaceOpponents() {
        // The opponents share one draw of treasures, but the star is drawn anew for each unit.
        const auto treasures = DrawRows<TableTreasure>(Between(0, 5));
        for (const CardData& card : AnyArmy(BattleCamp::Opponent)) {
            BattleUnit& unit = Opponent(card.UnitID, card.Coord);
            unit.UnitEquipmentMgr().InitEquipments(card.Equipments);
            for (const DataTreasure* row : treasures) {
                TreasureManager::AddTreasureSkill(&unit, row->TreasureID, AnyStar(*row));
            }
        }
    }

    void RaiseDamage(int percent) const {
        // Both sides are raised alike. A unit that joins later does not get the raises made before
        // it came.
        for (BattleUnit* unit : Map().GetAllUnits()) {
            unit->UnitAttr().ChangeAdditionAttr(AttrName::DamageAddition, percent);
        }
    }

    // A unit waiting for its rebirth is not alive, yet it keeps its cell.
    static bool IsStanding(const BattleUnit& unit) { return unit.IsAlive || unit.IsReborning; }

    // Whoever stands holds the cell of its coordinate, so no two can share one; and nobody else holds any.
    std::string FindBoardFault() const {
        // The first pass goes from units to cells and the second from cells to units, and both are
        // needed. If two units stand at (2, 3), the cell holds just one of them and the first pass
        // reports the other. A dead unit left in a cell shows only in the second.
        for (const BattleUnit* unit : BattleField::Instance().AllUnits()) {
            if (IsStanding(*unit) && UnitAt(unit->Coord) != unit) return Describe(*unit) + " does not hold its cell";
        }
        for (const MapCell* cell : Map().CellList()) {
            const BattleUnit* unit = cell->MyUnit();
            if (unit && !(IsStanding(*unit) && unit->Coord == cell->Coord)) {
                return Format("{0} blocks ({1}, {2})", Describe(*unit), cell->Coord.x, cell->Coord.y);
            }
        }
        return {};
    }

    static std::string Describe(const BattleUnit& unit) {
        return Format("{0} {1} at ({2}, {3})", EnumName(unit.Camp), unit.UnitID, unit.Coord.x, unit.Coord.y);
    }

    static testing::AssertionResult Failure(const std::string& fault, float seconds) {
        testing::AssertionResult result = testing::AssertionFailure();
        result << Format("{0} after {1:F2} s. Standing:", fault, seconds);
        for (const BattleUnit* unit : BattleField::Instance().AllUnits()) {
            if (!IsStanding(*unit)) continue;
            result << Format("\n  {0}, {1} HP, {2}", Describe(*unit), unit->UnitAttr().CurHP(), unit->CurState());
        }
        return result;
    }
};

// THREEFOLD_SEED moves all the seeds, so that the first batch replays a seed that failed first.
TEST_P(RandomBattles, EndInOneResultAndNeverShareACell) {
    const char* given = std::getenv("THREEFOLD_SEED");
    const std::uint64_t first = given ? ParseNumber<std::uint64_t>(given).value() : 0;
    // Batch 3 plays seed 3 alone in the short form, and 3, 19, 35 up to 1987 in the long one. Each
    // seed belongs to exactly one batch.
    for (std::uint64_t seed = first + GetParam(); seed < first + BattleCount(); seed += BATCHES) {
        // Up front, because a crash prints no trace.
        std::cout << "THREEFOLD_SEED=" << seed << std::endl;
        SCOPED_TRACE(Format("THREEFOLD_SEED={0}", seed));
        Random::Seed(seed);
        SetUpBattle();
        EXPECT_TRUE(EndsSoundly());
    }
}

INSTANTIATE_TEST_SUITE_P(Batch, RandomBattles, testing::Range(0, BATCHES));

}  // namespace
}  // namespace threefold
