#pragma once

#include <algorithm>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "data/tables/RunPay.h"
#include "net/wire/RunSteps.h"

namespace threefold {

struct ShownResult;

// One step that the device owes the server, as the run made it: a level's start, the report of an endless level won,
// a change of the run's coins, the report of a chapter level's result, the report of an endless run's end, or the
// claim of a result's double; or, of an awakening trial won, its start and the unlock of its slot. The server carries
// each out once, however often it hears it.
struct OwedStep {
    OwedKind Kind = OwedKind::Start;
    // As RunPay::LevelIDOf counts it: the level started; the level that the endless level won moved the run on to,
    // whose index its report carries as the count of levels won; where the run stood when its coins changed; the
    // level at which the endless run ended, whose index is the count of its levels won; the level of the result that a
    // double doubles; the chapter level whose result is reported.
    int LevelID = 0;
    // Of a start.
    bool IsShop = false;
    bool IsRevive = false;
    // Of a change of the coins. Its step is counted by the run, never again for another change, in the series that
    // the install numbers its changes in (see RunSync::CoinSeries).
    int Step = 0;
    bool IsGain = false;
    int Coins = 0;
    int Reason = 0;  // A CoinOpType.
    int Series = 0;
    // Of an awakening trial's start and its unlock: the slot, and the piece that it is of.
    int AwakeID = 0;
    int EquipmentID = 0;
    // Of a run's end, of a double and of a chapter level's result: the week that it is of, and the server's number of
    // the run (0 for none known), both as the result kept for it names them. A save without them owed none of these.
    std::int64_t WeekEnd = 0;
    int Run = 0;
    // Of a chapter level's result: whether the level was won. A save without it owed no result.
    bool IsWin = false;

    bool operator==(const OwedStep&) const = default;
};
BOOST_DESCRIBE_STRUCT(OwedStep, (),
                      (Kind, LevelID, IsShop, IsRevive, Step, IsGain, Coins, Reason, Series, AwakeID, EquipmentID,
                       WeekEnd, Run, IsWin))

// Where the device's run stands, as the sync's rules compare it.
struct RunPlace {
    int LevelID = 0;  // 0 while no run stands.
    bool IsEndless = false;
};

// The device's side of keeping one kind of run in step with the server's: what it knows of the server's run, what it
// owes the server, and the defeat that it keeps. Each event of the sync is one call here that tells the caller what
// to do; the stored run applies it to its fields and saves the two together as one step. It knows neither the wire nor
// a file, so that its rules can be tried alone.
//
// A run number is the server's; 0 is a run whose number is not known (a save or a server from before runs were
// numbered), which is taken for any run. That rule is IsOtherRun, and no other place compares run numbers. What the
// device holds of a run from before runs were numbered (KnowsRunNumbers, Held) is of no run that the server numbers,
// since the server names none such: it names 0 a run that it holds from then.
class RunSync {
public:
    static constexpr int FIRST_PASS_FACTOR = RunPay::FIRST_PASS_FACTOR;

    // The level id (chapter * 1000 + level index + 1) of a level that was lost and neither revived nor given up, 0
    // for none. Kept as the offers are, so that a quit on the defeat cannot skip the revive's advert.
    int LostLevelID = 0;
    // Fingerprints of copies of the run as the wire carries it, 0 for none: the last copy that the device knows the
    // server holds (an upload was answered, or the device took the server's copy), and the one uploaded since, whose
    // answer has not come. A save without them knows no copy.
    std::uint64_t KnownCopy = 0;
    std::uint64_t SentCopy = 0;
    // The number of the run that the known copy is of.
    int KnownRun = 0;
    // The number of the device's run, which the reports of its results name.
    int RunNumber = 0;
    // What the server must hear for its run to stand where this one does, in the order in which the run made it: a
    // level's start, the report of the endless level won there, the changes of the coins, the next level's start. Each
    // is kept with the step that makes it, and goes until the answer that carries it comes, again after a restart.
    std::vector<OwedStep> Owed;
    // The number of the last change of the coins made.
    int CoinSteps = 0;
    // The series that this install numbers its changes of the coins in, drawn at random as its first change is made, so
    // that the numbers of two devices, or of a new install that counts from 1 again, never meet: the server counts
    // each series apart. A save without it numbers its changes owed from before in none, as before.
    int CoinSeries = 0;
    // Whether the copies known and sent, and the run's number, are kept by a device that hears run numbers. A save from
    // before runs were numbered has none: what it knew of its copies names no run, and is of none that the server
    // numbers. The first copy of the server's that the device writes, or the first answer to a start, sets it.
    bool KnowsRunNumbers = false;
    // What an older save owed in slots of their own: a start, the level that a won endless level moved the run on to,
    // and the changes of the coins. Read into Owed as the save is read (see ReadOlderOwed), and empty since.
    std::optional<OwedStep> StartOwed;
    int WinOwed = 0;
    std::vector<OwedStep> CoinsOwed;

