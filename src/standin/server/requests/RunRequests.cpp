// The stored runs of both kinds: their starts, their coins, their levels won, and the settlement of their results.

#include "standin/server/requests/RunRequests.h"

#include "data/tables/RunPay.h"
#include "engine/core/Log.h"
#include "net/wire/AnswerCodes.h"
#include "net/wire/RunSteps.h"
#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

// What an endless run stores as its chapter: any but 0, which stands for no run.
constexpr std::uint32_t ENDLESS_RUN_CHAPTER = 1;

// The run-state fields have the same numbers in the upload, the stored record and the download.
void CopyRun(const ProtoMessage& from, ProtoMessage& to) {
    to.ParseFromString(from.SerializeAsString());
    to.DiscardUnknownFields();
}

template <class Answer, class Result>
Answer WithResult(Answer answer, Result result) {
    answer.set_result(result);
    return answer;
}

}  // namespace

game::S2CWarGet RunRequests::GetRun(Exchange& exchange, const game::C2SWarGet& request) {
    game::S2CWarGet answer;
    if (request.typ() < exchange.Player.Runs.size()) {
        CopyRun(exchange.Player.Runs[request.typ()].Value, answer);
        answer.set_run(exchange.Player.RunRecords[request.typ()].OpenNumber());
    } else {
        answer.set_result(em::TYP_ERR);
    }
    answer.set_typ(request.typ());
    return answer;
}

namespace {

RunRecord& ChapterRecord(Account& player) {
    return player.RunRecords[static_cast<int>(RunKind::Chapter)];
}

RunRecord& EndlessRecord(Account& player) {
    return player.RunRecords[static_cast<int>(RunKind::Endless)];
}

// The first chapter, and each one after a chapter whose final win the server has settled.
bool IsOpenedChapter(const Exchange& exchange, std::uint32_t chapter) {
    const std::uint32_t lastPassed =
        std::max<std::uint32_t>(exchange.Profile.unlockchapternew(), Account::FIRST_CHAPTER - 1);
    return chapter >= Account::FIRST_CHAPTER && chapter <= lastPassed + 1;
}

bool IsKnownLevel(const Exchange& exchange, std::uint32_t chapter, std::uint32_t level) {
    return exchange.Content.Chapters.Find(chapter) &&
           static_cast<int>(level) < exchange.Content.LevelCount(static_cast<int>(chapter));
}

RunReport ReportOf(const Exchange& exchange, std::uint32_t run) {
    return {.Run = static_cast<int>(run), .Start = exchange.Start};
}

// The copy is the device's word, and is only shown to another device of the account: it is kept only for the run that
// the server opened (see RunRecord::IsChapterCopy). An empty copy, of a run that ended on the device, holds no run.
bool IsCopyOfOpenRun(Exchange& exchange, RunKind kind, const game::C2SWarSet& copy) {
    if (copy.chapter() == 0 || exchange.TakesJumps) return true;
    const RunRecord& record = exchange.Player.RunRecords[static_cast<int>(kind)];
    if (kind == RunKind::Endless) return copy.chapter() == ENDLESS_RUN_CHAPTER && record.IsEndlessCopy(copy.level());
    if (!IsKnownLevel(exchange, copy.chapter(), copy.level())) return false;
    const int levelID = RunPay::LevelIDOf(copy.chapter(), copy.level());
    return record.IsChapterCopy(levelID, RunPay::IsFirstLevel(levelID) && IsOpenedChapter(exchange, copy.chapter()));
}

}  // namespace

game::S2CWarSet RunRequests::SetRun(Exchange& exchange, const game::C2SWarSet& request) {
    if (request.typ() >= exchange.Player.Runs.size()) return WithResult(game::S2CWarSet{}, em::TYP_ERR);
    if (!IsCopyOfOpenRun(exchange, static_cast<RunKind>(request.typ()), request)) {
        Log::Warning("Stand-in server: refused a copy of run kind {0} at level {1} of {2}", request.typ(),
                     request.level(), request.chapter());
        return WithResult(game::S2CWarSet{}, em::TARGET_NOT_FIND);
    }
    CopyRun(request, exchange.Player.Runs[request.typ()].Value);
    return {};
}

