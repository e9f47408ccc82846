#include "battle/run/RunSync.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "data/PlayerRecords.h"
#include "engine/core/Json.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr std::uint64_t KNOWN = 11, SENT = 12, OTHER = 13, NEWER = 14;
constexpr int CHAPTER = 9001, LEVEL = 4;
constexpr int HERE = RunPay::LevelIDOf(CHAPTER, LEVEL);

OwedStep StartAt(int levelID) {
    return {.Kind = OwedKind::Start, .LevelID = levelID};
}

OwedStep WinAt(int levelID) {
    return {.Kind = OwedKind::Win, .LevelID = levelID};
}

bool Owes(const RunSync& sync, OwedKind kind) {
    return std::ranges::any_of(sync.Owed, [kind](const OwedStep& step) { return step.Kind == kind; });
}

void DropStarts(RunSync& sync) {
    std::erase_if(sync.Owed, [](const OwedStep& step) { return step.Kind == OwedKind::Start; });
}

std::vector<OwedStep> ToSendOf(const RunSync& sync, const RunPlace& place, OwedKind kind) {
    std::vector<OwedStep> steps;
    std::ranges::copy_if(sync.ToSend(place), std::back_inserter(steps),
                         [kind](const OwedStep& step) { return step.Kind == kind; });
    return steps;
}

// The device's run: number 1, its copy KNOWN answered and SENT on its way, a defeat and a start owed at its level.
RunSync Device() {
    RunSync sync;
    sync.KnownCopy = KNOWN;
    sync.KnownRun = 1;
    sync.SentCopy = SENT;
    sync.RunNumber = 1;
    sync.LostLevelID = HERE;
    sync.Owed = {StartAt(HERE)};
    sync.KnowsRunNumbers = true;
    return sync;
}

// The same run as a save from before runs were numbered holds it: no run number, nothing owed.
RunSync OlderDevice() {
    RunSync sync = Device();
    sync.KnownRun = sync.RunNumber = 0;
    DropStarts(sync);
    sync.KnowsRunNumbers = false;
    return sync;
}

using Download = RunSync::Download;

// A copy is the device's own only when the device made it of the same run; an unknown number on either side is no
// other run.
TEST(RunSync, ALoginCopyIsTheDevicesOwnOnlyWhenItMadeItOfItsRun) {
    struct Case {
        const char* Name;
        std::uint64_t Copy;
        int Named;
        std::uint64_t Held;
        Download Decision;
        bool IsOlderSave = false;
    };
    for (const Case& test : {
             Case{"known, moved on since", KNOWN, 1, NEWER, Download::KeepOwn},
             Case{"sent, moved on since", SENT, 1, NEWER, Download::KeepOwn},
             Case{"known, as held", KNOWN, 1, KNOWN, Download::ReplaceWithOwn},
             Case{"known, of a run not numbered", KNOWN, 0, NEWER, Download::KeepOwn},
             Case{"never made here", OTHER, 1, NEWER, Download::ReplaceWithOther},
             Case{"known, but of another run", KNOWN, 2, NEWER, Download::ReplaceWithOther},
             Case{"sent, but of another run", SENT, 2, NEWER, Download::ReplaceWithOther},
             // Across an update: the server names 0 a run that it holds from before runs were numbered.
             Case{"an older save's, held from then", KNOWN, 0, NEWER, Download::KeepOwn, true},
             Case{"an older save's, alike to a run numbered since", KNOWN, 1, NEWER, Download::ReplaceWithOther, true},
             Case{"an older save's sent, alike to a run numbered since", SENT, 1, SENT, Download::ReplaceWithOther,
                  true},
         }) {
        SCOPED_TRACE(test.Name);
        RunSync sync = test.IsOlderSave ? OlderDevice() : Device();
        EXPECT_EQ(sync.OnLoginCopy(test.Copy, test.Named, test.Held), test.Decision);
        EXPECT_EQ(std::pair(sync.KnownCopy, sync.KnownRun), std::pair(test.Copy, test.Named));
        EXPECT_EQ(sync.SentCopy, test.Decision == Download::KeepOwn ? SENT : 0);
    }
}

