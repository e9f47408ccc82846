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
    // What a video may still double, once: what it paid, until its double is claimed.
    std::vector<int> ToDouble;
    // Whether the report that settled it named its run. A client from before runs were numbered names none, so its
    // double, which names none either, is of the latest settlement that was not named.
    bool IsNamed = false;

    bool IsSome() const { return Run != 0 || !Paid.empty() || !ToDouble.empty(); }
};
BOOST_DESCRIBE_STRUCT(SettledResult, (), (Run, LevelID, IsWin, IsFirstPass, Paid, WeekEnd, ToDouble, IsNamed))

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
    // Whether a report has named the open run by its number: it is then the run of a device that knows it, and a
    // report that names none (of a client, or of a result kept, from before runs were numbered) is not of it.
    bool IsNamed = false;
    SettledResult Settled;  // The latest run's, once it is settled.
    // The settlements of the runs before it, oldest first, so that a device that comes back late with one of those
    // is answered with what it paid.
    std::vector<SettledResult> Earlier;

    void Open(int levelID = 0, std::int64_t weekEnd = 0) {
        ++Number;
        IsOpen = true;
        LevelID = levelID;
        IsLevelWon = IsNextStarted = false;
        WeekEnd = weekEnd;
        IsNamed = false;
    }
    // Holds a run open that a store of before runs were numbered holds: the server names it 0, as it was then, so that
    // a device that played it then takes it for its own, and none takes it for a run that the server numbered since.
    void HoldUnnumbered(int levelID, std::int64_t weekEnd) {
        const int number = Number;
        Open(levelID, weekEnd);
        Number = number;
        IsLevelWon = IsNextStarted = std::nullopt;
    }
    bool IsUnnumbered() const { return IsOpen && Number == 0; }
    // A report of the open run has come, naming that run (0 for none).
    void Hear(int run) {
        if (run != 0 && IsOpenRun(run)) IsNamed = true;
    }
    // The number that a download or a level start tells the device: the open run's, 0 for none.
    int OpenNumber() const { return IsOpen ? Number : 0; }
    // Closes the open run with what it paid, which a video may double once.
    void Settle(SettledResult result, bool isNamed) {
        if (Settled.IsSome()) Earlier.push_back(std::move(Settled));
        if (Earlier.size() > EARLIER_KEPT) Earlier.erase(Earlier.begin());
        result.Run = Number;
        result.ToDouble = result.Paid;
        result.IsNamed = isNamed;
        Settled = std::move(result);
        IsOpen = false;
    }
    // The run that a report names is open. One that names none is of the open run while no report has named it.
    bool IsOpenRun(int run) const { return IsOpen && (run == 0 ? !IsNamed : run == Number); }
    // The settlement of the run that a report names. For none named: while no open run can be that one, the latest
    // settlement that no report named.
    const SettledResult* SettledOf(int run) const {
        if (run == 0) return IsOpenRun(0) ? nullptr : LatestUnnamed();
        if (Settled.Run == run && Settled.IsSome()) return &Settled;
        const auto found = std::ranges::find(Earlier, run, &SettledResult::Run);
        return found == Earlier.end() ? nullptr : &*found;
    }
    // As above, of a chapter's level and outcome. One kept from before the server knew them (of level 0) is of any.
    const SettledResult* SettledOf(int run, int levelID, bool isWin) const {
        const SettledResult* settled = SettledOf(run);
        if (!settled) return nullptr;
        return settled->LevelID == 0 || (settled->LevelID == levelID && settled->IsWin == isWin) ? settled : nullptr;
    }
    // The settlement that a double names, while its double is still to claim: each run's own, once. A double that names
    // none is of a client, or of a result kept, from before runs were numbered, whose reports name none either: it is
    // of the latest settlement that no report named, not of a later run that a device knows by its number; while none
    // such is kept, of the latest.
    SettledResult* ToDoubleOf(int run) {
        const SettledResult* named = run != 0 ? SettledOf(run) : LatestUnnamed();
        if (run == 0 && !named && Settled.IsSome()) named = &Settled;
        auto* settled = const_cast<SettledResult*>(named);
        return settled && !settled->ToDouble.empty() ? settled : nullptr;
    }
    // What a store of before the run records kept the settlements held for a video to double: of the latest settlement
    // (a chapter's with its level, 0 for none known). A store of before runs were numbered has none, and that one is
    // kept as a settlement of a run not numbered, of a level and a week not known.
    void TakeOlderSettlement(const std::vector<int>& toDouble, int levelID) {
        if (toDouble.empty()) return;
        if (Settled.IsSome() && (levelID == 0 || Settled.LevelID == levelID)) {
            Settled.ToDouble = toDouble;
            return;
        }
        if (Settled.IsSome()) Earlier.push_back(std::move(Settled));
        Settled = {.LevelID = levelID, .Paid = toDouble, .ToDouble = toDouble};
    }

private:
    const SettledResult* LatestUnnamed() const {
        if (Settled.IsSome() && !Settled.IsNamed) return &Settled;
        const auto found = std::ranges::find_if(Earlier.rbegin(), Earlier.rend(),
                                                [](const SettledResult& one) { return !one.IsNamed; });
        return found == Earlier.rend() ? nullptr : &*found;
    }
};
BOOST_DESCRIBE_STRUCT(RunRecord, (),
                      (Number, IsOpen, LevelID, IsLevelWon, IsNextStarted, WeekEnd, IsNamed, Settled, Earlier))

}  // namespace threefold::standin
