// The stored runs of both kinds: their starts, their coins, their levels won, and the settlement of their results.

#include "engine/core/Log.h"
#include "net/wire/AnswerCodes.h"
#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

constexpr int FIRST_PASS_FACTOR = 2;
// What an endless run stores as its chapter: any but 0, which stands for no run.
constexpr std::uint32_t ENDLESS_RUN_CHAPTER = 1;

// The run-state fields have the same numbers in the upload, the stored record and the download.
void CopyRun(const ProtoMessage& from, ProtoMessage& to) {
    to.ParseFromString(from.SerializeAsString());
    to.DiscardUnknownFields();
}

void GetRun(Exchange& exchange, const game::C2SWarGet& request, game::S2CWarGet& answer) {
    if (request.typ() < exchange.Player.Runs.size()) {
        CopyRun(exchange.Player.Runs[request.typ()].Value, answer);
        answer.set_run(exchange.Player.RunRecords[request.typ()].OpenNumber());
    } else {
        answer.set_result(em::TYP_ERR);
    }
    answer.set_typ(request.typ());
}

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

// The copy is of a run that the server opened, where it stands or where the device may have moved it since: the level
// after it, whose start or whose win's report may still be on the way. A chapter's run begins at the first level of
// an opened chapter before its start is heard. An empty copy, of a run that ended on the device, holds no run.
bool IsCopyOfOpenRun(Exchange& exchange, RunKind kind, const game::C2SWarSet& copy) {
    if (copy.chapter() == 0 || exchange.TakesJumps) return true;
    const RunRecord& record = exchange.Player.RunRecords[static_cast<int>(kind)];
    if (kind == RunKind::Endless) {
        const std::int64_t level = copy.level();
        return copy.chapter() == ENDLESS_RUN_CHAPTER && record.IsOpen &&
               (level == record.LevelID || level == std::int64_t{record.LevelID} + 1);
    }
    if (!exchange.Content.Chapters.Find(copy.chapter()) ||
        static_cast<int>(copy.level()) >= exchange.Content.LevelCount(static_cast<int>(copy.chapter())))
        return false;
    if (copy.level() == 0 && IsOpenedChapter(exchange, copy.chapter())) return true;
    const int levelID = LevelIDOf(copy.chapter(), copy.level());
    return record.IsOpen && (levelID == record.LevelID || levelID == record.LevelID + 1);
}

// The copy is the device's word, and is only shown to another device of the account: it is kept only for the run that
// the server opened.
void SetRun(Exchange& exchange, const game::C2SWarSet& request, game::S2CWarSet& answer) {
    if (request.typ() >= exchange.Player.Runs.size()) return answer.set_result(em::TYP_ERR);
    if (!IsCopyOfOpenRun(exchange, static_cast<RunKind>(request.typ()), request)) {
        Log::Warning("Stand-in server: refused a copy of run kind {0} at level {1} of {2}", request.typ(),
                     request.level(), request.chapter());
        return answer.set_result(em::TARGET_NOT_FIND);
    }
    CopyRun(request, exchange.Player.Runs[request.typ()].Value);
}

// A chapter run opens only at the first level of a chapter that the account has opened, and goes on only to the level
// after one that it has won, or starts the same level again: a revive after its defeat, or the same start sent again.
// A revive of the level whose result the server has settled goes on with a run that is over.
bool StartsChapterLevel(Exchange& exchange, const game::C2SWarFight& request) {
    RunRecord& record = ChapterRecord(exchange.Player);
    const int levelID = LevelIDOf(request.chapter(), request.level());
    if (!exchange.Content.Chapters.Find(request.chapter())) return false;
    if (!exchange.TakesJumps && !IsOpenedChapter(exchange, request.chapter())) return false;
    if (static_cast<int>(request.level()) >= exchange.Content.LevelCount(static_cast<int>(request.chapter())))
        return false;
    const bool opensHere = request.level() == 0 || exchange.TakesJumps;
    // A run held from before runs were numbered that a chapter begins anew is a run of its own, which the server
    // numbers.
    if (!record.IsOpen || (record.IsUnnumbered() && request.level() == 0 && record.LevelID != levelID)) {
        const bool isSettledLevel = !record.IsOpen && record.Settled.IsSome() && record.Settled.LevelID == levelID;
        if (!opensHere || (isSettledLevel && request.typ2() != 0)) return false;
        record.Open(levelID);
        return true;
    }
    if (record.LevelID == levelID) return true;
    const bool isNextLevel = request.level() != 0 && record.LevelID == levelID - 1 && record.IsLevelWon.value_or(true);
    if (!isNextLevel && !opensHere) return false;
    // The first level of a chapter begins the run anew there.
    record.LevelID = levelID;
    record.IsLevelWon = false;
    return true;
}