namespace {

bool StartsLevel(Exchange& exchange, RunKind kind, const game::C2SWarFight& request) {
    RunRecord& record = exchange.Player.RunRecords[static_cast<int>(kind)];
    if (kind == RunKind::Endless) return record.HearEndlessStart(static_cast<int>(request.level()), exchange.Start);
    const int levelID = RunPay::LevelIDOf(request.chapter(), request.level());
    return record.HearChapterStart({.LevelID = levelID,
                                    .IsKnownLevel = IsKnownLevel(exchange, request.chapter(), request.level()),
                                    .IsOpenedChapter = IsOpenedChapter(exchange, request.chapter()),
                                    .IsRevive = request.typ2() != 0,
                                    .TakesJumps = exchange.TakesJumps,
                                    .Start = exchange.Start});
}

}  // namespace

// The fight is the device's, and so are the coins and the army that it starts with; where the run stands is the
// server's. The awakening trial is no run: its start lets its slot open.
game::S2CWarFight RunRequests::StartLevel(Exchange& exchange, const game::C2SWarFight& request) {
    Account& player = exchange.Player;
    game::S2CWarFight answer;
    answer.set_typ(request.typ());
    if (request.typ() >= player.Coins.size()) return WithResult(answer, REFUSED);
    const bool isRun = request.typ() < player.RunRecords.size();
    if (isRun && !StartsLevel(exchange, static_cast<RunKind>(request.typ()), request)) {
        Log::Warning(
            "Stand-in server: refused the start of level {0} of {1} in run kind {2} (revive {3}); chapters "
            "passed up to {4}, the run {5}",
            request.level(), request.chapter(), request.typ(), request.typ2(), exchange.Profile.unlockchapternew(),
            player.RunRecords[request.typ()].Standing());
        return WithResult(answer, REFUSED);
    }
    const bool isTrial =
        StepKindOf(request.GetDescriptor()->name(), static_cast<int>(request.typ())) == OwedKind::TrialStart;
    if (isTrial && !HearTrialStart(exchange, request.chapter())) return WithResult(answer, REFUSED);
    // The device names the run by this number in the reports of its results.
    if (isRun) answer.set_run(player.RunRecords[request.typ()].OpenNumber());
    // The balance starts from here and not from an upload, whose coins can lag behind a purchase.
    player.Coins[request.typ()] = request.coin();
    player.CoinSteps[request.typ()] = 0;
    player.SeriesSteps[request.typ()].clear();
    answer.set_coin(request.coin());
    return answer;
}

game::S2CWarCoin RunRequests::ChangeCoins(Exchange& exchange, const game::C2SWarCoin& request) {
    game::S2CWarCoin answer;
    answer.set_typ(request.typ());
    answer.set_typ2(request.typ2());
    answer.set_num(request.num());
    answer.set_battletype(request.battletype());
    if (request.battletype() >= exchange.Player.Coins.size()) return WithResult(answer, REFUSED);

    std::uint32_t& coins = exchange.Player.Coins[request.battletype()];
    // Each series counts apart; a change with no number is new every time.
    std::uint32_t noStep = 0;
    std::uint32_t& lastStep = request.step() == 0 ? noStep
                              : request.series() == 0
                                  ? exchange.Player.CoinSteps[request.battletype()]
                                  : exchange.Player.SeriesSteps[request.battletype()][request.series()];
    // Carried out already: the answer that the device never had.
    answer.set_coin(coins);
    if (request.step() != 0 && request.step() <= lastStep) return answer;
    const bool isGain = static_cast<CoinChange>(request.typ()) == CoinChange::Gain;
    if (!isGain && coins < request.num()) return WithResult(answer, RESULT_COIN_LACK);
    coins = isGain ? AddCapped(coins, request.num()) : coins - request.num();
    if (request.step() != 0) lastStep = request.step();
    answer.set_coin(coins);
    return answer;
}

