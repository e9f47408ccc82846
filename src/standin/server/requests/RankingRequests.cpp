// The rankings and the endless challenge.

#include "net/wire/AnswerCodes.h"
#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

constexpr std::size_t LISTED_PLAYERS = 100;
constexpr std::uint32_t WEEK_IS_OPEN = 1;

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

EndlessStartResult StartRun(Exchange& exchange, EndlessStartKind kind) {
    using enum EndlessStartResult;
    auto& profile = exchange.Profile;
    if (kind == EndlessStartKind::Continue) return Started;
    if (exchange.Player.ChaptersPassed() < exchange.Content.Rules.Endless.ChaptersToUnlock) return Locked;
    const bool isFree = kind == EndlessStartKind::FreeEntry;
    const std::uint32_t entries = isFree ? profile.cardchallenge() : profile.cardchallengead();
    if (entries == 0) return NoTicket;
    isFree ? profile.set_cardchallenge(entries - 1) : profile.set_cardchallengead(entries - 1);
    return Started;
}

void SettleRun(Exchange& exchange, std::int64_t levelsWon, game::S2CChallengeSetLvl& answer) {
    const EndlessRules& rules = exchange.Content.Rules.Endless;
    const int diamonds = AddCapped(0, levelsWon * rules.DiamondsPerLevel);
    const int stones = AddCapped(0, levelsWon * rules.StonesPerLevel);
    exchange.Player.EndlessSettlement = {IdOf(ItemType::Diamond), diamonds, IdOf(ItemType::RecastStone), stones};
    exchange.Player.Grant(ToItemPairs(exchange.Player.EndlessSettlement));
    answer.set_goldadd(diamonds);
    answer.set_numrecaststoneadd(stones);
}

void ReportStep(Exchange& exchange, const game::C2SChallengeSetLvl& request, game::S2CChallengeSetLvl& answer) {
    Account& player = exchange.Player;
    answer.set_typ(request.typ());
    answer.set_lvl(request.lvl());
    if (request.weekend() != exchange.World.WeekEnd())
        return answer.set_result(static_cast<std::uint32_t>(EndlessStartResult::WeekOver));

    switch (const auto kind = static_cast<EndlessStartKind>(request.typ())) {
        case EndlessStartKind::FreeEntry:
        case EndlessStartKind::Ticket:
        case EndlessStartKind::Continue:
            return answer.set_result(static_cast<std::uint32_t>(StartRun(exchange, kind)));
    }
    switch (static_cast<EndlessEndKind>(request.typ())) {
        case EndlessEndKind::LevelWon:
            player.EndlessScore = std::max(player.EndlessScore, static_cast<int>(request.lvl()));
            return;
        case EndlessEndKind::Final:
            return SettleRun(exchange, request.lvl(), answer);
        case EndlessEndKind::DoubleReward:
            if (player.EndlessSettlement.empty()) break;
            return player.Grant(ToItemPairs(std::exchange(player.EndlessSettlement, {})));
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