// An endless run plays the level after those that it has won.
bool StartsEndlessLevel(Exchange& exchange, const game::C2SWarFight& request) {
    RunRecord& record = EndlessRecord(exchange.Player);
    if (!record.IsOpen || static_cast<std::int64_t>(request.level()) != record.LevelID) return false;
    record.IsNextStarted = true;
    return true;
}

// The fight is the device's, and so are the coins and the army that it starts with; where the run stands is the
// server's. The awakening trial is no run: its start lets its slot open.
void StartLevel(Exchange& exchange, const game::C2SWarFight& request, game::S2CWarFight& answer) {
    Account& player = exchange.Player;
    answer.set_typ(request.typ());
    if (request.typ() >= player.Coins.size()) return answer.set_result(REFUSED);
    const auto kind = static_cast<RunKind>(request.typ());
    const bool isRun = request.typ() < player.RunRecords.size();
    const bool isTaken = !isRun || (kind == RunKind::Chapter ? StartsChapterLevel(exchange, request)
                                                             : StartsEndlessLevel(exchange, request));
    if (!isTaken) {
        const RunRecord& record = player.RunRecords[request.typ()];
        Log::Warning(
            "Stand-in server: refused the start of level {0} of {1} in run kind {2} (revive {3}); chapters "
            "passed up to {4}, the run {5} at {6}",
            request.level(), request.chapter(), request.typ(), request.typ2(), exchange.Profile.unlockchapternew(),
            record.IsOpen ? "open" : "closed", record.LevelID);
        return answer.set_result(REFUSED);
    }
    if (request.typ() == AWAKENING_MODE && !HearTrialStart(exchange, request.chapter()))
        return answer.set_result(REFUSED);
    // The device names the run by this number in the reports of its results.
    if (isRun) answer.set_run(player.RunRecords[request.typ()].OpenNumber());
    // The balance starts from here and not from an upload, whose coins can lag behind a purchase.
    player.Coins[request.typ()] = request.coin();
    player.CoinSteps[request.typ()] = 0;
    player.SeriesSteps[request.typ()].clear();
    answer.set_coin(request.coin());
}

void ChangeCoins(Exchange& exchange, const game::C2SWarCoin& request, game::S2CWarCoin& answer) {
    answer.set_typ(request.typ());
    answer.set_typ2(request.typ2());
    answer.set_num(request.num());
    answer.set_battletype(request.battletype());
    if (request.battletype() >= exchange.Player.Coins.size()) return answer.set_result(REFUSED);

    std::uint32_t& coins = exchange.Player.Coins[request.battletype()];
    // Each series counts apart; a change with no number is new every time.
    std::uint32_t noStep = 0;
    std::uint32_t& lastStep = request.step() == 0 ? noStep
                              : request.series() == 0
                                  ? exchange.Player.CoinSteps[request.battletype()]
                                  : exchange.Player.SeriesSteps[request.battletype()][request.series()];
    // Carried out already: the answer that the device never had.
    if (request.step() != 0 && request.step() <= lastStep) return answer.set_coin(coins);
    answer.set_coin(coins);
    const bool isGain = static_cast<CoinChange>(request.typ()) == CoinChange::Gain;
    if (!isGain && coins < request.num()) return answer.set_result(RESULT_COIN_LACK);
    coins = isGain ? AddCapped(coins, request.num()) : coins - request.num();
    if (request.step() != 0) lastStep = request.step();
    answer.set_coin(coins);
}

int LevelIdOf(const game::C2SWarSetMapLvl& request) {
    return LevelIDOf(request.chapter(), request.level());
}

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
const SettledResult& SettleOpenRun(Account& player, RunKind kind, int namedRun, SettledResult result) {
    player.Grant(ToItemPairs(result.Paid));
    RunRecord& record = player.RunRecords[static_cast<int>(kind)];
    record.Settle(std::move(result), namedRun != 0);
    player.Runs[static_cast<int>(kind)] = {};
    return record.Settled;
}