// What the device kept of its run goes with it: a defeat with any copy but its own as it stands, what it owes with a
// copy of another run.
TEST(RunSync, AWrittenCopyKeepsWhatTheDeviceKeptOnlyOfItsOwnRun) {
    struct Case {
        const char* Name;
        std::uint64_t Copy;
        int Named;
        bool KeepsDefeat, KeepsOwed;
        bool IsOlderSave = false;
    };
    for (const Case& test :
         {Case{"own, as held", KNOWN, 1, true, true}, Case{"unnumbered, as held", KNOWN, 0, true, true},
          Case{"own run, played elsewhere", OTHER, 1, false, true}, Case{"another run, alike", KNOWN, 2, false, false},
          Case{"an older save's, held from then", KNOWN, 0, true, true, true},
          Case{"an older save's, alike to a run numbered since", KNOWN, 1, false, false, true}}) {
        SCOPED_TRACE(test.Name);
        RunSync sync = test.IsOlderSave ? OlderDevice() : Device();
        if (test.IsOlderSave) sync.Owed = {StartAt(HERE)};
        sync.Owed.push_back(WinAt(HERE));
        sync.Owed.push_back({.Kind = OwedKind::Result, .LevelID = HERE, .IsWin = true});
        sync.OnCopyWritten(test.Copy, test.Named, KNOWN);
        EXPECT_EQ(sync.LostLevelID != 0, test.KeepsDefeat);
        EXPECT_EQ(Owes(sync, OwedKind::Start), test.KeepsOwed);
        EXPECT_EQ(Owes(sync, OwedKind::Win), test.KeepsOwed);
        EXPECT_EQ(Owes(sync, OwedKind::Result), test.KeepsOwed);
        EXPECT_EQ(sync.RunNumber, test.Named);
    }
}

TEST(RunSync, WhatIsOwedIsPaidByItsOwnAnswerAndSentOnlyWhereTheRunStands) {
    RunSync sync = Device();
    const RunPlace here{.LevelID = HERE};
    ASSERT_TRUE(sync.StartToSend(here));
    EXPECT_FALSE(sync.StartToSend({.LevelID = HERE + 1}));
    EXPECT_FALSE(sync.StartToSend({}));
    EXPECT_EQ(sync.ReportedRun(here), 1) << "a later level's start goes on with its run";
    const RunPlace first{.LevelID = RunPay::LevelIDOf(CHAPTER, 0)};
    RunSync opening = Device();
    opening.Owed = {StartAt(first.LevelID)};
    EXPECT_EQ(opening.ReportedRun(first), 0)
        << "the answer to a chapter's first start may name a run new to the device";

    EXPECT_FALSE(sync.OnStartAnswer(StartAt(HERE - 1), 0)) << "another level's answer pays nothing";
    EXPECT_TRUE(sync.OnStartAnswer(StartAt(HERE), 3));
    EXPECT_FALSE(sync.StartToSend(here));
    EXPECT_TRUE(OlderDevice().OnStartAnswer({}, 0)) << "the first answer tells that the server numbers runs";
    EXPECT_EQ(sync.ReportedRun(here), 3);
    EXPECT_FALSE(sync.OnStartAnswer(StartAt(HERE), 0)) << "a refusal names no run";
    EXPECT_EQ(sync.RunNumber, 3);

    sync.Owed.push_back(WinAt(HERE));
    EXPECT_EQ(ToSendOf(sync, here, OwedKind::Win).size(), 1u);
    EXPECT_FALSE(sync.OnWinAnswer(HERE + 1));
    EXPECT_TRUE(sync.OnWinAnswer(HERE));
    EXPECT_TRUE(ToSendOf(sync, here, OwedKind::Win).empty());
}