    // Held for a run from before runs were numbered, which the server names 0 and so is another run than any other.
    static constexpr int BEFORE_NUMBERS = -1;

    // The one rule for run numbers: two name other runs only when both are known.
    static bool IsOtherRun(int one, int other) { return one != 0 && other != 0 && one != other; }
    // The number that the device holds for its run, or for a copy or a result of it that names none, as IsOtherRun
    // compares it with one that the server names: unknown (0) while the device may still hear it, as from the answer
    // to a start that is owed; a run from before runs were numbered otherwise.
    int Held(int number, bool mayHearIt) const { return number != 0 || mayHearIt ? number : BEFORE_NUMBERS; }

    // What a download of the server's copy makes of the device's run.
    enum class Download {
        KeepOwn,  // The server holds an older copy that this device made: the device's run is newer, and goes up.
        ReplaceWithOwn,   // The copy is of the device's own run: it replaces the run, which keeps what the device kept
                          // of it.
        ReplaceWithOther  // Another run's copy, or this run as another device played it: what the device kept of its
                          // run goes.
    };
    // A login's copy (its fingerprint, and the run that the server names) beside the device's run (its fingerprint).
    // A copy is the device's own when the device made it (the last that it knows the server holds, or the one sent
    // since) of the same run: two devices that play a level alike upload alike copies.
    Download OnLoginCopy(std::uint64_t copy, int named, std::uint64_t held);
    // A copy that replaces the device's run whatever that holds, as after a refused result.
    void OnReplacedWithCopy(std::uint64_t copy, int named);
    // The run is written from a copy of the server's: a copy that is not the device's run as it stands holds no
    // defeat, and one of another run owes nothing of the device's run.
    void OnCopyWritten(std::uint64_t copy, int named, std::uint64_t held);
    void OnUploadSent(std::uint64_t copy) { SentCopy = copy; }
    // The server has answered the upload of that copy: it holds it when it took it. Whether anything changed.
    bool OnUploadAnswer(std::uint64_t copy, bool isTaken);
    // The server has answered that start, naming its run (0 for none). Whether anything changed.
    bool OnStartAnswer(const OwedStep& start, int run);
    // What the device makes of a level's start that the server refused.
    enum class RefusedStart {
        Ignore,          // Of a level that the run has left since.
        ReplaceWithCopy  // Of the level where the run stands: the server's run stands elsewhere, or is over.
    };
    // The server has refused that start, which is then owed no more: sent again, it would be refused again. A refused
    // start of the level where the run stands takes the level's result with it, which the server would refuse too.
    RefusedStart OnStartRefused(const OwedStep& start, const RunPlace& place);
    // Once the server's copy has replaced the run after a refused start of that level: the run goes on only where the
    // server may start it, so a copy that holds no run, or one that stands where the start was refused, ends it.
    static bool GoesOnAfterRefusal(int refusedLevelID, const RunPlace& place) {
        return place.LevelID != 0 && place.LevelID != refusedLevelID;
    }
    // The server has answered the report of that endless level won. Whether anything changed.
    bool OnWinAnswer(int levelID);
    // The run has ended on the device. Its copies stay known, as the account's, unless the account changes. What it
    // owed goes with it, but the report of its end and the claim of its double, which are the account's until their
    // answers come.
    void OnRunEnd(bool isOtherAccount);
    // The report of an endless run's end is owed, behind what the run owes already, so that the server settles the
    // run only once it has heard every level won; one owed already at that level of that week is not owed twice.
    // Whether it was made owed.
    bool OnEndlessEnd(const OwedStep& end);
    // The server has answered the report of that end, a refusal too. Whether anything changed.
    bool OnEndAnswer(const OwedStep& end) { return Drop(end); }
    // The video of a result's double has been watched: the claim is owed, behind the result's end where that is owed
    // still, so that the server doubles only what it settled; one owed already for that level of that week is not owed
    // twice. Whether it was made owed.
    bool OnDoubleDue(const OwedStep& claim);
    // The server has answered that claim, a refusal too. Whether anything changed.
    bool OnDoubleAnswer(const OwedStep& claim) { return Drop(claim); }
    // The end or the claim owed for the level and the week of that one, which must be owed.
    const OwedStep& OwedLike(const OwedStep& like) const;
    // A chapter level's result is owed, behind what the run owes already, so that the server hears it only after the
    // level's start; one owed already is not owed twice. A result of the level owed from before a stop goes before it:
    // the server counts a win again as once. Whether it was made owed.
    bool OnLevelResult(const OwedStep& result);
    // The server has answered the report of that result, a refusal too. Whether anything changed.
    bool OnResultAnswer(const OwedStep& result) { return Drop(result); }
    // The result kept for the end was never heard, and its run offers the defeat again: the end, or the chapter
    // level's result, is owed no more. Whether anything changed.
    bool OnReportDropped();
    // The run starts the level: its start is owed after what is owed already, in place of one of the same level, and
    // of one that leads to no win owed, which the server has heard or will refuse. It pays every change of the coins
    // owed, since it carries the coins that they left. Whether anything changed.
    bool OnLevelStart(const OwedStep& start);
    // An owed start goes out, made of the run as it stands: it carries the coins that every change owed left.
    // Whether anything changed.
    bool OnStartSent();
    // An endless level is won, and the run has moved on to the next: the report of that is owed.
    void OnEndlessWin(const RunPlace& next) { Owed.push_back({.Kind = OwedKind::Win, .LevelID = next.LevelID}); }
    // The coins changed where the run stands: the change is owed under the next number in the device's series.
    const OwedStep& OnCoinChange(const RunPlace& place, bool isGain, int coins, int reason);
    // A series newly drawn, which a device without one takes. Whether it took it.
    bool OnCoinSeries(int offered);
    // The server has answered the change of that number. Whether anything changed.
    bool OnCoinAnswer(int step);
    bool OwesCoin(int step) const;
    // An awakening trial is won: the unlock of its slot is owed, behind the trial's start. The server opens a slot only
    // for a trial whose start it heard, and a stop may have taken that start with the unlock, so the start goes again
    // before it, unless it is owed still; heard twice, it is one trial. An unlock owed already is not owed twice.
    void OnTrialWon(int equipmentID, int awakeID);
    // The unlock of a slot is asked though no trial won here owes it: it is owed, unless it is already. Whether it
    // was made owed.
    bool OnUnlockAsked(int equipmentID, int awakeID);
    // An awakening trial starts: its start is owed behind what earlier trials owe, unless one of it is owed already.
    OwedStep OnTrialStart(int equipmentID, int awakeID);
    // The server has answered that step of a trial, a refusal too. Whether anything changed.
    bool OnTrialAnswer(const OwedStep& step) { return Drop(step); }
    bool OwesUnlock(int awakeID) const;
    // An older save's slots read into Owed, in the order in which the run made them: a start before the coins of its
    // level, those before the win that leaves it, and that before the next level's start.
    void ReadOlderOwed();
    // A save from before the device kept what it owed: a stop may have taken the report of the endless level won
    // that moved the run on to where it stands, and that level's start, before the server heard them. Both are owed,
    // and the server carries out once what it heard already.
    void ReadUnkeptEndlessWin(const RunPlace& place);