// A chapter's run ends with its result.
void Settle(Exchange& exchange, const game::C2SWarSetMapLvl& request, int diamonds, bool isFirstPass,
            game::S2CWarSetMapLvl& answer) {
    Account& player = exchange.Player;
    const bool isWin = static_cast<LevelReport>(request.typ()) == LevelReport::Won;
    const SettledResult& settled = SettleOpenRun(player, RunKind::Chapter, static_cast<int>(request.run()),
                                                 {.LevelID = LevelIdOf(request),
                                                  .IsWin = isWin,
                                                  .IsFirstPass = isFirstPass,
                                                  .Paid = {IdOf(ItemType::Diamond), diamonds}});
    AnswerSettled(exchange, settled, answer);
}

// A result that the server has settled for the run that earned it comes again after a restart, or from another
// device: it gets what it paid then.
bool IsSettledAlready(Exchange& exchange, const game::C2SWarSetMapLvl& request, game::S2CWarSetMapLvl& answer) {
    const RunRecord& record = ChapterRecord(exchange.Player);
    const bool isWin = static_cast<LevelReport>(request.typ()) == LevelReport::Won;
    const SettledResult* settled = record.SettledOf(static_cast<int>(request.run()), LevelIdOf(request), isWin);
    if (!settled) return false;
    AnswerSettled(exchange, *settled, answer);
    return true;
}

// Only the run that the server has open counts a result, at the level that it started last: a result of another run,
// or of a level that no open run started, counts nothing.
bool Settles(Exchange& exchange, const game::C2SWarSetMapLvl& request, game::S2CWarSetMapLvl& answer) {
    const RunRecord& record = ChapterRecord(exchange.Player);
    if (record.IsOpenRun(static_cast<int>(request.run())) && record.LevelID == LevelIdOf(request)) return true;
    Log::Warning("Stand-in server: refused the report {0} of level {1} of {2}", request.typ(), request.level(),
                 request.chapter());
    answer.set_result(em::TARGET_NOT_FIND);
    return false;
}

// A level won counts only in the open run that started it: it moves the account's progress and lets the run go on to
// the next level. The final one's settles the run, and pays a first pass for a chapter not passed before.
void WinLevel(Exchange& exchange, const game::C2SWarSetMapLvl& request, const DataChapter& chapter, int level,
              int levelCount, game::S2CWarSetMapLvl& answer) {
    auto& profile = exchange.Profile;
    const std::uint32_t id = chapter.ChapterID;
    if (level == levelCount - 1 && IsSettledAlready(exchange, request, answer)) return;
    if (!Settles(exchange, request, answer)) return;
    ChapterRecord(exchange.Player).Hear(static_cast<int>(request.run()));
    ChapterRecord(exchange.Player).IsLevelWon = true;
    if (std::pair<std::uint32_t, std::uint32_t>(id, level) > std::pair(profile.chapter(), profile.level())) {
        profile.set_chapter(id);
        profile.set_level(level);
    }
    if (level != levelCount - 1) return;

    const bool isFirstPass = id > profile.unlockchapternew();
    Settle(exchange, request, levelCount * chapter.VictoryGem * (isFirstPass ? FIRST_PASS_FACTOR : 1), isFirstPass,
           answer);
    if (isFirstPass && chapter.ChapterID >= Account::FIRST_CHAPTER) profile.set_unlockchapternew(id);
    exchange.Player.AdvanceTasks(exchange.Content.Tasks, TaskCondition::PassChapter, 1);
}

void LoseLevel(Exchange& exchange, const game::C2SWarSetMapLvl& request, const DataChapter& chapter,
               game::S2CWarSetMapLvl& answer) {
    if (IsSettledAlready(exchange, request, answer) || !Settles(exchange, request, answer)) return;
    Settle(exchange, request, static_cast<int>(request.level()) * chapter.FailGem, false, answer);
}

