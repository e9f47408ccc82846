/*
 * Holds the changes that the server makes to a player's account: creation, items, task steps,
 * mail, the turn of day and week, and the reading of older stores. Most of them write to the
 * profile message that the client also knows, with counts kept in range by AddCapped. Runs and
 * RunRecords are two arrays with the same index, the kind of run, and have to be changed together.
 * The queries at the end derive values from the profile and change nothing.
 */
#include "standin/server/Account.h"

#include <algorithm>
#include <limits>

#include "data/tables/RunPay.h"
#include "engine/core/Json.h"
#include "net/wire/RequestCodes.h"

namespace threefold::standin {
namespace {

// The fields in which an older store kept what a video may still double of each kind's latest settlement.
struct OlderSettlements {
    IntList ChapterSettlement, EndlessSettlement;
    int ChapterSettlementLevel = 0;  // None in a store of before runs were numbered.
};
BOOST_DESCRIBE_STRUCT(OlderSettlements, (), (ChapterSettlement, EndlessSettlement, ChapterSettlementLevel))

// An older store kept an endless run's levels won, in its record and in its settlements, in the field of a chapter's
// level id: an endless record or settlement without a field of its own for them is read so.
struct OlderLevels {
    // Only whether the field is there matters: no value means that the store was written before it
    // existed.
    std::optional<int> LevelsWon;
};
BOOST_DESCRIBE_STRUCT(OlderLevels, (), (LevelsWon))
struct OlderLevelsRecord {
    std::optional<int> LevelsWon;
    OlderLevels Settled;
    std::vector<OlderLevels> Earlier;
};
BOOST_DESCRIBE_STRUCT(OlderLevelsRecord, (), (LevelsWon, Settled, Earlier))
struct OlderLevelsRecords {
    // In the order of RunKind, as the account stores them.
    std::vector<OlderLevelsRecord> RunRecords;
};
BOOST_DESCRIBE_STRUCT(OlderLevelsRecords, (), (RunRecords))

void ReadOlderLevelsWon(std::string_view text, RunRecord& record) {
    const std::optional<OlderLevelsRecords> older = ParseJson<OlderLevelsRecords>(text);
    constexpr auto ENDLESS = static_cast<std::size_t>(RunKind::Endless);
    // Text that does not parse, or a store with no endless record, leaves the record as it is.
    if (!older || older->RunRecords.size() <= ENDLESS) return;
    const OlderLevelsRecord& stored = older->RunRecords[ENDLESS];
    // A flag is true where the field is missing: a record that has LevelsWon beside a settlement
    // without it gives Record false and Settled true, and only the settlement is read from the
    // level id.
    LevelsInLevelID inLevelID{.Record = !stored.LevelsWon, .Settled = !stored.Settled.LevelsWon};
    // One flag for every earlier settlement, in stored order, so that they match up by position.
    for (const OlderLevels& earlier : stored.Earlier) inLevelID.Earlier.push_back(!earlier.LevelsWon);
    record.ReadLevelsFromLevelID(inLevelID);
}

}  // namespace

std::uint32_t AddCapped(std::uint32_t count, std::int64_t amount) {
    // The sum is made in 64 bits, so a negative amount cannot wrap round: 5 and -8 give -3, which
    // becomes 0. The upper end is that of a signed 32-bit number, so a count also fits where it is
    // read as an int.
    return std::clamp<std::int64_t>(count + amount, 0, std::numeric_limits<std::int32_t>::max());
}

Account Account::Create(std::uint32_t userId, std::int64_t now, const ServerContent& content) {
    Account account;
    account.Profile = content.Rules.NewAccount;
    account.Profile->set_uid(userId);
    // The schemes of the template are replaced, so a new account has exactly SCHEMES of them with
    // SLOTS places each. A 0 is an empty place.
    account.Profile->clear_weartreasurelst();
    for (int index = 0; index < SCHEMES; ++index) {
        auto& scheme = *account.Profile->add_weartreasurelst();
        scheme.set_idx(index);
        scheme.mutable_treasurelst()->Resize(SLOTS, 0);
    }
    // Zero days have passed: this fills the daily allowances without taking a day from the monthly
    // cards.
    account.BeginDay(0, content);
    account.Receive(content.Rules.WelcomeMail, now);
    return account;
}

// Adds each item to the profile field of its type. A negative count takes away, down to zero, and
// types without a case are passed over.
void Account::Grant(const ItemPairs& items) {
    auto& profile = Profile.Value;
    for (const auto& [item, count] : items) {
        switch (ItemTypeOf(item)) {
            case ItemType::Diamond:
                profile.set_gold(AddCapped(profile.gold(), count));
                break;
            case ItemType::UnitRefresh:
                profile.set_cardbranch(AddCapped(profile.cardbranch(), count));
                break;
            case ItemType::SpeedUp:
                profile.set_cardacc(AddCapped(profile.cardacc(), count));
                break;
            case ItemType::EndlessTicket:
                profile.set_cardchallengead(AddCapped(profile.cardchallengead(), count));
                break;
            case ItemType::RecastStone:
                profile.set_numrecaststone(AddCapped(profile.numrecaststone(), count));
                break;
            case ItemType::RecastLock:
                profile.set_numawakelock(AddCapped(profile.numawakelock(), count));
                break;
            case ItemType::Treasure:
            case ItemType::HeroFragment: {
                // An item not held before is entered with 0 and then counted up.
                std::uint32_t& held = (*profile.mutable_itemset())[item];
                held = AddCapped(held, count);
                break;
            }
            default:
                break;
        }
    }
}

void Account::AdvanceTasks(const TableTask& tasks, TaskCondition condition, int amount, int conditionId) {
    for (const DataTask& task : tasks) {
        if (task.Condition != condition || task.ConditionID != conditionId) continue;
        int& progress = Today.TaskProgress[task.TaskID];
        // Progress stops at the task's target, and a negative amount counts as 0: with a target of
        // 5, progress 4 and amount 3 give 7, kept as 5.
        progress = std::min<int>(AddCapped(progress, std::max(amount, 0)), task.ConditionVal);
    }
}

// Returns true when the step is new for its series and has now been noted, and false when it was
// settled before. Steps may be skipped but not repeated or taken backwards.
bool Account::SettleTaskStep(std::uint32_t series, std::uint32_t step, bool isHanded) {
    if (isHanded) {
        // Handed series are numbered from 1, so series 1 is at index 0, and 0 names none.
        if (series == 0 || series > HandedTaskSteps.size()) return false;
        std::uint32_t& last = HandedTaskSteps[series - 1];
        if (step <= last) return false;
        last = step;
        return true;
    }
    const auto kept = std::ranges::find(TaskSteps, series, &TaskSeries::Series);
    if (kept != TaskSteps.end() && step <= kept->LastStep) return false;
    // Erased and added again at the end, so the front of the list is the series settled longest
    // ago, which is the one dropped when the list is full.
    if (kept != TaskSteps.end()) TaskSteps.erase(kept);
    TaskSteps.push_back({series, step});
    if (TaskSteps.size() > MAX_TASK_SERIES) TaskSteps.erase(TaskSteps.begin());
    return true;
}

std::pair<std::uint32_t, std::uint32_t> Account::HandTaskSeries(std::uint32_t named) {
    // A series that was handed out before comes back with its last step, so the device goes on
    // from there. An unknown number gets a new series: 7 with two handed out gives 3.
    if (named != 0 && named <= HandedTaskSteps.size()) return {named, HandedTaskSteps[named - 1]};
    // The pair of zeros says that no more series are handed out; SettleTaskStep refuses series 0
    // as handed.
    if (HandedTaskSteps.size() >= MAX_HANDED_TASK_SERIES) return {0, 0};
    HandedTaskSteps.push_back(0);
    return {static_cast<std::uint32_t>(HandedTaskSteps.size()), 0};
}

void Account::Receive(const Letter& letter, std::int64_t now) {
    // The client reads a mail's time from its id.
    constexpr std::int64_t SERIALS_PER_SECOND = 1'000'000'000;
    auto& mail = Mails.emplace_back();
    // At second 1700000000 with serial 3 the id is 1700000000000000003; divided by the factor it
    // gives the second again. The serial keeps mails of the same second apart.
    mail->set_id(now * SERIALS_PER_SECOND + ++MailSerial);
    mail->set_titel(letter.Title);
    mail->set_body(letter.Body);
    mail->mutable_itemlst()->Add(letter.Items.begin(), letter.Items.end());
}

void Account::BeginDay(int daysPassed, const ServerContent& content) {
    // Clears everything counted by the day, the task progress included.
    Today = {};
    Profile->set_adyx(content.Rules.Draws.AdsPerDay);
    Profile->set_adbw(content.Rules.Draws.AdsPerDay);
    Profile->set_cardchallenge(content.Rules.Endless.FreeEntriesPerDay);
    Profile->set_cardchallengeadnum(0);
    Profile->set_cntdailyreward(0);
    // Passing the days as a negative amount stops at zero: 2 days left after 3 days away give 0,
    // not a huge unsigned number.
    Profile->set_dayssmallmonthlycard(AddCapped(Profile->dayssmallmonthlycard(), -daysPassed));
    Profile->set_daysbigmonthlycard(AddCapped(Profile->daysbigmonthlycard(), -daysPassed));
    for (const DataMall& goods : content.Mall) {
        // Forgetting the purchase makes the free goods available again. Counts of other goods
        // stay.
        if (IsFreeOnceADay(goods)) Purchases.erase(goods.Id);
    }
}

// The run goes too, or its next level would put last week's progress at the top of the new ranking. Its
// settlement stays, for a double that its week still owes.
void Account::BeginWeek() {
    EndlessScore = 0;
    Runs[static_cast<int>(RunKind::Endless)] = {};
    RunRecords[static_cast<int>(RunKind::Endless)].TurnWeek();
}

// Whether the copy's level was started or won then, no record tells: the run takes its next step as the device asks.
// A store of the version that numbered runs in their records before it marked the store told no device those numbers,
// and so no device names them: its runs are read as runs of before runs were numbered, its open run held where its
// record stands, and its copies add none.
void Account::KeepStoredRunsOpen(std::int64_t weekEnd) {
    for (const RunKind kind : {RunKind::Chapter, RunKind::Endless}) {
        const game::DbWarData& copy = Runs[static_cast<int>(kind)].Value;
        // Chapter 0 in the copy means that no run is open.
        HeldCopy held{.IsSome = copy.chapter() != 0};
        if (kind == RunKind::Chapter) {
            held.LevelID = RunPay::LevelIDOf(copy.chapter(), copy.level());
        } else {
            // An endless copy has its count of levels won in the level field, where a chapter copy
            // has the level within its chapter. It also gets the end of its week, since endless
            // runs end with the week.
            held.LevelsWon = static_cast<int>(copy.level());
            held.WeekEnd = weekEnd;
        }
        RunRecords[static_cast<int>(kind)].ReadUnmarkedStore(held);
    }
}

void Account::ReadOlderSettlements(std::string_view text) {
    ReadOlderLevelsWon(text, RunRecords[static_cast<int>(RunKind::Endless)]);
    // The same text is parsed again for just these fields, apart from the account's present form.
    const std::optional<OlderSettlements> older = ParseJson<OlderSettlements>(text);
    if (!older) return;
    RunRecords[static_cast<int>(RunKind::Chapter)].ReadOlderSettlement(older->ChapterSettlement,
                                                                       older->ChapterSettlementLevel);
    // Older stores kept a level only for the chapter settlement, so 0 is passed here.
    RunRecords[static_cast<int>(RunKind::Endless)].ReadOlderSettlement(older->EndlessSettlement, 0);
}

void Account::WearEachTreasureOnce() {
    for (game::PbWearDataOne& scheme : *Profile->mutable_weartreasurelst()) {
        std::set<std::uint32_t> worn;
        for (std::uint32_t& id : *scheme.mutable_treasurelst()) {
            // The first place keeps the treasure and later ones are emptied: 7, 9, 7, 0 becomes 7,
            // 9, 0, 0. The set is new for each scheme, so two schemes may wear the same treasure.
            if (id > 0 && !worn.insert(id).second) id = 0;
        }
    }
}

std::optional<int> Account::SlotWearing(int scheme, std::uint32_t treasureId) const {
    // Id 0 has to be refused here, since it would match the first empty place.
    if (scheme < 0 || scheme >= Profile->weartreasurelst_size() || treasureId == 0) return std::nullopt;
    const auto& slots = Profile->weartreasurelst(scheme).treasurelst();
    const auto found = std::ranges::find(slots, treasureId);
    return found == slots.end() ? std::nullopt : std::optional(static_cast<int>(found - slots.begin()));
}

bool Account::FightsWithHero(std::uint32_t heroId) const {
    const auto& heroes = Profile->herolst();
    const auto held = std::ranges::find(heroes, heroId, &game::PbHeroOne::id);
    // The hero has to be the chosen one, be in the list and have a level above 0; being in the
    // list is not enough.
    return heroId == Profile->heroid() && held != heroes.end() && held->lvl() > 0;
}

bool Account::FightsWithTreasure(std::uint32_t treasureId) const {
    const auto& held = Profile->itemset();
    // Looked up before at(), which must not be asked for a missing key. An entry can stay at a
    // count of 0, so the count is checked too.
    return held.contains(treasureId) && held.at(treasureId) > 0 &&
           SlotWearing(static_cast<int>(Profile->cursuitidx()), treasureId).has_value();
}

int Account::ChaptersPassed() const {
    // The first chapter counts as one: a value two above FIRST_CHAPTER gives 3, and one below it
    // gives 0.
    return std::max(0, static_cast<int>(Profile->unlockchapternew()) - FIRST_CHAPTER + 1);
}

int Account::Progress() const {
    // Chapter 3, level 12 gives 3012, so a later chapter ranks higher as long as levels stay below
    // 1000.
    return static_cast<int>(Profile->chapter() * 1000 + Profile->level());
}

// Joins two lists by treasure id, the counts from the item set and the stars from the treasure
// list, and then adds up the scaled rates. A treasure in just one of them has 0 for the other
// value.
int Account::TreasureRating(const ServerContent& content) const {
    struct Held {
        int Count = 0, Star = 0;
    };
    std::map<int, Held> held;
    for (const auto& [item, count] : Profile->itemset()) {
        if (ItemTypeOf(static_cast<int>(item)) == ItemType::Treasure) held[static_cast<int>(item)].Count = count;
    }
    for (const auto& treasure : Profile->treasurelst()) {
        if (treasure.id() > 0)
            held[static_cast<int>(treasure.id())].Star = std::max(0, static_cast<int>(treasure.lvl()));
    }
    std::uint32_t rating = 0;
    for (const auto& [id, treasure] : held) {
        const DataTreasure* row = content.Treasures.Find(id);
        // An id that the content no longer has adds nothing.
        if (row)
            rating = AddCapped(rating, TreasureScaled(row->Rate, treasure.Count, treasure.Star,
                                                      content.Settings.TreasureStarAddition));
    }
    return static_cast<int>(rating);
}

}  // namespace threefold::standin
