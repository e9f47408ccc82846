#pragma once

#include <algorithm>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace threefold::standin {

// What the server paid for a run's result: a defeat, a chapter's final win or an endless run's end. A report of it
// that comes again, from any start of the game or another device, is answered with this and pays nothing more.
struct SettledResult {
    int Run = 0;  // The number of the run that earned it; 0 for none.
    // Of a chapter's run: chapter id * 1000 + level index + 1 of the level that ended it.
    int LevelID = 0;
    // Of an endless run: the levels that its end paid.
    int LevelsWon = 0;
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
BOOST_DESCRIBE_STRUCT(SettledResult, (),
                      (Run, LevelID, LevelsWon, IsWin, IsFirstPass, Paid, WeekEnd, ToDouble, IsNamed))

// Who sends a request of a run: the run that it names (0 for none) and the start of the game that sends it (the number
// of its lookup; 0 for a client that came without one, which the server cannot tell from another).
struct RunReport {
    int Run = 0;
    std::uint64_t Start = 0;
};

// A chapter level's start, with what the content says of it.
struct ChapterStart {
    int LevelID = 0;
    bool IsKnownLevel = false;     // the chapter and its level are in the tables
    bool IsOpenedChapter = false;  // the first chapter, or one after a chapter whose final win was settled
    bool IsRevive = false;
    bool TakesJumps = false;  // see ServerOptions
    std::uint64_t Start = 0;
};

// A chapter level's result, as its report says.
struct ChapterReport {
    RunReport From;
    int LevelID = 0;
    bool IsWin = false;
    bool IsFinal = false;  // the chapter's last level
};

// What the record makes of a chapter level's result.
struct ChapterReportDecision {
    enum class Kind {
        Refuse,         // of no open run, or of a level that it did not start last
        AnswerSettled,  // settled already: answered with what it paid
        CountWin,       // a level won, that lets the run go on
        Settle          // the run ends with it: a defeat or the final win
    };
    Kind Decision = Kind::Refuse;
    SettledResult Settled;  // for AnswerSettled: what it paid then
};

enum class EndlessWinDecision { Counted, Again, Refused };

// A double of a settlement, claimed by the decision itself, or why there is none.
struct DoubleDecision {
    int Run = 0;              // of the settlement doubled
    std::vector<int> Paid;    // Flat: id, count; empty when refused.
    bool IsWeekOver = false;  // an endless one's claim names another week than its settlement's

    bool IsRefused() const { return Paid.empty(); }
};

// Where an older store kept an endless record's levels won: in the field of a chapter's level id, for the record, its
// settlement and each earlier one that has no field of its own for them.
struct LevelsInLevelID {
    bool Record = false, Settled = false;
    std::vector<bool> Earlier;
};

// A run's copy that an older store held, of a run that its record may not know: a chapter's at its level id, an endless
// one's with so many levels won.
struct HeldCopy {
    bool IsSome = false;
    int LevelID = 0;
    int LevelsWon = 0;
    std::int64_t WeekEnd = 0;
};

// The runs of one kind as the server opens and settles them, and every rule of them: each request of a run is an event
// here, and what the server answers is the decision that it returns. A run is open from its start (a chapter's first
// level, an endless entry) until its result is settled; only an open run is settled, and only once. A report names its
// run by its number, which the answer to each level start tells the device; a report from an older client names none.
struct RunRecord {
    static constexpr std::size_t EARLIER_KEPT = 4;

