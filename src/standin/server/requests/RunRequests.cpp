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
        const RunRecord& record = exchange.Player.RunRecords[request.typ()];
        answer.set_run(record.IsOpen ? record.Number : 0);
    } else {
        answer.set_result(em::TYP_ERR);
    }
    answer.set_typ(request.typ());
}

void SetRun(Exchange& exchange, const game::C2SWarSet& request, game::S2CWarSet& answer) {
    if (request.typ() >= exchange.Player.Runs.size()) return answer.set_result(em::TYP_ERR);
    CopyRun(request, exchange.Player.Runs[request.typ()].Value);
}

constexpr int ToLevelID(std::uint32_t chapter, std::uint32_t level) {
    return static_cast<int>(chapter * 1000 + level + 1);
}

RunRecord& ChapterRecord(Account& player) {
    return player.RunRecords[static_cast<int>(RunKind::Chapter)];
}

// A level start opens a chapter run, but a revive of the level whose result the server has settled goes on with a run
// that is over.
bool OpensChapterRun(Account& player, const game::C2SWarFight& request) {
    RunRecord& record = ChapterRecord(player);
    const int levelID = ToLevelID(request.chapter(), request.level());
    const bool isSettledLevel = !record.IsOpen && record.Settled.Run != 0 && record.Settled.LevelID == levelID;
    if (isSettledLevel && request.typ2() != 0) return false;
    if (record.IsOpen) {
        record.LevelID = levelID;
    } else {
        record.Open(levelID);
    }
    return true;
}

void StartLevel(Exchange& exchange, const game::C2SWarFight& request, game::S2CWarFight& answer) {
    Account& player = exchange.Player;
    answer.set_typ(request.typ());
    if (request.typ() >= player.Coins.size()) return answer.set_result(REFUSED);
    const bool isChapter = static_cast<RunKind>(request.typ()) == RunKind::Chapter;
    if (isChapter && !OpensChapterRun(player, request)) return answer.set_result(REFUSED);
    // The device names the run by this number in the reports of its results.
    if (request.typ() < player.RunRecords.size()) {
        const RunRecord& record = player.RunRecords[request.typ()];
        answer.set_run(record.IsOpen ? record.Number : 0);
    }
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
    return ToLevelID(request.chapter(), request.level());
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

// The run ends with its result, on the server too, so that the next login takes the server's copy, which no longer
// offers the result again.
void Settle(Exchange& exchange, const game::C2SWarSetMapLvl& request, int diamonds, bool isFirstPass,
            game::S2CWarSetMapLvl& answer) {
    Account& player = exchange.Player;
    const bool isWin = static_cast<LevelReport>(request.typ()) == LevelReport::Won;
    player.ChapterSettlement = {IdOf(ItemType::Diamond), diamonds};
    player.ChapterSettlementLevel = LevelIdOf(request);
    player.Grant(ToItemPairs(player.ChapterSettlement));
    ChapterRecord(player).Settle(
        {.LevelID = LevelIdOf(request), .IsWin = isWin, .IsFirstPass = isFirstPass, .Paid = player.ChapterSettlement});
    player.Runs[static_cast<int>(RunKind::Chapter)] = {};
    AnswerSettled(exchange, ChapterRecord(player).Settled, answer);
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

// Only the run that the server has open settles, at the level that it started last: a result of another run, or of a
// level that no open run started, settles nothing.
bool Settles(Exchange& exchange, const game::C2SWarSetMapLvl& request, game::S2CWarSetMapLvl& answer) {
    const RunRecord& record = ChapterRecord(exchange.Player);
    if (record.IsOpenRun(static_cast<int>(request.run())) && record.LevelID == LevelIdOf(request)) return true;
    answer.set_result(em::TARGET_NOT_FIND);
    return false;
}

void WinLevel(Exchange& exchange, const game::C2SWarSetMapLvl& request, const DataChapter& chapter, int level,
              int levelCount, game::S2CWarSetMapLvl& answer) {
    auto& profile = exchange.Profile;
    const std::uint32_t id = chapter.ChapterID;
    if (level == levelCount - 1 && IsSettledAlready(exchange, request, answer)) return;
    if (std::pair<std::uint32_t, std::uint32_t>(id, level) > std::pair(profile.chapter(), profile.level())) {
        profile.set_chapter(id);
        profile.set_level(level);
    }
    if (level != levelCount - 1 || !Settles(exchange, request, answer)) return;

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
        Account& player = exchange.Player;
        // A result left on show on one device doubles nothing that another has settled since: a claim names the run
        // whose settlement it doubles, and an older client's names only its level.
        const int run = static_cast<int>(request.run());
        const bool isOtherRun = run != 0 && ChapterRecord(player).Settled.Run != run;
        const bool isOther = player.ChapterSettlementLevel != 0 && player.ChapterSettlementLevel != LevelIdOf(request);
        if (player.ChapterSettlement.empty() || isOther || isOtherRun) return answer.set_result(em::RECEIVED_ERR);
        // Answered as a result's report is, so that the device books what was paid.
        const IntList paid = std::exchange(player.ChapterSettlement, {});
        player.Grant(ToItemPairs(paid));
        answer.set_goldadd(DiamondsOf(paid));
        answer.set_gold(exchange.Profile.gold());
        answer.set_run(ChapterRecord(player).Settled.Run);
        return;
    }

    const DataChapter* chapter = exchange.Content.Chapters.Find(request.chapter());
    const std::uint32_t levelCount = chapter ? exchange.Content.LevelCount(chapter->ChapterID) : 0;
    if (request.level() >= levelCount) return answer.set_result(em::TARGET_NOT_FIND);
    if (report == LevelReport::Won) return WinLevel(exchange, request, *chapter, request.level(), levelCount, answer);
    if (report == LevelReport::Lost) return LoseLevel(exchange, request, *chapter, answer);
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
