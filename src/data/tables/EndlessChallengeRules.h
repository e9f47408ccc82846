#pragma once

#include <string>

#include "data/tables/AccountTables.h"
#include "data/tables/RunPay.h"

namespace threefold {

// What the global table says about the endless challenge: the home screen opens its button and offers its ticket
// videos by it, the server opens its entries, gives its tickets and pays its runs' ends by it, and local test play pays
// as the server does.
class EndlessChallengeRules {
public:
    // The table's rows of the challenge.
    enum Row : int {
        CHAPTERS_TO_OPEN = 10062,
        DIAMONDS_PER_LEVEL = 10063,
        STONES_PER_LEVEL = 10064,
        TICKET_VIDEOS_PER_DAY = 10065
    };

    explicit EndlessChallengeRules(const TableGlobal& globals) : mGlobals(globals) {}

    // The chapters passed from which the challenge is open.
    int ChaptersToOpen() const { return Number(CHAPTERS_TO_OPEN); }
    // The videos a day that each give a ticket.
    int TicketVideosPerDay() const { return Number(TICKET_VIDEOS_PER_DAY); }
    // What a run's end pays for so many levels won.
    int EndDiamonds(std::int64_t levelsWon) const { return RunPay::EndlessPay(levelsWon, Number(DIAMONDS_PER_LEVEL)); }
    int EndStones(std::int64_t levelsWon) const { return RunPay::EndlessPay(levelsWon, Number(STONES_PER_LEVEL)); }

    // The server's content kept these figures in rules of its own before the table held them: an older content's
    // figure is the table's where the table has no row of it.
    static void ReadOlderFigure(TableGlobal& globals, Row row, int figure) {
        if (!globals.Find(row)) globals.Merge("id,value2\n" + std::to_string(row) + "," + std::to_string(figure));
    }

private:
    int Number(int id) const {
        const DataGlobal* row = mGlobals.GetData(id);
        return row && !row->value2.empty() ? row->value2.front() : 0;
    }

    const TableGlobal& mGlobals;
};

}  // namespace threefold