// A refused start is owed no more, wherever the run stands; only one of the level where the run stands sends the
// device to the server's copy, which the run follows where it stands elsewhere and ends where it stands nowhere or at
// the refused level, so that a second refusal cannot follow the first.
TEST(RunSync, ARefusedStartIsOwedNoMoreAndLeadsToTheServersCopyOnce) {
    using enum RunSync::RefusedStart;
    struct Case {
        const char* Name;
        int Refused;
        RunPlace Place;
        RunSync::RefusedStart Decision;
    };
    for (const Case& test : {
             Case{"where the run stands", HERE, {.LevelID = HERE}, ReplaceWithCopy},
             Case{"a level that the run has left", HERE, {.LevelID = HERE + 1}, Ignore},
             Case{"with no run", HERE, {}, Ignore},
         }) {
        SCOPED_TRACE(test.Name);
        RunSync sync = Device();
        EXPECT_EQ(sync.OnStartRefused(StartAt(test.Refused), test.Place), test.Decision);
        EXPECT_FALSE(Owes(sync, OwedKind::Start));
        EXPECT_EQ(sync.RunNumber, 1);
    }
    RunSync sync = Device();
    sync.OnStartRefused(StartAt(HERE - 1), {.LevelID = HERE - 1});
    EXPECT_TRUE(Owes(sync, OwedKind::Start)) << "another level's refusal pays nothing";
    EXPECT_TRUE(RunSync::GoesOnAfterRefusal(HERE, {.LevelID = HERE - 2}));
    EXPECT_FALSE(RunSync::GoesOnAfterRefusal(HERE, {.LevelID = HERE})) << "refused there again";
    EXPECT_FALSE(RunSync::GoesOnAfterRefusal(HERE, {}));
}

// A chapter level's result is owed behind its level's start and goes where the run stands since, as a result kept
// after a stop does; a refusal of that start where the run stands takes the result with it, and a kept report dropped
// at a login drops it.
TEST(RunSync, AChapterResultGoesBehindItsStartAndNoFurtherThanARefusalOfIt) {
    const OwedStep won{.Kind = OwedKind::Result, .LevelID = HERE, .Run = 1, .IsWin = true};
    RunSync sync = Device();
    EXPECT_TRUE(sync.OnLevelResult(won));
    EXPECT_FALSE(sync.OnLevelResult(won)) << "owed once";
    EXPECT_THAT(sync.ToSend({.LevelID = HERE}), ElementsAre(StartAt(HERE), won));
    EXPECT_THAT(sync.ToSend({}), ElementsAre(won)) << "a result kept after its run ended on the device";

    RunSync left = sync;
    EXPECT_EQ(left.OnStartRefused(StartAt(HERE), {.LevelID = HERE + 1}), RunSync::RefusedStart::Ignore);
    EXPECT_THAT(left.Owed, ElementsAre(won)) << "a level that the run has left keeps its result";
    EXPECT_TRUE(left.OnResultAnswer(won));
    EXPECT_TRUE(left.Owed.empty());

    RunSync refused = sync;
    EXPECT_EQ(refused.OnStartRefused(StartAt(HERE), {.LevelID = HERE}), RunSync::RefusedStart::ReplaceWithCopy);
    EXPECT_TRUE(refused.Owed.empty()) << "the result of a refused level goes no further";

    RunSync dropped = sync;
    DropStarts(dropped);
    EXPECT_TRUE(dropped.OnReportDropped());
    EXPECT_TRUE(dropped.Owed.empty());
}

