/*
 * Keeps one open run at a time, in chapter or endless play, and decides what the starts, wins,
 * ends and doubling claims reported for it may do. Starts open or advance the run, win reports are
 * checked against the level started last, and Settle closes the run and keeps its result beside a
 * bounded list of earlier ones. The Hear methods only decide and track progress, so a run stays
 * open after a decision to settle until Settle is called. Reports name their run by number, or by
 * 0 when they carry none, and then the run's start and the unnamed settlements decide which one is
 * meant.
 */
#include "standin/server/RunRecord.h"

#include <utility>

#include "data/tables/RunPay.h"

namespace threefold::standin {

void RunRecord::Open(int levelID, std::int64_t weekEnd, std::uint64_t start) {
    ++Number;
    IsOpen = true;
    LevelID = levelID;
    LevelsWon = 0;
    IsLevelWon = IsNextStarted = false;
    WeekEnd = weekEnd;
    IsNamed = false;
    StartedBy = start;
}

// Starting the open level again keeps the run and its number, and only the start that owns it
// changes. The next level id continues the run if the current level was won. Otherwise a first
// level, or a start that takes jumps, opens a new run in place of whatever was open.
bool RunRecord::HearChapterStart(const ChapterStart& start) {
    const bool isFirstLevel = RunPay::IsFirstLevel(start.LevelID);
    if (!start.IsKnownLevel || (!start.TakesJumps && !start.IsOpenedChapter)) return false;
    if (IsOpen && LevelID == start.LevelID) {
        StartedBy = start.Start;
        return true;
    }
    // An unknown win, as in a run taken over from a copy, counts as won, so that such a run can go
    // on.
    const bool isNextLevel = IsOpen && !isFirstLevel && LevelID == start.LevelID - 1 && IsLevelWon.value_or(true);
    if (isNextLevel) {
        LevelID = start.LevelID;
        IsLevelWon = false;
        StartedBy = start.Start;
        return true;
    }
    if (!isFirstLevel && !start.TakesJumps) return false;
    const bool isSettledLevel = !IsOpen && Settled.IsSome() && Settled.LevelID == start.LevelID;
    if (isSettledLevel && start.IsRevive) return false;
    Open(start.LevelID, 0, start.Start);
    return true;
}

// Levels count from zero here: after 3 wins only a start of level 3 is taken, and taking it twice
// changes nothing more.
bool RunRecord::HearEndlessStart(int level, std::uint64_t start) {
    if (!IsOpen || level != LevelsWon) return false;
    IsNextStarted = true;
    StartedBy = start;
    return true;
}

ChapterReportDecision RunRecord::HearChapterReport(const ChapterReport& report) {
    using enum ChapterReportDecision::Kind;
    // A result that the server has settled for the run that earned it comes again after a restart, or from another
    // device: it gets what it paid then.
    if (!report.IsWin || report.IsFinal) {
        if (const SettledResult* settled = SettledOf(report.From, report.LevelID, report.IsWin))
            return {.Decision = AnswerSettled, .Settled = *settled};
    }
    // Only the run that the server has open counts a result, at the level that it started last.
    if (!IsOpenRun(report.From) || LevelID != report.LevelID) return {};
    Hear(report.From);
    if (!report.IsWin) return {.Decision = Settle};
    IsLevelWon = true;
    return {.Decision = report.IsFinal ? Settle : CountWin};
}

EndlessWinDecision RunRecord::HearEndlessWin(const RunReport& report, std::int64_t level) {
    if (!IsOpenRun(report)) return EndlessWinDecision::Refused;
    // A report sent again counts nothing more.
    if (level <= LevelsWon) return EndlessWinDecision::Again;
    // Wins count from one: with 3 won, a report of 3 is a repeat, 4 counts if its level was
    // started, and 5 is refused. The sum is made in 64 bits so that it cannot overflow.
    if (level != std::int64_t{LevelsWon} + 1 || !IsNextStarted.value_or(true)) return EndlessWinDecision::Refused;
    Hear(report);
    ++LevelsWon;
    IsNextStarted = false;
    return EndlessWinDecision::Counted;
}

std::optional<int> RunRecord::EndlessLevelsToPay(const RunReport& report, std::int64_t levelsReported) const {
    if (!IsOpenRun(report)) return std::nullopt;
    // With 3 levels won, a report of 5 pays 3 and one of -1 pays 0. No value at all means that the
    // report is not of the open run.
    return static_cast<int>(std::clamp<std::int64_t>(levelsReported, 0, LevelsWon));
}

std::optional<SettledResult> RunRecord::SettledEndOf(const RunReport& report, std::int64_t week) const {
    const SettledResult* settled = SettledOf(report);
    if (!settled || !IsOfWeek(*settled, week)) return std::nullopt;
    return *settled;
}

// The previous settlement moves to the back of Earlier before it is replaced, so the front is the
// oldest and goes first. A run's own week end outranks the current one, so a run that outlasts its
// week is still settled for the week it began in.
SettledResult RunRecord::Settle(SettledResult result, const RunReport& report, std::int64_t weekNow) {
    if (Settled.IsSome()) Earlier.push_back(std::move(Settled));
    if (Earlier.size() > EARLIER_KEPT) Earlier.erase(Earlier.begin());
    result.Run = Number;
    result.ToDouble = result.Paid;
    result.IsNamed = report.Run != 0;
    if (weekNow != 0) result.WeekEnd = WeekEnd != 0 ? WeekEnd : weekNow;
    Settled = std::move(result);
    IsOpen = false;
    return Settled;
}

// A result left on show on one device doubles nothing that another has settled since. A settlement of a level that the
// server knows is doubled only by a claim of that level.
DoubleDecision RunRecord::DoubleChapter(int run, int levelID) {
    SettledResult* settled = ToDoubleOf(run);
    if (!settled || (settled->LevelID != 0 && settled->LevelID != levelID)) return {};
    return Claim(*settled);
}

DoubleDecision RunRecord::DoubleEndless(int run, std::int64_t week) {
    SettledResult* settled = ToDoubleOf(run);
    if (!settled) return {};
    if (!IsOfWeek(*settled, week)) return {.IsWeekOver = true};
    return Claim(*settled);
}

DoubleDecision RunRecord::Claim(SettledResult& settled) {
    return {.Run = settled.Run, .Paid = std::exchange(settled.ToDouble, {})};
}

void RunRecord::ReadOlderSettlement(const std::vector<int>& toDouble, int levelID) {
    if (toDouble.empty()) return;
    if (Settled.IsSome() && (levelID == 0 || Settled.LevelID == levelID)) {
        Settled.ToDouble = toDouble;
        return;
    }
    if (Settled.IsSome()) Earlier.push_back(std::move(Settled));
    Settled = {.LevelID = levelID, .Paid = toDouble, .ToDouble = toDouble};
}

// Numbers start over from 0 here, and an open run is held without one, so that reports that carry
// no number can still reach it.
void RunRecord::ReadUnmarkedStore(const HeldCopy& copy) {
    if (Number != 0) {
        Number = 0;
        Settled.Run = 0;
        for (SettledResult& earlier : Earlier) earlier.Run = 0;
        if (IsOpen) HoldUnnumbered(LevelID, LevelsWon, WeekEnd);
        return;
    }
    if (copy.IsSome) HoldUnnumbered(copy.LevelID, copy.LevelsWon, copy.WeekEnd);
}

// A level id of 7 that really held a count becomes 7 levels won and level id 0, which matches a
// report of any level. The flags pair with Earlier by position.
void RunRecord::ReadLevelsFromLevelID(const LevelsInLevelID& older) {
    const auto read = [](bool isInLevelID, auto& kept) {
        if (isInLevelID) kept.LevelsWon = std::exchange(kept.LevelID, 0);
    };
    read(older.Record, *this);
    read(older.Settled, Settled);
    for (std::size_t index = 0; index < std::min(older.Earlier.size(), Earlier.size()); ++index)
        read(older.Earlier[index], Earlier[index]);
}

void RunRecord::HoldUnnumbered(int levelID, int levelsWon, std::int64_t weekEnd) {
    // Open counts the number up, so it is put back afterwards.
    const int number = Number;
    Open(levelID, weekEnd, 0);
    LevelsWon = levelsWon;
    Number = number;
    IsLevelWon = IsNextStarted = std::nullopt;
}

std::string RunRecord::Standing() const {
    if (!IsOpen) return "closed";
    return "open at level id " + std::to_string(LevelID) + ", " + std::to_string(LevelsWon) + " levels won";
}

bool RunRecord::IsOpenRun(const RunReport& report) const {
    if (!IsOpen) return false;
    if (report.Run != 0) return report.Run == Number;
    // A report without a number is taken until the run is marked as named, and after that only
    // from the start that last started a level in it. A start of 0 never matches.
    return !IsNamed || (report.Start != 0 && report.Start == StartedBy);
}

template <class Self>
auto RunRecord::OfRun(Self& self, int run) -> decltype(&self.Settled) {
    if (self.Settled.Run == run && self.Settled.IsSome()) return &self.Settled;
    const auto found = std::ranges::find(self.Earlier, run, &SettledResult::Run);
    return found == self.Earlier.end() ? nullptr : &*found;
}

template <class Self>
auto RunRecord::LatestUnnamed(Self& self) -> decltype(&self.Settled) {
    if (self.Settled.IsSome() && !self.Settled.IsNamed) return &self.Settled;
    // Earlier runs from oldest to newest, so the search goes from the back.
    const auto found = std::ranges::find_if(self.Earlier.rbegin(), self.Earlier.rend(),
                                            [](const SettledResult& one) { return !one.IsNamed; });
    return found == self.Earlier.rend() ? nullptr : &*found;
}

const SettledResult* RunRecord::SettledOf(const RunReport& report) const {
    // While an unnumbered report fits the open run, it means that run and not a settled one.
    if (report.Run == 0) return IsOpenRun(report) ? nullptr : LatestUnnamed(*this);
    return OfRun(*this, report.Run);
}

const SettledResult* RunRecord::SettledOf(const RunReport& report, int levelID, bool isWin) const {
    const SettledResult* settled = SettledOf(report);
    if (!settled) return nullptr;
    return settled->LevelID == 0 || (settled->LevelID == levelID && settled->IsWin == isWin) ? settled : nullptr;
}

SettledResult* RunRecord::ToDoubleOf(int run) {
    SettledResult* settled = run != 0 ? OfRun(*this, run) : LatestUnnamed(*this);
    // A claim without a number falls back to the newest settlement, even a named one, when no
    // unnamed one is left.
    if (run == 0 && !settled && Settled.IsSome()) settled = &Settled;
    return settled && !settled->ToDouble.empty() ? settled : nullptr;
}

}  // namespace threefold::standin
