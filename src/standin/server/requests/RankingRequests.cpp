// The rankings and the endless challenge's week.

#include "net/wire/AnswerCodes.h"
#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

// Caps the rows of each ranking; the profile's limits on names and picture addresses keep that
// many within a frame.
constexpr std::size_t LISTED_PLAYERS = 100;
constexpr std::uint32_t WEEK_IS_OPEN = 1;

// The same score function gives the player's own number, the ranking and the number in each row,
// so the three agree.
void FillRanking(Exchange& exchange, const Realm::Score& score, auto& answer) {
    // Set apart from the rows, so a player below the listed places still gets a score.
    answer.set_mynum(score(exchange.Player));
    // With fewer accounts than the limit, take simply ends early.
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
            // Of the treasures that the server holds for each account, never of a rating that a client claims.
            return FillRanking(
                exchange, [&](const Account& account) { return account.TreasureRating(exchange.Content); }, answer);
        default:
            return answer.set_result(REFUSED);
    }
}

// Sends the bounds of the current week along with the ranking by endless score; the status is open
// on every request.
void GetChallenge(Exchange& exchange, const game::C2SChallengeInfo&, game::S2CChallengeInfo& answer) {
    answer.set_uid(exchange.Profile.uid());
    answer.set_status(WEEK_IS_OPEN);
    answer.set_weekbegin(exchange.World.WeekBegin());
    answer.set_weekend(exchange.World.WeekEnd());
    FillRanking(exchange, &Account::EndlessScore, answer);
}

}  // namespace

// Both handlers fill their rows through FillRanking, so a change to the row fields reaches both
// answers.
void Routes::AddRankingRequests() {
    Add(GetRanking);
    Add(GetChallenge);
}

}  // namespace threefold::standin