namespace {

int DiamondsOf(const IntList& items) {
    int diamonds = 0;
    for (const auto& [item, count] : ToItemPairs(items)) diamonds += item == IdOf(ItemType::Diamond) ? count : 0;
    return diamonds;
}

// The answer to a result's report: what its settlement paid, and the balance after it.
void AnswerSettled(Exchange& exchange, const SettledResult& result, game::S2CWarSetMapLvl& answer) {
    answer.set_goldadd(DiamondsOf(result.Paid));
    answer.set_gold(exchange.Profile.gold());
    answer.set_isfirst(result.IsFirstPass);
    answer.set_run(result.Run);
}

// Pays the open run's result, once, for either kind: grants it, closes the run with it, which keeps it for a video's
// double, and empties the server's copy, so that the next login takes a run that no longer offers the result again.
SettledResult SettleOpenRun(Exchange& exchange, RunKind kind, const RunReport& report, SettledResult result) {
    Account& player = exchange.Player;
    player.Grant(ToItemPairs(result.Paid));
    player.Runs[static_cast<int>(kind)] = {};
    return player.RunRecords[static_cast<int>(kind)].Settle(std::move(result), report,
                                                            kind == RunKind::Endless ? exchange.World.WeekEnd() : 0);
}

// A level won moves the account's progress; the final one's settles the run, and pays a first pass for a chapter not
// passed before. A defeat settles the run.
void EndChapterLevel(Exchange& exchange, const game::C2SWarSetMapLvl& request, const DataChapter& chapter,
                     int levelCount, game::S2CWarSetMapLvl& answer) {
    auto& profile = exchange.Profile;
    const std::uint32_t id = chapter.ChapterID;
    const int level = static_cast<int>(request.level());
    const bool isWin = static_cast<LevelReport>(request.typ()) == LevelReport::Won;
    const ChapterReport report{.From = ReportOf(exchange, request.run()),
                               .LevelID = RunPay::LevelIDOf(request.chapter(), request.level()),
                               .IsWin = isWin,
                               .IsFinal = level == levelCount - 1};
    const ChapterReportDecision decision = ChapterRecord(exchange.Player).HearChapterReport(report);
    using Kind = ChapterReportDecision::Kind;
    switch (decision.Decision) {
        case Kind::Refuse:
            Log::Warning("Stand-in server: refused the report {0} of level {1} of {2}", request.typ(), request.level(),
                         request.chapter());
            return answer.set_result(em::TARGET_NOT_FIND);
        case Kind::AnswerSettled:
            return AnswerSettled(exchange, decision.Settled, answer);
        case Kind::CountWin:
        case Kind::Settle:
            break;
    }
    if (isWin && std::pair<std::uint32_t, std::uint32_t>(id, level) > std::pair(profile.chapter(), profile.level())) {
        profile.set_chapter(id);
        profile.set_level(level);
    }
    if (decision.Decision == Kind::CountWin) return;

    const bool isFirstPass =
        isWin && RunPay::IsFirstPass(chapter.ChapterID, static_cast<int>(profile.unlockchapternew()));
    const int diamonds = isWin ? RunPay::FinalWinDiamonds(levelCount, chapter.VictoryGem, isFirstPass)
                               : RunPay::DefeatDiamonds(level, chapter.FailGem);
    const SettledResult settled = SettleOpenRun(exchange, RunKind::Chapter, report.From,
                                                {.LevelID = report.LevelID,
                                                 .IsWin = isWin,
                                                 .IsFirstPass = isFirstPass,
                                                 .Paid = {IdOf(ItemType::Diamond), diamonds}});
    AnswerSettled(exchange, settled, answer);
    if (!isWin) return;
    if (isFirstPass && chapter.ChapterID >= Account::FIRST_CHAPTER) profile.set_unlockchapternew(id);
    exchange.Player.AdvanceTasks(exchange.Content.Tasks, TaskCondition::PassChapter, 1);
}

}  // namespace

game::S2CWarSetMapLvl RunRequests::EndLevel(Exchange& exchange, const game::C2SWarSetMapLvl& request) {
    game::S2CWarSetMapLvl answer;
    answer.set_typ(request.typ());
    answer.set_chapter(request.chapter());
    answer.set_level(request.level());

    // A level's result and a double are steps of the run, told as the device's sender tells them.
    const std::optional<OwedKind> step = StepKindOf(request.GetDescriptor()->name(), static_cast<int>(request.typ()));
    if (step == OwedKind::Double) {
        const DoubleDecision decision =
            ChapterRecord(exchange.Player)
                .DoubleChapter(static_cast<int>(request.run()), RunPay::LevelIDOf(request.chapter(), request.level()));
        if (decision.IsRefused()) return WithResult(answer, em::RECEIVED_ERR);
        // Answered as a result's report is, so that the device books what was paid.
        exchange.Player.Grant(ToItemPairs(decision.Paid));
        answer.set_goldadd(DiamondsOf(decision.Paid));
        answer.set_gold(exchange.Profile.gold());
        answer.set_run(decision.Run);
        return answer;
    }

    const DataChapter* chapter = exchange.Content.Chapters.Find(request.chapter());
    const std::uint32_t levelCount = chapter ? exchange.Content.LevelCount(chapter->ChapterID) : 0;
    if (request.level() >= levelCount) return WithResult(answer, em::TARGET_NOT_FIND);
    if (step == OwedKind::Result) {
        EndChapterLevel(exchange, request, *chapter, static_cast<int>(levelCount), answer);
        return answer;
    }
    return WithResult(answer, em::TYP_ERR);
}

