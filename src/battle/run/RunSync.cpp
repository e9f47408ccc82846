#include "battle/run/RunSync.h"

#include <iterator>
#include <limits>
#include <utility>

#include "data/PlayerRecords.h"

namespace threefold {
namespace {

bool IsOfLevel(const OwedStep& step) {
    return StepOf(step.Kind).Reach == StepReach::LeadsToPlace;
}

// The steps that settle or double a run that has ended: they outlast its end on the device.
bool IsOfSettlement(const OwedStep& step) {
    return step.Kind == OwedKind::EndlessEnd || step.Kind == OwedKind::Double || step.Kind == OwedKind::EndlessDouble;
}

// A step of a settlement is owed once for its level and week.
bool IsOfSameSettlement(const OwedStep& one, const OwedStep& other) {
    return one.Kind == other.Kind && one.LevelID == other.LevelID && one.WeekEnd == other.WeekEnd;
}

bool OweOnce(std::vector<OwedStep>& owed, const OwedStep& added) {
    if (std::ranges::any_of(owed, [&added](const OwedStep& step) { return IsOfSameSettlement(step, added); }))
        return false;
    owed.push_back(added);
    return true;
}

bool DropAll(std::vector<OwedStep>& owed, OwedKind kind) {
    return std::erase_if(owed, [kind](const OwedStep& step) { return step.Kind == kind; }) != 0;
}

}  // namespace

bool RunSync::Drop(const OwedStep& step) {
    const auto found = std::ranges::find(Owed, step);
    if (found == Owed.end()) return false;
    Owed.erase(found);
    return true;
}

RunSync::Download RunSync::OnLoginCopy(std::uint64_t copy, int named, std::uint64_t held) {
    const bool isKnown = copy == KnownCopy && !IsOtherRun(named, Held(KnownRun, KnowsRunNumbers));
    const bool isSent = copy == SentCopy && !IsOtherRun(named, Held(RunNumber, KnowsRunNumbers));
    KnownCopy = copy;
    KnownRun = named;
    if ((isKnown || isSent) && copy != held) return Download::KeepOwn;
    SentCopy = 0;
    if (isKnown || isSent) return Download::ReplaceWithOwn;
    // The changes booked on the device's own run are none of another copy's. An upload whose sending the device never
    // saved brings the device's own run back, which still owes them.
    if (copy != held) DropAll(Owed, OwedKind::Coin);
    return Download::ReplaceWithOther;
}

void RunSync::OnReplacedWithCopy(std::uint64_t copy, int named) {
    KnowsRunNumbers = true;
    KnownCopy = copy;
    KnownRun = named;
    SentCopy = 0;
    LostLevelID = 0;
    DropAll(Owed, OwedKind::Coin);
}

void RunSync::OnCopyWritten(std::uint64_t copy, int named, std::uint64_t held) {
    const bool isOther = IsOtherRun(named, Held(RunNumber, KnowsRunNumbers));
    if (isOther || copy != held) LostLevelID = 0;
    // A kept result of the run that went is asked again from the result kept for it, whichever run the device holds.
    if (isOther)
        std::erase_if(Owed, [](const OwedStep& step) { return IsOfLevel(step) || step.Kind == OwedKind::Result; });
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

bool RunSync::OnStartAnswer(const OwedStep& start, int run) {
    const bool isPaid = Drop(start);
    const bool isNamed = run != 0 && run != RunNumber;
    if (isNamed) RunNumber = run;
    const bool isFirstHeard = !std::exchange(KnowsRunNumbers, true);
    return isPaid || isNamed || isFirstHeard;
}

RunSync::RefusedStart RunSync::OnStartRefused(const OwedStep& start, const RunPlace& place) {
    Drop(start);
    if (place.LevelID == 0 || place.LevelID != start.LevelID) return RefusedStart::Ignore;
    std::erase_if(Owed, [&start](const OwedStep& step) {
        return step.Kind == OwedKind::Result && step.LevelID == start.LevelID;
    });
    return RefusedStart::ReplaceWithCopy;
}

bool RunSync::OnWinAnswer(int levelID) {
    return Drop({.Kind = OwedKind::Win, .LevelID = levelID});
}

void RunSync::OnRunEnd(bool isOtherAccount) {
    LostLevelID = 0;
    RunNumber = 0;
    std::erase_if(Owed, [isOtherAccount](const OwedStep& step) { return isOtherAccount || !IsOfSettlement(step); });
    if (!isOtherAccount) return;
    KnownCopy = SentCopy = 0;
    KnownRun = 0;
}

bool RunSync::OnEndlessEnd(const OwedStep& end) {
    return OweOnce(Owed, end);
}

bool RunSync::OnDoubleDue(const OwedStep& claim) {
    return OweOnce(Owed, claim);
}

const OwedStep& RunSync::OwedLike(const OwedStep& like) const {
    return *std::ranges::find_if(Owed, [&like](const OwedStep& step) { return IsOfSameSettlement(step, like); });
}

bool RunSync::OnLevelResult(const OwedStep& result) {
    if (std::ranges::find(Owed, result) != Owed.end()) return false;
    Owed.push_back(result);
    return true;
}

bool RunSync::OnReportDropped() {
    const bool isEndDropped = DropAll(Owed, OwedKind::EndlessEnd);
    return DropAll(Owed, OwedKind::Result) || isEndDropped;
}

bool RunSync::OnLevelStart(const OwedStep& start) {
    if (!Owed.empty() && Owed.back() == start) return false;
    std::vector<OwedStep> kept;
    for (auto step = Owed.begin(); step != Owed.end(); ++step) {
        if (step->Kind == OwedKind::Coin) continue;
        const bool leadsToWin =
            std::any_of(step + 1, Owed.end(), [](const OwedStep& later) { return later.Kind == OwedKind::Win; });
        if (step->Kind == OwedKind::Start && (step->LevelID == start.LevelID || !leadsToWin)) continue;
        kept.push_back(*step);
    }
    kept.push_back(start);
    Owed = std::move(kept);
    return true;
}

bool RunSync::OnStartSent() {
    return DropAll(Owed, OwedKind::Coin);
}

const OwedStep& RunSync::OnCoinChange(const RunPlace& place, bool isGain, int coins, int reason) {
    CoinSteps = CoinSteps < std::numeric_limits<int>::max() ? CoinSteps + 1 : 1;
    Owed.push_back({.Kind = OwedKind::Coin,
                    .LevelID = place.LevelID,
                    .Step = CoinSteps,
                    .IsGain = isGain,
                    .Coins = coins,
                    .Reason = reason,
                    .Series = CoinSeries});
    return Owed.back();
}

bool RunSync::OnCoinSeries(int offered) {
    if (CoinSeries != 0 || offered == 0) return false;
    CoinSeries = offered;
    return true;
}

bool RunSync::OnCoinAnswer(int step) {
    return std::erase_if(
               Owed, [step](const OwedStep& owed) { return owed.Kind == OwedKind::Coin && owed.Step == step; }) != 0;
}

bool RunSync::OwesCoin(int step) const {
    return std::ranges::any_of(
        Owed, [step](const OwedStep& owed) { return owed.Kind == OwedKind::Coin && owed.Step == step; });
}

void RunSync::OnTrialWon(int equipmentID, int awakeID) {
    if (OwesUnlock(awakeID)) return;
    OnTrialStart(equipmentID, awakeID);
    Owed.push_back({.Kind = OwedKind::Unlock, .AwakeID = awakeID, .EquipmentID = equipmentID});
}

bool RunSync::OnUnlockAsked(int equipmentID, int awakeID) {
    if (OwesUnlock(awakeID)) return false;
    Owed.push_back({.Kind = OwedKind::Unlock, .AwakeID = awakeID, .EquipmentID = equipmentID});
    return true;
}

OwedStep RunSync::OnTrialStart(int equipmentID, int awakeID) {
    const OwedStep start{.Kind = OwedKind::TrialStart, .AwakeID = awakeID, .EquipmentID = equipmentID};
    if (std::ranges::find(Owed, start) == Owed.end()) Owed.push_back(start);
    return start;
}

bool RunSync::OwesUnlock(int awakeID) const {
    return std::ranges::any_of(
        Owed, [awakeID](const OwedStep& owed) { return owed.Kind == OwedKind::Unlock && owed.AwakeID == awakeID; });
}

void RunSync::ReadOlderOwed() {
    if (!StartOwed && WinOwed == 0 && CoinsOwed.empty()) return;
    // Where each stands among the others: a level's start, then the changes made there, then the win that leaves it.
    const auto placeOf = [](const OwedStep& step) {
        return step.Kind == OwedKind::Win ? std::pair(step.LevelID - 1, 2)
                                          : std::pair(step.LevelID, step.Kind == OwedKind::Start ? 0 : 1);
    };
    std::vector<OwedStep> older;
    if (StartOwed)
        older.push_back({.Kind = OwedKind::Start,
                         .LevelID = StartOwed->LevelID,
                         .IsShop = StartOwed->IsShop,
                         .IsRevive = StartOwed->IsRevive});
    if (WinOwed != 0) older.push_back({.Kind = OwedKind::Win, .LevelID = WinOwed});
    for (OwedStep change : CoinsOwed) {
        change.Kind = OwedKind::Coin;
        older.push_back(change);
    }
    std::ranges::stable_sort(older, {}, placeOf);
    Owed.insert(Owed.begin(), older.begin(), older.end());
    StartOwed.reset();
    WinOwed = 0;
    CoinsOwed.clear();
}

void RunSync::ReadUnkeptEndlessWin(const RunPlace& place) {
    if (!place.IsEndless || place.LevelID == 0 || RunPay::IsFirstLevel(place.LevelID)) return;
    const OwedStep older[] = {{.Kind = OwedKind::Start, .LevelID = place.LevelID - 1},
                              {.Kind = OwedKind::Win, .LevelID = place.LevelID}};
    Owed.insert(Owed.begin(), std::begin(older), std::end(older));
}

std::vector<OwedStep> RunSync::ToSend(const RunPlace& place) const {
    std::vector<OwedStep> owed;
    const auto last = std::ranges::find_if(Owed.rbegin(), Owed.rend(), [&place](const OwedStep& step) {
        return IsOfLevel(step) && step.LevelID == place.LevelID;
    });
    const auto end = last.base();
    for (auto step = Owed.begin(); step != Owed.end(); ++step) {
        bool goes = false;
        switch (StepOf(step->Kind).Reach) {
            case StepReach::LeadsToPlace:
                goes = step < end;
                break;
            case StepReach::MadeAtPlace:
                goes = step->LevelID == place.LevelID;
                break;
            case StepReach::Always:
                goes = true;
                break;
        }
        if (goes) owed.push_back(*step);
    }
    return owed;
}

const OwedStep* RunSync::StartToSend(const RunPlace& place) const {
    if (place.LevelID == 0) return nullptr;
    const auto found = std::ranges::find_if(
        Owed, [&place](const OwedStep& step) { return step.Kind == OwedKind::Start && step.LevelID == place.LevelID; });
    return found != Owed.end() ? &*found : nullptr;
}

int RunSync::ReportedRun(const RunPlace& place) const {
    const OwedStep* owed = StartToSend(place);
    const bool opensRun = owed && !place.IsEndless && !owed->IsRevive && RunPay::IsFirstLevel(owed->LevelID);
    return opensRun ? 0 : RunNumber;
}

bool RunSync::Stands(const ShownResult& shown, const RunPlace& place) const {
    // A result that names no run, though the device is no longer waiting to hear its run's number, is of a run from
    // before runs were numbered, or its report's answer was lost: the server tells what became of it.
    if (IsOtherRun(Held(shown.Run, StartToSend(place) != nullptr), RunNumber) || place.LevelID == 0) return false;
    // An endless run's results are all of its one chapter, at whatever level it stands.
    return place.IsEndless || place.LevelID == RunPay::LevelIDOf(shown.ChapterID, shown.LevelIdx);
}

RunSync::KeptReport RunSync::OnStartOfGame(const ShownResult& reported, const RunPlace& place) const {
    if (!Stands(reported, place)) return KeptReport::Ask;
    if (StartToSend(place)) return KeptReport::SendStartThenAsk;
    // A win that the device holds is the server's to settle, heard or not: only a defeat is offered again. An endless
    // defeat given up in a run that names no number is of a save from before runs were numbered, which kept no start
    // owed, so nothing tells that the server heard the level's start; an endless end pays no more than was won, so
    // the give-up is asked, and stays given up.
    const bool isOlderEndlessGiveUp = place.IsEndless && reported.Run == 0;
    return reported.IsWin || isOlderEndlessGiveUp ? KeptReport::Ask : KeptReport::Drop;
}

}  // namespace threefold
