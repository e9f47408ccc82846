#pragma once

#include <algorithm>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <optional>
#include <vector>

namespace threefold::standin {

// The id of a level in a chapter's run: chapter id * 1000 + level index + 1.
constexpr int LevelIDOf(std::uint32_t chapter, std::uint32_t level) {
    return static_cast<int>(chapter * 1000 + level + 1);
}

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
// an endless entry) until its result is settled; only an open run is settled, and only once. A report names its run by
// its number, which the answer to each level start tells the device; a report from an older client names none, and
// is taken for the latest run.
struct RunRecord {
    static constexpr std::size_t EARLIER_KEPT = 4;

    int Number = 0;  // Of the latest run opened, counted with the account.
    bool IsOpen = false;
    // A chapter's: the level id of the level last started. An endless run's: the levels that it has won.
    int LevelID = 0;
    // Whether the run may take its next step: a chapter's, that the level last started has been won in it; an endless
    // one's, that its next level has been started. A record kept before the server counted these has none, and its
    // open run takes that step once as the device asks.
    std::optional<bool> IsLevelWon, IsNextStarted;
    std::int64_t WeekEnd = 0;  // Of an endless run.
    SettledResult Settled;     // The latest run's, once it is settled.
    // The settlements of the runs before it, oldest first, so that a device that comes back late with one of those
    // is answered with what it paid.
    std::vector<SettledResult> Earlier;

    void Open(int levelID = 0, std::int64_t weekEnd = 0) {
        ++Number;
        IsOpen = true;
        LevelID = levelID;
        IsLevelWon = IsNextStarted = false;
        WeekEnd = weekEnd;
    }
    // The number that a download or a level start tells the device: the open run's, 0 for none.
    int OpenNumber() const { return IsOpen ? Number : 0; }
    // Closes the open run with what it paid.
    void Settle(SettledResult result) {
        if (Settled.Run != 0) Earlier.push_back(std::move(Settled));
        if (Earlier.size() > EARLIER_KEPT) Earlier.erase(Earlier.begin());
        result.Run = Number;
        Settled = std::move(result);
        IsOpen = false;
    }
    // The run that a report names, 0 for the latest, is open.
    bool IsOpenRun(int run) const { return IsOpen && (run == 0 || run == Number); }
    // The settlement of the run that a report names; for none named, the latest run's once it is settled.
    const SettledResult* SettledOf(int run) const {
        if (run == 0) return !IsOpen && Settled.Run == Number && Settled.Run != 0 ? &Settled : nullptr;
        if (Settled.Run == run) return &Settled;
        const auto found = std::ranges::find(Earlier, run, &SettledResult::Run);
        return found == Earlier.end() ? nullptr : &*found;
    }
    const SettledResult* SettledOf(int run, int levelID, bool isWin) const {
        const SettledResult* settled = SettledOf(run);
        return settled && settled->LevelID == levelID && settled->IsWin == isWin ? settled : nullptr;
    }
};
BOOST_DESCRIBE_STRUCT(RunRecord, (), (Number, IsOpen, LevelID, IsLevelWon, IsNextStarted, WeekEnd, Settled, Earlier))

}  // namespace threefold::standin
