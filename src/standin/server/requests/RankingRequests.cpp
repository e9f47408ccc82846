// The rankings and the endless challenge.

#include "net/wire/AnswerCodes.h"
#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

constexpr std::size_t LISTED_PLAYERS = 100;
constexpr std::uint32_t WEEK_IS_OPEN = 1;
// What an endless run stores as its chapter: any but 0, which stands for no run.
constexpr std::uint32_t ENDLESS_RUN_CHAPTER = 1;

void FillRanking(Exchange& exchange, const Realm::Score& score, auto& answer) {
    answer.set_mynum(score(exchange.Player));
    for (const Account* account : exchange.World.Ranking(score) | std::views::take(LISTED_PLAYERS)) {
        auto& row = *answer.add_lst();
        row.set_uid(account->Profile->uid());
        row.set_head(account->Profile->head());
        row.set_headurl(account->Profile->headurl());
        row.set_nickname(account->Profile->nickname());
        row.set_data(score(*account));
    }
}

void GetRanking(Exchange& exchange, const game::C2SRankInfo& request, game::S2CRankInfo& answer) {
    answer.set_typ(request.typ());
    switch (static_cast<RankType>(request.typ())) {
        case RankType::Level:
            return FillRanking(exchange, &Account::Progress, answer);
        case RankType::Treasure:
            return FillRanking(exchange, &Account::TreasureRating, answer);
        default:
            return answer.set_result(REFUSED);
    }
}

void GetChallenge(Exchange& exchange, const game::C2SChallengeInfo&, game::S2CChallengeInfo& answer) {
    answer.set_uid(exchange.Profile.uid());
    answer.set_status(WEEK_IS_OPEN);
    answer.set_weekbegin(exchange.World.WeekBegin());
    answer.set_weekend(exchange.World.WeekEnd());
    FillRanking(exchange, &Account::EndlessScore, answer);
}

RunRecord& EndlessRecord(Account& player) {
    return player.RunRecords[static_cast<int>(RunKind::Endless)];
}

// A run continues only while it is open: one that the server has settled, or whose week has turned, is over.
EndlessStartResult StartRun(Exchange& exchange, EndlessStartKind kind) {
    using enum EndlessStartResult;
    auto& profile = exchange.Profile;
    if (kind == EndlessStartKind::Continue) return EndlessRecord(exchange.Player).IsOpen ? Started : WeekOver;
    if (exchange.Player.ChaptersPassed() < exchange.Content.Rules.Endless.ChaptersToUnlock) return Locked;
    const bool isFree = kind == EndlessStartKind::FreeEntry;
    const std::uint32_t entries = isFree ? profile.cardchallenge() : profile.cardchallengead();
    if (entries == 0) return NoTicket;
    isFree ? profile.set_cardchallenge(entries - 1) : profile.set_cardchallengead(entries - 1);
    EndlessRecord(exchange.Player).Open(0, exchange.World.WeekEnd());
    // The run that the entry opens is stored with it, so that a device which never heard the answer finds it.
    game::DbWarData& run = exchange.Player.Runs[static_cast<int>(RunKind::Endless)].Value;
    run = {};
    run.set_chapter(ENDLESS_RUN_CHAPTER);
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
void SettleRun(Exchange& exchange, int run, std::int64_t levelsReported, game::S2CChallengeSetLvl& answer) {
    Account& player = exchange.Player;
    RunRecord& record = EndlessRecord(player);
    if (!record.IsOpenRun(run)) return answer.set_result(REFUSED);
    const std::int64_t levelsWon = std::clamp<std::int64_t>(levelsReported, 0, record.LevelID);
    const EndlessRules& rules = exchange.Content.Rules.Endless;
    const int diamonds = AddCapped(0, levelsWon * rules.DiamondsPerLevel);
    const int stones = AddCapped(0, levelsWon * rules.StonesPerLevel);
    player.EndlessSettlement = {IdOf(ItemType::Diamond), diamonds, IdOf(ItemType::RecastStone), stones};
    player.Grant(ToItemPairs(player.EndlessSettlement));
    record.Settle({.LevelID = static_cast<int>(levelsWon),
                   .Paid = player.EndlessSettlement,
                   .WeekEnd = record.WeekEnd != 0 ? record.WeekEnd : exchange.World.WeekEnd()});
    player.Runs[static_cast<int>(RunKind::Endless)] = {};
    AnswerSettled(exchange, record.Settled, answer);
}

// Doubles the settlement of the run and the week that the claim names, once, also after that week has turned. An older
// client's claim names only the week.
void DoubleRun(Exchange& exchange, const game::C2SChallengeSetLvl& request, game::S2CChallengeSetLvl& answer) {
    Account& player = exchange.Player;
    const SettledResult& settled = EndlessRecord(player).Settled;
    if (request.run() != 0 && static_cast<int>(request.run()) != settled.Run) return answer.set_result(REFUSED);
    const bool isOfWeek =
        settled.Run != 0 ? settled.WeekEnd == request.weekend() : request.weekend() == exchange.World.WeekEnd();
    if (!isOfWeek) return answer.set_result(static_cast<std::uint32_t>(EndlessStartResult::WeekOver));
    if (player.EndlessSettlement.empty()) return answer.set_result(REFUSED);
    // Answered as the run's end is, so that the device books what was paid.
    SettledResult doubled{.Run = settled.Run, .Paid = std::exchange(player.EndlessSettlement, {})};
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
        settled->WeekEnd == request.weekend())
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
            // Levels are won one at a time; a report sent again counts nothing more.
            const std::int64_t reported = request.lvl();
            record.LevelID = static_cast<int>(
                std::max<std::int64_t>(record.LevelID, std::min<std::int64_t>(reported, record.LevelID + 1)));
            player.EndlessScore = std::max(player.EndlessScore, record.LevelID);
            return;
        }
        case EndlessEndKind::Final:
            return SettleRun(exchange, run, request.lvl(), answer);
        case EndlessEndKind::DoubleReward:
            break;
    }
    answer.set_result(REFUSED);
}

}  // namespace

void Routes::AddRankingRequests() {
    Add(GetRanking);
    Add(GetChallenge);
    Add(ReportStep);
}

}  // namespace threefold::standin