void EndLevel(Exchange& exchange, const game::C2SWarSetMapLvl& request, game::S2CWarSetMapLvl& answer) {
    answer.set_typ(request.typ());
    answer.set_chapter(request.chapter());
    answer.set_level(request.level());

    const auto report = static_cast<LevelReport>(request.typ());
    if (report == LevelReport::DoubleReward) {
        // A result left on show on one device doubles nothing that another has settled since: a claim names the run
        // whose settlement it doubles, and an older one names none (see RunRecord::ToDoubleOf). A settlement of a
        // level that the server knows is doubled only by a claim of that level.
        SettledResult* settled = ChapterRecord(exchange.Player).ToDoubleOf(static_cast<int>(request.run()));
        if (!settled || (settled->LevelID != 0 && settled->LevelID != LevelIdOf(request)))
            return answer.set_result(em::RECEIVED_ERR);
        // Answered as a result's report is, so that the device books what was paid.
        const IntList paid = std::exchange(settled->ToDouble, {});
        exchange.Player.Grant(ToItemPairs(paid));
        answer.set_goldadd(DiamondsOf(paid));
        answer.set_gold(exchange.Profile.gold());
        answer.set_run(settled->Run);
        return;
    }

    const DataChapter* chapter = exchange.Content.Chapters.Find(request.chapter());
    const std::uint32_t levelCount = chapter ? exchange.Content.LevelCount(chapter->ChapterID) : 0;
    if (request.level() >= levelCount) return answer.set_result(em::TARGET_NOT_FIND);
    if (report == LevelReport::Won) return WinLevel(exchange, request, *chapter, request.level(), levelCount, answer);
    if (report == LevelReport::Lost) return LoseLevel(exchange, request, *chapter, answer);
    answer.set_result(em::TYP_ERR);
}

// The endless challenge's runs: the entry that opens one, its levels won, its end and its double.

// Opens the run of an entry that the server took. The run is stored with it, so that a device which never heard the
// answer finds it.
void OpenEntrysRun(Exchange& exchange) {
    EndlessRecord(exchange.Player).Open(0, exchange.World.WeekEnd());
    game::DbWarData& run = exchange.Player.Runs[static_cast<int>(RunKind::Endless)].Value;
    run = {};
    run.set_chapter(ENDLESS_RUN_CHAPTER);
}

