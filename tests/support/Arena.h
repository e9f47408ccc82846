#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleData.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/AllTables.h"
#include "support/FrameworkDriver.h"

namespace threefold {

// Adds a row written as "Column=value Column=1,2,3". Of two cells for one column the later counts, and a row replaces
// an earlier one with its key.
void AddRow(TableAsset& table, std::string_view cells);
template <class Table>
void Row(std::string_view cells) {
    AddRow(Table::Instance(), cells);
}

// The battle scene without its screens, procedures or server, in a fresh chapter run.
//
//     Arena arena;
//     arena.DefineUnit(7, "MaxHP=300 AtkRange=3", "Level=2");
//     arena.Player(7, {2, 0});
//     arena.Opponent(Arena::FIGHTER, {2, 5});
//     EXPECT_TRUE(arena.Fight());
class Arena : public FrameworkDriver {
public:
    // The minimal rules are the few rows named below, so that retuning the game breaks no test.
    enum class Rules { Minimal, Shipped };

    static constexpr int CHAPTER = 9001;
    // Melee, 1000 HP, no MP; walks 10 units (two cells) a second and hits for 100 once a second.
    static constexpr int FIGHTER = 1;
    // A fighter without a skill that never walks. Its speed is -1, as 0 would make it immune to control.
    static constexpr int DUMMY = 2;
    // The id of the fighter's skill, and of its action, carrier and effect. The blow lands 0.2 s into 0.4 s.
    static constexpr int PLAIN_ATTACK = 1;
    // Target pickers.
    static constexpr int PICK_ENEMY = 1;
    static constexpr int PICK_RECEIVER = 2;
    static constexpr int PICK_SENDER = 3;

    explicit Arena(Rules rules = Rules::Minimal, AppOptions options = {});

    // A fighter with these cells of its attribute row and of its card row changed.
    void DefineUnit(int unitID, std::string_view attrCells = "", std::string_view cardCells = "");
    // Makes a template ready for synchronous loading.
    void Preload(const std::string& name);

    // Loads the scene again, with an empty board.
    void NewBoard();
    // A new board with the run's army on it, which is saved whenever it changes.
    void LoadArmy(std::vector<CardData> cards, bool isShop = false);
    // A new board with the run's army and the opponents of its current level.
    void LoadLevel();
    // Quits and starts again on the same save file. Added rows are gone, and no run has been started.
    void Restart();

    BattleUnit& Player(int unitID, Vec2i coord) { return Put(unitID, BattleCamp::Player, coord); }
    BattleUnit& Opponent(int unitID, Vec2i coord) { return Put(unitID, BattleCamp::Opponent, coord); }
    BattleUnit& Put(int unitID, BattleCamp camp, Vec2i coord);
    BattleUnit* UnitAt(Vec2i coord) const { return Map().GetCell(coord)->MyUnit(); }
    MapGrids& Map() const { return *BattleField::Instance().Map(); }

    // These throw when the battle cannot start, or does not end in time.
    void Start();
    // Starts the battle if need be and runs it to its end. True when the player has won.
    bool Fight(float seconds = 120);
    // What the battle field has reported since the board was loaded.
    std::vector<bool> Results;

private:
    void Boot();
    void AddMinimalRules();

    Rules mRules;
};

// Takes all of a unit's HP through its shield.
void Kill(BattleUnit& unit, BattleUnit* killer = nullptr);

}  // namespace threefold