// A kept report whose answer never came, at the next start of the game.
TEST(RunSync, AKeptDefeatIsDroppedOnlyWhereTheServerHeardTheStartAndStillStands) {
    struct Case {
        const char* Name;
        int Run;  // Named by the report.
        RunPlace Place;
        bool IsStartOwed;
        RunSync::KeptReport Fate;
        bool IsWin = true;
        int DevicesRun = 1;
    };
    using enum RunSync::KeptReport;
    for (const Case& test : {
             Case{"a defeat stands, start heard", 1, {.LevelID = HERE}, false, Drop, false},
             Case{"a win stands, start heard", 1, {.LevelID = HERE}, false, Ask},
             Case{"stands, start owed", 0, {.LevelID = HERE}, true, SendStartThenAsk},
             Case{"settled: the run is gone", 1, {}, false, Ask},
             Case{"the run stands elsewhere", 1, {.LevelID = HERE + 1}, false, Ask},
             Case{"another run at its level", 2, {.LevelID = HERE}, false, Ask},
             Case{"an endless run stands", 1, {.LevelID = 7, .IsEndless = true}, false, Drop, false},
             // Kept from before runs were numbered, or its answer lost after its start's: the server tells.
             Case{"naming no run, beside a numbered run", 0, {.LevelID = HERE}, false, Ask, false},
             Case{"naming no run, endless", 0, {.LevelID = 7, .IsEndless = true}, false, Ask, false},
             Case{"naming no run, beside a run held unnumbered", 0, {.LevelID = HERE}, false, Drop, false, 0},
             // An endless give-up of a save that kept no start owed: the server may not have heard the level's start.
             Case{"naming no run, endless, beside a run held unnumbered",
                  0,
                  {.LevelID = 7, .IsEndless = true},
                  false,
                  Ask,
                  false,
                  0},
         }) {
        SCOPED_TRACE(test.Name);
        RunSync sync = Device();
        sync.RunNumber = test.DevicesRun;
        if (!test.IsStartOwed) DropStarts(sync);
        if (test.Place.IsEndless) DropStarts(sync);
        const ShownResult reported{
            .IsWin = test.IsWin, .ChapterID = CHAPTER, .LevelIdx = LEVEL, .IsReported = true, .Run = test.Run};
        EXPECT_EQ(sync.OnStartOfGame(reported, test.Place), test.Fate);
    }
}

// A change of the coins is owed under its own number where it was made, sent only while the run stands there with
// its start answered, and paid by its own answer, by the level's start that carries the coins, or by the run's end;
// only a copy that the device did not make of its run drops it.
TEST(RunSync, ACoinChangeIsOwedUntilItsAnswerOrSomethingThatCarriesOrDropsIt) {
    const RunPlace here{.LevelID = HERE};
    RunSync sync = Device();
    DropStarts(sync);
    const int first = sync.OnCoinChange(here, true, 40, 0).Step;
    const int second = sync.OnCoinChange(here, false, 15, 0).Step;
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(ToSendOf(sync, here, OwedKind::Coin).size(), 2u);
    EXPECT_TRUE(ToSendOf(sync, {.LevelID = HERE + 1}, OwedKind::Coin).empty()) << "made at another level";
    EXPECT_FALSE(sync.OnCoinAnswer(second + 1));
    EXPECT_TRUE(sync.OnCoinAnswer(first));
    EXPECT_FALSE(sync.OwesCoin(first));
    EXPECT_TRUE(sync.OwesCoin(second));

    struct Case {
        const char* Name;
        std::function<void(RunSync&)> Event;
        bool KeepsOwed;
    };
    for (const Case& test : {
             Case{"the level's start, which carries the coins", [](RunSync& one) { one.OnLevelStart(StartAt(HERE)); },
                  false},
             Case{"a login's copy of its own run", [](RunSync& one) { one.OnLoginCopy(KNOWN, 1, NEWER); }, true},
             Case{"a login's copy made elsewhere", [](RunSync& one) { one.OnLoginCopy(OTHER, 1, NEWER); }, false},
             Case{"a login's copy that is the run as held", [](RunSync& one) { one.OnLoginCopy(OTHER, 2, OTHER); },
                  true},
             Case{"a copy that replaces the run whatever it holds",
                  [](RunSync& one) { one.OnReplacedWithCopy(KNOWN, 1); }, false},
             Case{"the run's end", [](RunSync& one) { one.OnRunEnd(false); }, false},
         }) {
        SCOPED_TRACE(test.Name);
        RunSync one = sync;
        test.Event(one);
        EXPECT_EQ(one.OwesCoin(second), test.KeepsOwed);
    }
    // The next change has a number of its own whatever went before.
    sync.OnRunEnd(false);
    EXPECT_EQ(sync.OnCoinChange(here, true, 5, 0).Step, second + 1);
    sync.OnLevelStart(StartAt(HERE));
    EXPECT_TRUE(ToSendOf(sync, here, OwedKind::Coin).empty()) << "the start is owed, and carries the coins";
}

