#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <vector>

namespace threefold::standin {

// What the server paid for a run's result: a defeat, a chapter's final win or an endless run's end. A report of it
// that comes again, from any start of the game or another device, is answered with this and pays nothing more.
struct SettledResult {
    int Run = 0;  // The number of the run that earned it; 0 for none.
    // A chapter's: chapter id * 1000 + level index + 1 of the level that ended the run. An endless run's: its levels.
    int LevelID = 0;
    bool IsWin = false;
    bool IsFirstPass = false;
    std::vector<int> Paid;     // Flat: id, count.
    std::int64_t WeekEnd = 0;  // Of an endless run: the week whose double it may still have.
};
BOOST_DESCRIBE_STRUCT(SettledResult, (), (Run, LevelID, IsWin, IsFirstPass, Paid, WeekEnd))

// The runs of one kind as the server opens and settles them. A run is open from its start (a chapter's level start,
// an endless entry) until its result is settled; only an open run is settled, and only once.
struct RunRecord {
    int Number = 0;  // Of the latest run opened, counted with the account.
    bool IsOpen = false;
    // A chapter's: the level id of the level last started. An endless run's: the levels that it has won.
    int LevelID = 0;
    std::int64_t WeekEnd = 0;  // Of an endless run.
    SettledResult Settled;     // The latest run's, once it is settled.

    void Open(int levelID = 0, std::int64_t weekEnd = 0) {
        ++Number;
        IsOpen = true;
        LevelID = levelID;
        WeekEnd = weekEnd;
    }
    // Closes the open run with what it paid.
    void Settle(SettledResult result) {
        result.Run = Number;
        Settled = std::move(result);
        IsOpen = false;
    }
    bool IsSettled(int levelID, bool isWin) const {
        return !IsOpen && Settled.Run == Number && Settled.Run != 0 && Settled.LevelID == levelID &&
               Settled.IsWin == isWin;
    }
};
BOOST_DESCRIBE_STRUCT(RunRecord, (), (Number, IsOpen, LevelID, WeekEnd, Settled))

}  // namespace threefold::standin
