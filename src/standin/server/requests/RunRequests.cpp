// The stored runs, their coins, and the settlement of a chapter.

#include "net/wire/AnswerCodes.h"
#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

constexpr int FIRST_PASS_FACTOR = 2;

// The run-state fields have the same numbers in the upload, the stored record and the download.
void CopyRun(const ProtoMessage& from, ProtoMessage& to) {
    to.ParseFromString(from.SerializeAsString());
    to.DiscardUnknownFields();
}

void GetRun(Exchange& exchange, const game::C2SWarGet& request, game::S2CWarGet& answer) {
    if (request.typ() < exchange.Player.Runs.size()) {
        CopyRun(exchange.Player.Runs[request.typ()].Value, answer);
    } else {
        answer.set_result(em::TYP_ERR);
    }
    answer.set_typ(request.typ());
}

void SetRun(Exchange& exchange, const game::C2SWarSet& request, game::S2CWarSet& answer) {
    if (request.typ() >= exchange.Player.Runs.size()) return answer.set_result(em::TYP_ERR);
    CopyRun(request, exchange.Player.Runs[request.typ()].Value);
}

void StartLevel(Exchange& exchange, const game::C2SWarFight& request, game::S2CWarFight& answer) {
    Account& player = exchange.Player;
    answer.set_typ(request.typ());
    if (request.typ() >= player.Coins.size()) return answer.set_result(REFUSED);
    // The balance starts from here and not from an upload, whose coins can lag behind a purchase.
    player.Coins[request.typ()] = request.coin();
    answer.set_coin(request.coin());
    // The client reports 0 until its treasure screen has been opened.
    player.TreasureRating = std::max(player.TreasureRating, static_cast<int>(request.treasure()));
}

void ChangeCoins(Exchange& exchange, const game::C2SWarCoin& request, game::S2CWarCoin& answer) {
    answer.set_typ(request.typ());
    answer.set_typ2(request.typ2());
    answer.set_num(request.num());
    answer.set_battletype(request.battletype());
    if (request.battletype() >= exchange.Player.Coins.size()) return answer.set_result(REFUSED);

    std::uint32_t& coins = exchange.Player.Coins[request.battletype()];
    if (static_cast<CoinChange>(request.typ()) == CoinChange::Gain) {
        coins = AddCapped(coins, request.num());
    } else if (coins >= request.num()) {
        coins -= request.num();
    } else {
        answer.set_result(RESULT_COIN_LACK);
    }
    answer.set_coin(coins);
}

int LevelIdOf(const game::C2SWarSetMapLvl& request) {
    return static_cast<int>(request.chapter() * 1000 + request.level() + 1);
}

void Settle(Account& player, const game::C2SWarSetMapLvl& request, int diamonds) {
    player.ChapterSettlement = {IdOf(ItemType::Diamond), diamonds};
    player.ChapterSettlementLevel = LevelIdOf(request);
    player.Grant(ToItemPairs(player.ChapterSettlement));
}

void WinLevel(Exchange& exchange, const game::C2SWarSetMapLvl& request, const DataChapter& chapter, int level,
              int levelCount) {
    auto& profile = exchange.Profile;
    const std::uint32_t id = chapter.ChapterID;
    if (std::pair<std::uint32_t, std::uint32_t>(id, level) > std::pair(profile.chapter(), profile.level())) {
        profile.set_chapter(id);
        profile.set_level(level);
    }
    if (level != levelCount - 1) return;

    const bool isFirstPass = id > profile.unlockchapternew();
    Settle(exchange.Player, request, levelCount * chapter.VictoryGem * (isFirstPass ? FIRST_PASS_FACTOR : 1));
    if (isFirstPass && chapter.ChapterID >= Account::FIRST_CHAPTER) profile.set_unlockchapternew(id);
    exchange.Player.AdvanceTasks(exchange.Content.Tasks, TaskCondition::PassChapter, 1);
}

void EndLevel(Exchange& exchange, const game::C2SWarSetMapLvl& request, game::S2CWarSetMapLvl& answer) {
    answer.set_typ(request.typ());
    answer.set_chapter(request.chapter());
    answer.set_level(request.level());

    const auto report = static_cast<LevelReport>(request.typ());
    if (report == LevelReport::DoubleReward) {
        Account& player = exchange.Player;
        // A result left on show on one device doubles nothing that another has settled since.
        const bool isOther = player.ChapterSettlementLevel != 0 && player.ChapterSettlementLevel != LevelIdOf(request);
        if (player.ChapterSettlement.empty() || isOther) return answer.set_result(em::RECEIVED_ERR);
        return player.Grant(ToItemPairs(std::exchange(player.ChapterSettlement, {})));
    }

    const DataChapter* chapter = exchange.Content.Chapters.Find(request.chapter());
    const std::uint32_t levelCount = chapter ? exchange.Content.LevelCount(chapter->ChapterID) : 0;
    if (request.level() >= levelCount) return answer.set_result(em::TARGET_NOT_FIND);
    if (report == LevelReport::Won) return WinLevel(exchange, request, *chapter, request.level(), levelCount);
    if (report == LevelReport::Lost) return Settle(exchange.Player, request, request.level() * chapter->FailGem);
    answer.set_result(em::TYP_ERR);
}

}  // namespace

void Routes::AddRunRequests() {
    Add(GetRun);
    Add(SetRun);
    Add(StartLevel);
    Add(ChangeCoins);
    Add(EndLevel);
}

}  // namespace threefold::standin