// A device keeps the first series that it draws, and numbers each change in the series that it held then: one owed
// from before it still goes under none.
TEST(RunSync, ACoinChangeCountsInTheSeriesThatTheDeviceHeldWhenItWasMade) {
    const RunPlace here{.LevelID = HERE};
    RunSync sync;
    EXPECT_EQ(sync.OnCoinChange(here, true, 5, 0).Series, 0);
    EXPECT_FALSE(sync.OnCoinSeries(0));
    EXPECT_TRUE(sync.OnCoinSeries(7));
    EXPECT_FALSE(sync.OnCoinSeries(8)) << "a device keeps the series that it has";
    EXPECT_EQ(sync.OnCoinChange(here, true, 5, 0).Series, 7);
    EXPECT_EQ(ToSendOf(sync, here, OwedKind::Coin).front().Series, 0);
}

TEST(RunSync, TheScreenShowsAFirstPassHalvedOfWhatWasPaid) {
    EXPECT_EQ(RunSync::ShownDiamonds(2000, true), 1000);
    EXPECT_EQ(RunSync::ShownDiamonds(120, false), 120);
    EXPECT_EQ(RunSync::PaidDiamonds(RunSync::ShownDiamonds(2000, true), true), 2000);
}

TEST(RunSync, AnotherAccountForgetsTheCopiesThatAnEndedRunKeeps) {
    RunSync sync = Device();
    sync.OnRunEnd(false);
    EXPECT_EQ(std::tuple(sync.LostLevelID, sync.RunNumber, Owes(sync, OwedKind::Start)), std::tuple(0, 0, false));
    EXPECT_EQ(std::pair(sync.KnownCopy, sync.KnownRun), std::pair(KNOWN, 1));
    sync.OnRunEnd(true);
    EXPECT_EQ(std::tuple(sync.KnownCopy, sync.SentCopy, sync.KnownRun), std::tuple(0u, 0u, 0));
}

// What is owed keeps the order in which the run made it, each step once: a level's start, its win, the next level's
// start. A start replaces one of its level, drops one that leads to no win owed (heard already, or to be refused), and
// carries the coins, as does its sending; only what leads to the run's place goes.
TEST(RunSync, WhatIsOwedGoesInTheOrderInWhichItWasMadeAndOnlyWhereItLeads) {
    using enum OwedKind;
    const int won = HERE, next = HERE + 1;
    const auto kinds = [](const std::vector<OwedStep>& steps) {
        std::vector<std::pair<OwedKind, int>> listed;
        for (const OwedStep& step : steps) listed.emplace_back(step.Kind, step.LevelID);
        return listed;
    };
    RunSync sync;
    sync.OnLevelStart(StartAt(won));
    sync.OnCoinChange({.LevelID = won}, true, 5, 1);
    sync.OnEndlessWin({.LevelID = next, .IsEndless = true});
    sync.OnCoinChange({.LevelID = next}, true, 5, 1);
    const RunPlace there{.LevelID = next, .IsEndless = true};
    EXPECT_THAT(kinds(sync.ToSend(there)), ElementsAre(Pair(Start, won), Pair(Win, next), Pair(Coin, next)))
        << "the won level's start and win lead to where the run stands";
    EXPECT_THAT(kinds(sync.ToSend({.LevelID = won, .IsEndless = true})),
                ElementsAre(Pair(Start, won), Pair(Coin, won)));
    EXPECT_TRUE(sync.OnLevelStart(StartAt(next)));
    EXPECT_THAT(kinds(sync.Owed), ElementsAre(Pair(Start, won), Pair(Win, next), Pair(Start, next)))
        << "the next start goes after the win, and carries the coins";
    EXPECT_FALSE(sync.OnLevelStart(StartAt(next))) << "the same start owed again changes nothing";
    const OwedStep revive{.Kind = Start, .LevelID = next, .IsRevive = true};
    sync.OnLevelStart(revive);
    EXPECT_THAT(kinds(sync.Owed), ElementsAre(Pair(Start, won), Pair(Win, next), Pair(Start, next)));
    EXPECT_EQ(sync.Owed.back(), revive) << "a start replaces one of its level";

    EXPECT_TRUE(sync.OnStartAnswer(StartAt(won), 1));
    EXPECT_TRUE(sync.OnWinAnswer(next));
    EXPECT_FALSE(sync.OnStartAnswer(StartAt(next), 1)) << "an answer pays only the start that it carries";
    EXPECT_THAT(kinds(sync.ToSend(there)), ElementsAre(Pair(Start, next)));
    sync.OnCoinChange(there, false, 3, 2);
    EXPECT_TRUE(sync.OnStartSent()) << "the start carries the coins as it goes";
    EXPECT_THAT(kinds(sync.Owed), ElementsAre(Pair(Start, next)));

    RunSync chapter;
    chapter.OnLevelStart(StartAt(won));
    EXPECT_TRUE(chapter.ToSend({.LevelID = next}).empty()) << "a start of a level that the run has left leads nowhere";
    chapter.OnLevelStart(StartAt(next));
    EXPECT_THAT(kinds(chapter.Owed), ElementsAre(Pair(Start, next))) << "and the next start drops it";
}