namespace {

// The endless challenge's runs: the entry that opens one, its levels won, its end and its double.

// Opens the run of an entry that the server took. The run is stored with it, so that a device which never heard the
// answer finds it.
void OpenEntrysRun(Exchange& exchange) {
    EndlessRecord(exchange.Player).OpenEntry(exchange.World.WeekEnd());
    game::DbWarData& run = exchange.Player.Runs[static_cast<int>(RunKind::Endless)].Value;
    run = {};
    run.set_chapter(ENDLESS_RUN_CHAPTER);
}

// An entry opens a run only once the endless challenge is open to the account, and spends one of its entries.
EndlessStartResult StartRun(Exchange& exchange, EndlessStartKind kind) {
    using enum EndlessStartResult;
    auto& profile = exchange.Profile;
    if (kind == EndlessStartKind::Continue) return EndlessRecord(exchange.Player).Continues() ? Started : WeekOver;
    if (!IsEndlessOpen(exchange)) return Locked;
    const bool isFree = kind == EndlessStartKind::FreeEntry;
    const std::uint32_t entries = isFree ? profile.cardchallenge() : profile.cardchallengead();
    if (entries == 0) return NoTicket;
    isFree ? profile.set_cardchallenge(entries - 1) : profile.set_cardchallengead(entries - 1);
    OpenEntrysRun(exchange);
    return Started;
}

void AnswerSettled(Exchange& exchange, const SettledResult& result, game::S2CChallengeSetLvl& answer) {
    for (const auto& [item, count] : ToItemPairs(result.Paid)) {
        if (item == IdOf(ItemType::Diamond)) answer.set_goldadd(count);
        if (item == IdOf(ItemType::RecastStone)) answer.set_numrecaststoneadd(count);
    }
    answer.set_gold(exchange.Profile.gold());
    answer.set_numrecaststone(exchange.Profile.numrecaststone());
    answer.set_run(result.Run);
}

// Pays the end of the open run that the report names for no more levels than the run has won here, once.
void SettleEndlessRun(Exchange& exchange, const RunReport& report, std::int64_t levelsReported,
                      game::S2CChallengeSetLvl& answer) {
    const std::optional<int> levelsWon = EndlessRecord(exchange.Player).EndlessLevelsToPay(report, levelsReported);
    if (!levelsWon) return answer.set_result(REFUSED);
    const EndlessChallengeRules rules(exchange.Content.Globals);
    const SettledResult settled = SettleOpenRun(exchange, RunKind::Endless, report,
                                                {.LevelsWon = *levelsWon,
                                                 .Paid = {IdOf(ItemType::Diamond), rules.EndDiamonds(*levelsWon),
                                                          IdOf(ItemType::RecastStone), rules.EndStones(*levelsWon)}});
    AnswerSettled(exchange, settled, answer);
}

// Doubles the settlement of the run and the week that the claim names, once (see RunRecord::IsOfWeek). An older
// client's claim names only the week.
void DoubleRun(Exchange& exchange, const game::C2SChallengeSetLvl& request, game::S2CChallengeSetLvl& answer) {
    const DoubleDecision decision =
        EndlessRecord(exchange.Player).DoubleEndless(static_cast<int>(request.run()), request.weekend());
    if (decision.IsWeekOver) return answer.set_result(static_cast<std::uint32_t>(EndlessStartResult::WeekOver));
    if (decision.IsRefused()) return answer.set_result(REFUSED);
    // Answered as the run's end is, so that the device books what was paid.
    exchange.Player.Grant(ToItemPairs(decision.Paid));
    AnswerSettled(exchange, {.Run = decision.Run, .Paid = decision.Paid}, answer);
}

}  // namespace