    int Number = 0;  // Of the latest run opened, counted with the account.
    bool IsOpen = false;
    // Of a chapter's run: the level id of the level last started.
    int LevelID = 0;
    // Of an endless run: the levels that it has won.
    int LevelsWon = 0;
    // Whether the run may take its next step: a chapter's, that the level last started has been won in it; an endless
    // one's, that its next level has been started. A record kept before the server counted these has none, and its
    // open run takes that step once as the device asks.
    std::optional<bool> IsLevelWon, IsNextStarted;
    std::int64_t WeekEnd = 0;  // Of an endless run.
    // Whether a report has named the open run by its number: it is then the run of a device that knows it, and a
    // report that names none (of a client, or of a result kept, from before runs were numbered) is not of it, unless
    // it comes from the start of the game that started the run's level last.
    bool IsNamed = false;
    // The start of the game that sent the open run's last level start, 0 for none known (a client without a lookup,
    // or a record kept before the server knew it).
    std::uint64_t StartedBy = 0;
    SettledResult Settled;  // The latest run's, once it is settled.
    // The settlements of the runs before it, oldest first, so that a device that comes back late with one of those
    // is answered with what it paid.
    std::vector<SettledResult> Earlier;

    // A chapter's level start: whether it is taken. The run opens at the first level of an opened chapter, begun anew
    // there wherever the run stood, and goes on only to the level after one that it has won, or starts the same level
    // again: a revive after its defeat, or the same start sent again. A revive of the level whose result the server
    // has settled goes on with a run that is over.
    bool HearChapterStart(const ChapterStart& start);
    // An endless level's start: taken only for the level after those that the open run has won.
    bool HearEndlessStart(int level, std::uint64_t start);
    ChapterReportDecision HearChapterReport(const ChapterReport& report);
    // An endless level won, `level` being the levels won with it: counted once, one at a time, each after its start.
    EndlessWinDecision HearEndlessWin(const RunReport& report, std::int64_t level);
    // The levels that an endless run's end pays: no more than the open run that it names has won; none for no such run.
    std::optional<int> EndlessLevelsToPay(const RunReport& report, std::int64_t levelsReported) const;
    // The settlement of an endless run's end asked again, of the week that it names.
    std::optional<SettledResult> SettledEndOf(const RunReport& report, std::int64_t week) const;
    // Closes the open run with what it paid, which a video may double once. An endless one keeps its week, or the one
    // that it is settled in.
    SettledResult Settle(SettledResult result, const RunReport& report, std::int64_t weekNow = 0);
    // The double of a chapter's result that names that run and level, claimed once.
    DoubleDecision DoubleChapter(int run, int levelID);
    // The double of an endless run's end that names that run and week, claimed once.
    DoubleDecision DoubleEndless(int run, std::int64_t week);
    // An endless entry that the server took opens a run for the week.
    void OpenEntry(std::int64_t weekEnd) { Open(0, weekEnd, 0); }
    // An entry sent again whose first answer took it, of the week still running, in a store that held no record of
    // its run (that of before runs were numbered): its run opens now, as it opened then, unless one has opened since.
    bool OpensOnRepeatedEntry(bool wasTaken, std::int64_t entryWeek, std::int64_t weekNow) const {
        return wasTaken && Number == 0 && !IsOpen && entryWeek == weekNow;
    }
    // A level start sent again and answered as the first time was sent by the same start of the game, which is then
    // the one that sent the run's last level start, if the run that the first answer named still stands at that level:
    // not once another device has moved the run or begun anew.
    void HearRepeatedChapterStart(int run, int levelID, std::uint64_t start) {
        if (IsOpen && run == Number && levelID == LevelID) StartedBy = start;
    }
    // As above, of an endless run that had won so many levels.
    void HearRepeatedEndlessStart(int run, int levelsWon, std::uint64_t start) {
        if (IsOpen && run == Number && levelsWon == LevelsWon) StartedBy = start;
    }
    // A copy of a chapter's run, at that level, is of the run that the server opened, where it stands or where the
    // device may have moved it since: the level after it, whose start or whose win's report may still be on the way.
    // A run begins at the first level of an opened chapter before its start is heard.
    bool IsChapterCopy(int levelID, bool isFirstLevelOfOpenedChapter) const {
        return isFirstLevelOfOpenedChapter || (IsOpen && (levelID == LevelID || levelID == LevelID + 1));
    }
    // As above, of an endless run that has won so many levels.
    bool IsEndlessCopy(std::int64_t levels) const {
        return IsOpen && (levels == LevelsWon || levels == std::int64_t{LevelsWon} + 1);
    }
    // An endless run continues only while it is open: one that the server has settled, or whose week has turned, is
    // over.
    bool Continues() const { return IsOpen; }
    // A new week ends the endless run; its settlement stays, for a double that its week still owes.
    void TurnWeek() { IsOpen = false; }

