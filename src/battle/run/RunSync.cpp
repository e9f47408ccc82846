#include "battle/run/RunSync.h"

#include <iterator>
#include <limits>
#include <utility>

#include "data/PlayerRecords.h"

namespace threefold {

RunSync::Download RunSync::OnLoginCopy(std::uint64_t copy, int named, std::uint64_t held) {
    const bool isKnown = copy == KnownCopy && !IsOtherRun(named, Held(KnownRun, KnowsRunNumbers));
    const bool isSent = copy == SentCopy && !IsOtherRun(named, Held(RunNumber, KnowsRunNumbers));
    KnownCopy = copy;
    KnownRun = named;
    if ((isKnown || isSent) && copy != held) return Download::KeepOwn;
    SentCopy = 0;
    if (isKnown || isSent) return Download::TakeOwn;
    // The changes booked on the device's own run are none of another copy's. An upload whose sending the device never
    // saved brings the device's own run back, which still owes them.
    if (copy != held) CoinsOwed.clear();
    return Download::TakeOther;
}

void RunSync::OnTakenCopy(std::uint64_t copy, int named) {
    KnowsRunNumbers = true;
    KnownCopy = copy;
    KnownRun = named;
    SentCopy = 0;
    LostLevelID = 0;
    CoinsOwed.clear();
}

void RunSync::OnCopyWritten(std::uint64_t copy, int named, std::uint64_t held) {
    const bool isOther = IsOtherRun(named, Held(RunNumber, KnowsRunNumbers));
    if (isOther || copy != held) LostLevelID = 0;
    if (isOther) {
        StartOwed.reset();
        WinOwed = 0;
    }
    RunNumber = named;
    KnowsRunNumbers = true;
}

bool RunSync::OnUploadAnswer(std::uint64_t copy, bool isTaken) {
    const RunSync before = *this;
    if (isTaken) {
        KnownCopy = copy;
        KnownRun = RunNumber;
    }
    if (SentCopy == copy) SentCopy = 0;
    return KnownCopy != before.KnownCopy || KnownRun != before.KnownRun || SentCopy != before.SentCopy;
}

bool RunSync::OnStartAnswer(int levelID, int run) {
    const bool isPaid = StartOwed && StartOwed->LevelID == levelID;
    if (isPaid) StartOwed.reset();
    const bool isNamed = run != 0 && run != RunNumber;
    if (isNamed) RunNumber = run;
    const bool isFirstHeard = !std::exchange(KnowsRunNumbers, true);
    return isPaid || isNamed || isFirstHeard;
}

RunSync::RefusedStart RunSync::OnStartRefused(int levelID, const RunPlace& place) {
    if (StartOwed && StartOwed->LevelID == levelID) StartOwed.reset();
    return place.LevelID != 0 && place.LevelID == levelID ? RefusedStart::TakeCopy : RefusedStart::Ignore;
}

bool RunSync::OnWinAnswer(int levelID) {
    if (WinOwed == 0 || WinOwed != levelID) return false;
    WinOwed = 0;
    return true;
}

void RunSync::OnRunEnd(bool isOtherAccount) {
    LostLevelID = 0;
    RunNumber = 0;
    StartOwed.reset();
    WinOwed = 0;
    CoinsOwed.clear();
    if (!isOtherAccount) return;
    KnownCopy = SentCopy = 0;
    KnownRun = 0;
}

bool RunSync::OnLevelStart(const OwedStart& start) {
    if (StartOwed == start && CoinsOwed.empty()) return false;
    StartOwed = start;
    CoinsOwed.clear();
    return true;
}

const OwedCoin& RunSync::OnCoinChange(const RunPlace& place, bool isGain, int coins, int reason) {
    CoinSteps = CoinSteps < std::numeric_limits<int>::max() ? CoinSteps + 1 : 1;
    CoinsOwed.push_back({.Step = CoinSteps,
                         .LevelID = place.LevelID,
                         .IsGain = isGain,
                         .Coins = coins,
                         .Reason = reason,
                         .Series = CoinSeries});
    return CoinsOwed.back();
}

bool RunSync::OnCoinSeries(int offered) {
    if (CoinSeries != 0 || offered == 0) return false;
    CoinSeries = offered;
    return true;
}

bool RunSync::OnCoinAnswer(int step) {
    return std::erase_if(CoinsOwed, [step](const OwedCoin& change) { return change.Step == step; }) != 0;
}

std::vector<OwedCoin> RunSync::CoinsToSend(const RunPlace& place) const {
    std::vector<OwedCoin> owed;
    if (place.LevelID == 0 || StartToSend(place)) return owed;
    std::ranges::copy_if(CoinsOwed, std::back_inserter(owed),
                         [&place](const OwedCoin& change) { return change.LevelID == place.LevelID; });
    return owed;
}

const OwedStart* RunSync::StartToSend(const RunPlace& place) const {
    return StartOwed && place.LevelID != 0 && StartOwed->LevelID == place.LevelID ? &*StartOwed : nullptr;
}

int RunSync::ReportedRun(const RunPlace& place) const {
    const OwedStart* owed = StartToSend(place);
    const bool opensRun = owed && !place.IsEndless && !owed->IsRevive && IsFirstLevel(owed->LevelID);
    return opensRun ? 0 : RunNumber;
}

bool RunSync::Stands(const ShownResult& shown, const RunPlace& place) const {
    // A result that names no run, though the device is no longer waiting to hear its run's number, is of a run from
    // before runs were numbered, or its report's answer was lost: the server tells what became of it.
    if (IsOtherRun(Held(shown.Run, StartToSend(place) != nullptr), RunNumber) || place.LevelID == 0) return false;
    // An endless run's results are all of its one chapter, at whatever level it stands.
    return place.IsEndless || place.LevelID == LevelID(shown.ChapterID, shown.LevelIdx);
}

RunSync::KeptReport RunSync::OnStartOfGame(const ShownResult& reported, const RunPlace& place) const {
    if (!Stands(reported, place)) return KeptReport::Ask;
    if (StartToSend(place)) return KeptReport::SendStartThenAsk;
    // A win that the device holds is the server's to settle, heard or not: only a defeat is offered again.
    return reported.IsWin ? KeptReport::Ask : KeptReport::Drop;
}

}  // namespace threefold