    // What is owed that leads to the run's place, in its order: the starts and wins up to the last that stands there,
    // and the changes of the coins made there. None leads anywhere else: the server heard it, or would refuse it. A
    // trial's steps lead to no run's place, and all go. The first goes first, and the next once the answer that
    // carries it has come.
    std::vector<OwedStep> ToSend(const RunPlace& place) const;
    // The start owed of the level at which the run stands: what goes before a report of it.
    const OwedStep* StartToSend(const RunPlace& place) const;
    // The run that a report of the run names: none, which the server takes for the run that no report has named yet,
    // while the start that is still owed of the level at which the run stands opens a run (a chapter's first level),
    // since the answer to that start may name a run new to the device. A later level's start goes on with its run.
    int ReportedRun(const RunPlace& place) const;
    bool HoldsDefeat(const RunPlace& place) const { return LostLevelID != 0 && LostLevelID == place.LevelID; }

    // Whether the device's run is the one that earned the kept result, and still stands where it ended.
    bool Stands(const ShownResult& shown, const RunPlace& place) const;
    // What a start of the game makes of a result whose report went out and whose answer never came.
    enum class KeptReport {
        Ask,  // The server may have settled it: it is asked again, and answers with what it paid.
        // A defeat whose run stands where the result ended it, and the server heard the level's start: had it heard
        // the report, it would have ended its run. The run offers the defeat again as before.
        Drop,
        // As Drop, but the level's start is still owed, so the server heard neither: the start goes, then the report.
        SendStartThenAsk
    };
    KeptReport OnStartOfGame(const ShownResult& reported, const RunPlace& place) const;

    // What the result screen shows of diamonds that the server paid: a first pass shows them halved, and doubles
    // them itself. The server pays by the same rule (RunPay).
    static int ShownDiamonds(int paid, bool isFirstPass) { return RunPay::ShownDiamonds(paid, isFirstPass); }
    static int PaidDiamonds(int shown, bool isFirstPass) { return RunPay::PaidDiamonds(shown, isFirstPass); }
    // What a defeat given up at that level pays, which the revive's offer shows before the server has answered.
    static int DefeatDiamonds(int levelIndex, int perLevel) { return RunPay::DefeatDiamonds(levelIndex, perLevel); }

private:
    // Drops the first step equal to that one. Whether there was one.
    bool Drop(const OwedStep& step);
};
BOOST_DESCRIBE_STRUCT(RunSync, (),
                      (LostLevelID, KnownCopy, SentCopy, KnownRun, RunNumber, Owed, CoinSteps, CoinSeries,
                       KnowsRunNumbers, StartOwed, WinOwed, CoinsOwed))

}  // namespace threefold