// A run opens only by an entry that the server took, and counts only the levels reported won in it.
game::S2CChallengeSetLvl RunRequests::ReportStep(Exchange& exchange, const game::C2SChallengeSetLvl& request) {
    Account& player = exchange.Player;
    const RunReport report = ReportOf(exchange, request.run());
    game::S2CChallengeSetLvl answer;
    answer.set_typ(request.typ());
    answer.set_lvl(request.lvl());
    // A level won, a run's end and its double are steps of the run, told as the device's sender tells them.
    const std::optional<OwedKind> step = StepKindOf(request.GetDescriptor()->name(), static_cast<int>(request.typ()));
    if (step == OwedKind::EndlessDouble) {
        DoubleRun(exchange, request, answer);
        return answer;
    }
    // The end of a run that the server has settled, sent again, gets what it paid then, also after its week.
    if (step == OwedKind::EndlessEnd) {
        if (const std::optional<SettledResult> settled =
                EndlessRecord(player).SettledEndOf(report, request.weekend())) {
            AnswerSettled(exchange, *settled, answer);
            return answer;
        }
    }
    if (request.weekend() != exchange.World.WeekEnd())
        return WithResult(answer, static_cast<std::uint32_t>(EndlessStartResult::WeekOver));

    switch (const auto kind = static_cast<EndlessStartKind>(request.typ())) {
        case EndlessStartKind::FreeEntry:
        case EndlessStartKind::Ticket:
        case EndlessStartKind::Continue:
            return WithResult(answer, static_cast<std::uint32_t>(StartRun(exchange, kind)));
    }
    if (step == OwedKind::Win) {
        const EndlessWinDecision decision = EndlessRecord(player).HearEndlessWin(report, request.lvl());
        if (decision != EndlessWinDecision::Refused) {
            // A counted win is the run's levels won.
            if (decision == EndlessWinDecision::Counted)
                player.EndlessScore = std::max(player.EndlessScore, static_cast<int>(request.lvl()));
            return answer;
        }
    }
    if (step == OwedKind::EndlessEnd) {
        SettleEndlessRun(exchange, report, request.lvl(), answer);
        return answer;
    }
    Log::Warning("Stand-in server: refused the endless report {0} of level {1}", request.typ(), request.lvl());
    return WithResult(answer, REFUSED);
}

// A request sent again whose first answer was a taken start. An entry that a store of before runs were numbered took
// left no record of its run, nor a copy of it: the entry sent again opens that run now, spending nothing more, while
// its week lasts and no run has been opened or held since. None of it was played: the device plays only once the entry
// is answered, and a report of the run ends what it may send again. An entry that this server took opened its run
// then, which a repeat leaves as it is, open, played or settled. A level start sent again is of the same start of the
// game as the first, whose reports that name no run are then of the run that it went on with.
void HearRepeat(Exchange& exchange, const ProtoMessage& request, const std::vector<CmdData>& firstAnswers) {
    if (const auto* start = dynamic_cast<const game::C2SWarFight*>(&request)) {
        if (start->typ() >= exchange.Player.RunRecords.size()) return;
        RunRecord& record = exchange.Player.RunRecords[start->typ()];
        for (const CmdData& answer : firstAnswers) {
            const auto* taken = dynamic_cast<const game::S2CWarFight*>(answer.Message.get());
            if (!taken || taken->result() != 0) continue;
            const int run = static_cast<int>(taken->run());
            if (static_cast<RunKind>(start->typ()) == RunKind::Endless) {
                record.HearRepeatedEndlessStart(run, static_cast<int>(start->level()), exchange.Start);
            } else {
                record.HearRepeatedChapterStart(run, RunPay::LevelIDOf(start->chapter(), start->level()),
                                                exchange.Start);
            }
        }
        return;
    }
    const auto* entry = dynamic_cast<const game::C2SChallengeSetLvl*>(&request);
    if (!entry) return;
    const auto kind = static_cast<EndlessStartKind>(entry->typ());
    if (kind != EndlessStartKind::FreeEntry && kind != EndlessStartKind::Ticket) return;
    const bool wasTaken = std::ranges::any_of(firstAnswers, [](const CmdData& answer) {
        const auto* taken = dynamic_cast<const game::S2CChallengeSetLvl*>(answer.Message.get());
        return taken && taken->result() == static_cast<std::uint32_t>(EndlessStartResult::Started);
    });
    if (EndlessRecord(exchange.Player).OpensOnRepeatedEntry(wasTaken, entry->weekend(), exchange.World.WeekEnd()))
        OpenEntrysRun(exchange);
}

void Routes::AddRunRequests() {
    Add(RunRequests::GetRun);
    Add(RunRequests::SetRun);
    Add(RunRequests::StartLevel);
    Add(RunRequests::ChangeCoins);
    Add(RunRequests::EndLevel);
    Add(RunRequests::ReportStep);
}

}  // namespace threefold::standin