// A run continues only while it is open: one that the server has settled, or whose week has turned, is over.
EndlessStartResult StartRun(Exchange& exchange, EndlessStartKind kind) {
    using enum EndlessStartResult;
    auto& profile = exchange.Profile;
    if (kind == EndlessStartKind::Continue) return EndlessRecord(exchange.Player).IsOpen ? Started : WeekOver;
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
void SettleEndlessRun(Exchange& exchange, int run, std::int64_t levelsReported, game::S2CChallengeSetLvl& answer) {
    Account& player = exchange.Player;
    RunRecord& record = EndlessRecord(player);
    if (!record.IsOpenRun(run)) return answer.set_result(REFUSED);
    const std::int64_t levelsWon = std::clamp<std::int64_t>(levelsReported, 0, record.LevelID);
    const EndlessRules& rules = exchange.Content.Rules.Endless;
    const int diamonds = AddCapped(0, levelsWon * rules.DiamondsPerLevel);
    const int stones = AddCapped(0, levelsWon * rules.StonesPerLevel);
    const SettledResult& settled =
        SettleOpenRun(player, RunKind::Endless, run,
                      {.LevelID = static_cast<int>(levelsWon),
                       .Paid = {IdOf(ItemType::Diamond), diamonds, IdOf(ItemType::RecastStone), stones},
                       .WeekEnd = record.WeekEnd != 0 ? record.WeekEnd : exchange.World.WeekEnd()});
    AnswerSettled(exchange, settled, answer);
}

// Doubles the settlement of the run and the week that the claim names, once, also after that week has turned. An older
// client's claim names only the week.
void DoubleRun(Exchange& exchange, const game::C2SChallengeSetLvl& request, game::S2CChallengeSetLvl& answer) {
    Account& player = exchange.Player;
    SettledResult* settled = EndlessRecord(player).ToDoubleOf(static_cast<int>(request.run()));
    if (!settled) return answer.set_result(REFUSED);
    // A settlement kept without its week is of the week that the store was read in, as a claim of the week then.
    const bool isOfWeek =
        settled->WeekEnd != 0 ? settled->WeekEnd == request.weekend() : request.weekend() == exchange.World.WeekEnd();
    if (!isOfWeek) return answer.set_result(static_cast<std::uint32_t>(EndlessStartResult::WeekOver));
    // Answered as the run's end is, so that the device books what was paid.
    SettledResult doubled{.Run = settled->Run, .Paid = std::exchange(settled->ToDouble, {})};
    player.Grant(ToItemPairs(doubled.Paid));
    AnswerSettled(exchange, doubled, answer);
}

// A run opens only by an entry that the server took, and counts only the levels reported won in it.
void ReportStep(Exchange& exchange, const game::C2SChallengeSetLvl& request, game::S2CChallengeSetLvl& answer) {
    Account& player = exchange.Player;
    const int run = static_cast<int>(request.run());
    answer.set_typ(request.typ());
    answer.set_lvl(request.lvl());
    if (static_cast<EndlessEndKind>(request.typ()) == EndlessEndKind::DoubleReward)
        return DoubleRun(exchange, request, answer);
    // The end of a run that the server has settled, sent again, gets what it paid then, also after its week; one that
    // names no run is taken for the latest.
    const SettledResult* settled = EndlessRecord(player).SettledOf(run);
    if (static_cast<EndlessEndKind>(request.typ()) == EndlessEndKind::Final && settled &&
        (settled->WeekEnd == 0 || settled->WeekEnd == request.weekend()))
        return AnswerSettled(exchange, *settled, answer);
    if (request.weekend() != exchange.World.WeekEnd())
        return answer.set_result(static_cast<std::uint32_t>(EndlessStartResult::WeekOver));

    switch (const auto kind = static_cast<EndlessStartKind>(request.typ())) {
        case EndlessStartKind::FreeEntry:
        case EndlessStartKind::Ticket:
        case EndlessStartKind::Continue:
            return answer.set_result(static_cast<std::uint32_t>(StartRun(exchange, kind)));
    }
    switch (static_cast<EndlessEndKind>(request.typ())) {
        case EndlessEndKind::LevelWon: {
            RunRecord& record = EndlessRecord(player);
            if (!record.IsOpenRun(run)) break;
            // A report sent again counts nothing more.
            if (request.lvl() <= static_cast<std::uint32_t>(record.LevelID)) return;
            // Levels are won one at a time, each in a start that the server took.
            if (request.lvl() != static_cast<std::uint32_t>(record.LevelID) + 1 || !record.IsNextStarted.value_or(true))
                break;
            record.Hear(run);
            ++record.LevelID;
            record.IsNextStarted = false;
            player.EndlessScore = std::max(player.EndlessScore, record.LevelID);
            return;
        }
        case EndlessEndKind::Final:
            return SettleEndlessRun(exchange, run, request.lvl(), answer);
        case EndlessEndKind::DoubleReward:
            break;
    }
    Log::Warning("Stand-in server: refused the endless report {0} of level {1}", request.typ(), request.lvl());
    answer.set_result(REFUSED);
}

}  // namespace

// An entry that a store of before runs were numbered took left no record of its run, nor a copy of it: the entry sent
// again opens that run now, spending nothing more, while its week lasts and no run has been opened or held since. None
// of it was played: the device plays only once the entry is answered, and a report of the run ends what it may send
// again. An entry that this server took opened its run then, which a repeat leaves as it is, open, played or settled.
void HearRepeat(Exchange& exchange, const ProtoMessage& request, const std::vector<CmdData>& firstAnswers) {
    const auto* entry = dynamic_cast<const game::C2SChallengeSetLvl*>(&request);
    if (!entry) return;
    const auto kind = static_cast<EndlessStartKind>(entry->typ());
    if (kind != EndlessStartKind::FreeEntry && kind != EndlessStartKind::Ticket) return;
    const bool wasTaken = std::ranges::any_of(firstAnswers, [](const CmdData& answer) {
        const auto* taken = dynamic_cast<const game::S2CChallengeSetLvl*>(answer.Message.get());
        return taken && taken->result() == static_cast<std::uint32_t>(EndlessStartResult::Started);
    });
    const RunRecord& record = EndlessRecord(exchange.Player);
    if (!wasTaken || record.Number != 0 || record.IsOpen || entry->weekend() != exchange.World.WeekEnd()) return;
    OpenEntrysRun(exchange);
}

void Routes::AddRunRequests() {
    Add(GetRun);
    Add(SetRun);
    Add(StartLevel);
    Add(ChangeCoins);
    Add(EndLevel);
    Add(ReportStep);
}

}  // namespace threefold::standin