    // A store read in that did not mark its runs as numbered for the device: its records, where they numbered runs,
    // told no device those numbers, so its runs are read as runs of before runs were numbered, the open one held where
    // it stands; a record that numbered none holds the copy's run, if there is one, where the copy stands.
    void ReadUnmarkedStore(const HeldCopy& copy);
    // An older store's endless record that kept its levels won where `older` says is read into LevelsWon.
    void ReadLevelsFromLevelID(const LevelsInLevelID& older);
    // What a store of before the run records kept the settlements held for a video to double: of the latest settlement
    // (a chapter's with its level, 0 for none known). A store of before runs were numbered has none, and that one is
    // kept as a settlement of a run not numbered, of a level and a week not known.
    void ReadOlderSettlement(const std::vector<int>& toDouble, int levelID);

    // The number that a download or a level start tells the device: the open run's, 0 for none.
    int OpenNumber() const { return IsOpen ? Number : 0; }
    // Where the run stands, for a log line: its level id or its levels won, or that none is open.
    std::string Standing() const;
    // The run that a report names is open. One that names none is of the open run while no report has named it, or
    // when it comes from the start of the game that sent the run's last level start: that one's start goes before its
    // report, so it can be no other device's run.
    bool IsOpenRun(const RunReport& report) const;
    // The settlement of the run that a report names. For none named: while no open run can be that one, the latest
    // settlement that no report named.
    const SettledResult* SettledOf(const RunReport& report) const;
    // As above, of a chapter's level and outcome. One kept from before the server knew them (of level 0) is of any.
    const SettledResult* SettledOf(const RunReport& report, int levelID, bool isWin) const;
    // An endless settlement is of the week that a claim names, or of any when kept without its week (by an older
    // store): its end asked again and its double go by this one rule.
    static bool IsOfWeek(const SettledResult& settled, std::int64_t week) {
        return settled.WeekEnd == 0 || settled.WeekEnd == week;
    }

    // Every run opens here, numbered anew (a test puts a run in place by it too).
    void Open(int levelID = 0, std::int64_t weekEnd = 0, std::uint64_t start = 0);

private:
    // Holds a run open that a store of before runs were numbered holds, where it stands (a chapter's at that level id,
    // an endless one's with so many levels won): the server names it 0, as it was then, so that a device that played
    // it then takes it for its own, and none takes it for a run that the server numbered since.
    void HoldUnnumbered(int levelID, int levelsWon, std::int64_t weekEnd);
    void Hear(const RunReport& report) {
        if (report.Run != 0 && IsOpenRun(report)) IsNamed = true;
    }
    // The settlement that a double names, while its double is still to claim: each run's own, once. A double that names
    // none is of a client, or of a result kept, from before runs were numbered, whose reports name none either: it is
    // of the latest settlement that no report named, not of a later run that a device knows by its number; while none
    // such is kept, of the latest.
    SettledResult* ToDoubleOf(int run);
    // Claims the double of a settlement: what it pays goes out once, and nothing is left to double.
    static DoubleDecision Claim(SettledResult& settled);
    // The settlement kept of that run, and the latest that no report named, for either constness of the record.
    template <class Self>
    static auto OfRun(Self& self, int run) -> decltype(&self.Settled);
    template <class Self>
    static auto LatestUnnamed(Self& self) -> decltype(&self.Settled);
};
BOOST_DESCRIBE_STRUCT(RunRecord, (),
                      (Number, IsOpen, LevelID, LevelsWon, IsLevelWon, IsNextStarted, WeekEnd, IsNamed, StartedBy,
                       Settled, Earlier))

}  // namespace threefold::standin