// An older save kept a start, the endless win (as the level that it moved the run on to) and the changes of the coins
// in slots of their own, written as that version wrote them: they are read into one list in the order in which the run
// made them, a start before the changes of its level, those before the win that leaves it, that before the next start.
TEST(RunSync, AnOlderSavesOwedSlotsAreReadInTheOrderInWhichTheRunMadeThem) {
    const int next = HERE + 1;
    const auto coin = [](int step, int levelID) {
        return Json{{"Step", step}, {"LevelID", levelID}, {"IsGain", true}, {"Coins", 5}, {"Reason", 1}, {"Series", 0}};
    };
    struct Case {
        const char* Name;
        Json Entry;
        std::vector<std::pair<OwedKind, int>> Owed;  // Kind and level id, in order.
    };
    using enum OwedKind;
    for (const Case& test :
         {Case{"nothing owed", Json{{"StartOwed", nullptr}, {"WinOwed", 0}, {"CoinsOwed", Json::array()}}, {}},
          Case{"a start and the changes after it",
               Json{{"StartOwed", {{"LevelID", HERE}, {"IsShop", false}, {"IsRevive", false}}},
                    {"WinOwed", 0},
                    {"CoinsOwed", Json::array({coin(1, HERE), coin(2, HERE)})}},
               {{Start, HERE}, {Coin, HERE}, {Coin, HERE}}},
          Case{"a level's start and its win, both unheard, then a change at the next",
               Json{{"StartOwed", {{"LevelID", HERE}, {"IsShop", false}, {"IsRevive", true}}},
                    {"WinOwed", next},
                    {"CoinsOwed", Json::array({coin(3, next), coin(2, HERE)})}},
               {{Start, HERE}, {Coin, HERE}, {Win, next}, {Coin, next}}},
          Case{"a win, then the next level's start",
               Json{{"StartOwed", {{"LevelID", next}, {"IsShop", true}, {"IsRevive", false}}}, {"WinOwed", next}},
               {{Win, next}, {Start, next}}}}) {
        SCOPED_TRACE(test.Name);
        RunSync sync;
        FromJson(test.Entry, sync);
        sync.ReadOlderOwed();
        std::vector<std::pair<OwedKind, int>> owed;
        for (const OwedStep& step : sync.Owed) owed.emplace_back(step.Kind, step.LevelID);
        EXPECT_EQ(owed, test.Owed);
        EXPECT_EQ(std::tuple(sync.StartOwed.has_value(), sync.WinOwed, sync.CoinsOwed.size()),
                  std::tuple(false, 0, 0u));
        RunSync again = sync;
        again.ReadOlderOwed();
        EXPECT_EQ(again.Owed, sync.Owed) << "read twice, it is read once";
    }
    RunSync sync;
    FromJson(Json{{"StartOwed", {{"LevelID", HERE}, {"IsShop", true}, {"IsRevive", true}}},
                  {"CoinsOwed", Json::array({coin(7, HERE)})}},
             sync);
    sync.ReadOlderOwed();
    ASSERT_EQ(sync.Owed.size(), 2u);
    EXPECT_EQ(sync.Owed[0], (OwedStep{.Kind = Start, .LevelID = HERE, .IsShop = true, .IsRevive = true}));
    EXPECT_EQ(sync.Owed[1],
              (OwedStep{.Kind = Coin, .LevelID = HERE, .Step = 7, .IsGain = true, .Coins = 5, .Reason = 1}));
}

}  // namespace
}  // namespace threefold
