#pragma once

#include "data/tables/AccountTables.h"
#include "data/tables/RunPay.h"

namespace threefold {

// What the global table says about the endless challenge: the home screen opens its button by it, the server opens
// its entries and pays its runs' ends by it, and local test play pays as the server does.
class EndlessChallengeRules {
public:
    explicit EndlessChallengeRules(const TableGlobal& globals) : mGlobals(globals) {}

    // The chapters passed from which the challenge is open.
    int ChaptersToOpen() const { return Number(CHAPTERS_TO_OPEN); }
    // What a run's end pays for so many levels won.
    int EndDiamonds(std::int64_t levelsWon) const { return RunPay::EndlessPay(levelsWon, Number(DIAMONDS_PER_LEVEL)); }
    int EndStones(std::int64_t levelsWon) const { return RunPay::EndlessPay(levelsWon, Number(STONES_PER_LEVEL)); }

private:
    static constexpr int CHAPTERS_TO_OPEN = 10062, DIAMONDS_PER_LEVEL = 10063, STONES_PER_LEVEL = 10064;

    int Number(int id) const {
        const DataGlobal* row = mGlobals.GetData(id);
        return row && !row->value2.empty() ? row->value2.front() : 0;
    }

    const TableGlobal& mGlobals;
};

}  // namespace threefold
