#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/wire/ItemPairs.h"
#include "standin/server/RunRecord.h"
#include "standin/server/ServerContent.h"

namespace threefold::standin {

// What starts afresh every day, beside the daily counters of the profile.
struct DailyState {
    bool HasSignedIn = false, HasSignedAhead = false;
    std::map<int, int> TaskProgress;
    std::set<int> TasksTaken, ChestsTaken;
    int ActivityPoints = 0;
    bool SilverCardTaken = false, GoldCardTaken = false;
};
BOOST_DESCRIBE_STRUCT(DailyState, (),
                      (HasSignedIn, HasSignedAhead, TaskProgress, TasksTaken, ChestsTaken, ActivityPoints,
                       SilverCardTaken, GoldCardTaken))

// A series of a device's task steps, and the number of the last one settled in it.
struct TaskSeries {
    std::uint32_t Series = 0;
    std::uint32_t LastStep = 0;
};
BOOST_DESCRIBE_STRUCT(TaskSeries, (), (Series, LastStep))

struct Purchase {
    int Count = 0;
    std::int64_t Time = 0;
    // The order id of the last claim that took the goods, by which the same claim again is known: free goods spend no
    // order id of the server's. An older record has none.
    std::string OrderId;
};
BOOST_DESCRIBE_STRUCT(Purchase, (), (Count, Time, OrderId))

// One player. The profile replaces the client's at every login, while the client books most gains itself in between,
// so each change here must be exactly the one that the client makes.
struct Account {
    static constexpr int FIRST_CHAPTER = 9001;
    static constexpr int SCHEMES = 3, SLOTS = 5;

    Stored<game::S2CUserBaseResp> Profile;
    std::array<Stored<game::DbWarData>, 2> Runs;  // by RunKind
    std::array<std::uint32_t, 3> Coins{};         // by battle mode
    // By battle mode, the number of the last change of the coins carried out since its level's start: one sent again
    // after a restart is not carried out twice. Of the changes numbered in no series (an older client's).
    std::array<std::uint32_t, 3> CoinSteps{};
    // As CoinSteps, by battle mode and by the series that a device numbers its changes in, so that the changes of
    // another device or of a new install, which count from 1 again, are not taken for those carried out already.
    std::array<std::map<std::uint32_t, std::uint32_t>, 3> SeriesSteps{};
    std::array<RunRecord, 2> RunRecords;  // by RunKind, with what each run's settlement paid and may still double
    int SignDay = 0;
    DailyState Today;
    std::map<int, Purchase> Purchases;
    std::set<std::string> UsedCodes;
    std::vector<Stored<commons::PbMailOne>> Mails;
    int MailSerial = 0;
    int EndlessScore = 0;
    // The awake ids of the awakening trials whose start the server has heard and whose slot it has not opened yet: a
    // slot opens only after its trial, once. An older record has none.
    std::set<int> TrialsStarted;
    // The tutorials whose free draw the server has given: each is given once, whatever the client reports of its
    // tutorials. An older record has none, and its account had the draw of each tutorial that it reported finished.
    std::set<int> GuideGifts;
    // Whether a login has shown the back end's token of the user whose id names the account: from then on, only a
    // login with that token is taken. An older record has not, and takes a login by name, as an older game sends it.
    bool HasShownToken = false;
    // The series that the runs of the game number their task steps in, the last used last, each with the number of
    // the last step settled, counted or refused: one sent again after a restart, whose answer was lost, is not counted
    // twice. An older record has none.
    std::vector<TaskSeries> TaskSteps;
    // The number of the last task step settled in each series that a login handed out, series n the n-th: an install
    // of the game keeps its series for the account, and each series is kept for good, so that a step sent again
    // whenever, after however many other series, is counted once. An older record has none.
    std::vector<std::uint32_t> HandedTaskSteps;

    static Account Create(std::uint32_t userId, std::int64_t now, const ServerContent& content);

    // Items that the client only shows change nothing here either.
    void Grant(const ItemPairs& items);
    void AdvanceTasks(const TableTask& tasks, TaskCondition condition, int amount, int conditionId = 0);
    // Whether a task step of that number is new in its series, which then keeps it as settled. A series that a login
    // handed out (`isHanded`) is kept for good, and in one never handed to the account no step is new. Each run of an
    // older game draws a series of its own, so only the last MAX_TASK_SERIES of those are kept.
    static constexpr std::size_t MAX_TASK_SERIES = 64;
    bool SettleTaskStep(std::uint32_t series, std::uint32_t step, bool isHanded = false);
    // The series that a login names, if the account was handed it, or a new one, with the number of the last step
    // settled in it. Past MAX_HANDED_TASK_SERIES none is handed (0), and the game numbers its steps as before.
    static constexpr std::size_t MAX_HANDED_TASK_SERIES = 1024;
    std::pair<std::uint32_t, std::uint32_t> HandTaskSeries(std::uint32_t named);
    void Receive(const Letter& letter, std::int64_t now);
    void BeginDay(int daysPassed, const ServerContent& content);
    void BeginWeek();
    // An account stored before the server recorded its runs holds its runs only as its stored copies, each entered
    // then by a level start, a ticket or a free entry: they stay open where the copies stand, for no more than that.
    void KeepStoredRunsOpen(std::int64_t weekEnd);
    // An account stored before its run records kept what a video may still double kept it in fields of its own, read
    // from its text: they go into the records, which keep each settlement once. A store of before an endless run's
    // levels won had a field of their own kept them, in the record and its settlements, in that of a level id: they
    // go into their own.
    void ReadOlderSettlements(std::string_view text);

    // An older server let a copy of a treasure be worn in several slots of a scheme: it stays in the first of them.
    void WearEachTreasureOnce();

    // The slot of the scheme in which the treasure is worn, as the treasure page finds it: the first.
    std::optional<int> SlotWearing(int scheme, std::uint32_t treasureId) const;
    // Whether a win is counted with the hero or the treasure, as the game counts it: with the hero held and chosen, and
    // with each treasure held and worn in the current scheme.
    bool FightsWithHero(std::uint32_t heroId) const;
    bool FightsWithTreasure(std::uint32_t treasureId) const;

    int ChaptersPassed() const;
    // Chapter id * 1000 + level index of the furthest level won.
    int Progress() const;
    // Of the treasures that the account holds and their stars, as the treasure screen counts it.
    int TreasureRating(const ServerContent& content) const;
};
BOOST_DESCRIBE_STRUCT(Account, (),
                      (Profile, Runs, Coins, CoinSteps, SeriesSteps, RunRecords, SignDay, Today, Purchases, UsedCodes,
                       Mails, MailSerial, EndlessScore, TrialsStarted, GuideGifts, HasShownToken, TaskSteps,
                       HandedTaskSteps))

// The client holds every count as a signed 32-bit number, so a sum stops at the largest of those.
std::uint32_t AddCapped(std::uint32_t count, std::int64_t amount);

}  // namespace threefold::standin
