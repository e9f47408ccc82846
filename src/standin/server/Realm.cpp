#include "standin/server/Realm.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "standin/server/SdkBackEnd.h"
#include "standin/server/VerifiedOrders.h"

namespace threefold::standin {
namespace {

constexpr std::string_view DAY_KEY = "day";
constexpr std::string_view RUNS_MARK_KEY = "runs-recorded";
// A store without it was kept by the version whose deletion left the game's data behind, and recorded no deletion.
constexpr std::string_view DELETIONS_MARK_KEY = "deletions-recorded";
constexpr std::string_view ACCOUNT_PREFIX = "account/";
// The highest user id of a deleted account, which no new account takes again. A store without it has never deleted one.
constexpr std::string_view LAST_USER_ID_KEY = "last deleted user id";
constexpr std::uint32_t FIRST_USER_ID = 100001;

// The ten-thousands of a TableEndlessReward id say which ranking it pays.
constexpr int PRIZE_GROUP_SIZE = 10000, DAILY_PRIZES = 1, WEEKLY_PRIZES = 2;

}  // namespace

Realm::Realm(const ServerContent& content, Database& database, Clock clock, std::uint64_t seed)
    : mContent(content), mDatabase(database), mClock(std::move(clock)), mDice(seed) {
    Load();
}

void Realm::Load() {
    // A new store writes its first day with its first change, so that a restart never finds accounts without it.
    const auto stored = ParseNumber<int>(mDatabase.Get(DAY_KEY).value_or(""));
    mDay = stored.value_or(Calendar::DayOf(Now()));
    mIsDayStored = stored.has_value();
    mAccounts.clear();
    mGone.clear();
    mIsDeletionsMarked = mDatabase.Has(DELETIONS_MARK_KEY);
    for (const auto& [key, text] : mDatabase.All()) {
        if (!key.starts_with(ACCOUNT_PREFIX)) continue;
        auto account = ParseJson<Account>(text);
        if (!account) throw std::runtime_error("The server's record " + key + " cannot be read");
        std::string name = key.substr(ACCOUNT_PREFIX.size());
        // An older server's deletion took only the back end's records of the user and left its account behind. Its
        // record goes, and its deletion is recorded, with the store's first change.
        if (!mIsDeletionsMarked &&
            SdkBackEnd::IsGone(mDatabase, name, SdkBackEnd::DeletionRecord::MissesOlderDeletions)) {
            mGone.emplace(std::move(name), account->Profile->uid());
            continue;
        }
        account->ReadOlderSettlements(text);
        account->WearEachTreasureOnce();
        mAccounts.emplace(std::move(name), std::move(*account));
    }
    // A store without the mark was kept before the server recorded runs: each of its accounts is held to the runs
    // that its copies held then. The mark goes in with the first change, so that no account made since is taken for
    // an older one; until then each start reads the same copies again.
    mIsRunsMarked = mDatabase.Has(RUNS_MARK_KEY);
    if (!mIsRunsMarked) {
        for (auto& [name, account] : mAccounts) account.KeepStoredRunsOpen(WeekEnd());
    }
}

bool Realm::IsDeleted(const std::string& name) const {
    return mGone.contains(name) || SdkBackEnd::IsGone(mDatabase, name, SdkBackEnd::DeletionRecord::Whole);
}

const Account* Realm::Find(const std::string& name) const {
    const auto found = mAccounts.find(name);
    return found == mAccounts.end() ? nullptr : &found->second;
}

void Realm::Change(const std::string& name, const std::function<void(Account&)>& change) {
    RequireOpenStore();
    TurnDay();
    const auto found = mAccounts.find(name);
    // A change that fails leaves the account as the day left it, and a new one unmade, so its number is not spent.
    const std::optional<Account> before = found == mAccounts.end() ? std::nullopt : std::optional(found->second);
    if (!before && IsDeleted(name)) throw std::runtime_error("the account is deleted");
    if (!before) mAccounts.emplace(name, Account::Create(NewUserId(), Now(), mContent));
    try {
        Database::Transaction transaction(mDatabase);
        change(mAccounts.at(name));
        Save(name);
        SaveMarks();
        if (!transaction.Commit()) throw std::runtime_error("the store refused the change");
        MarksSaved();
    } catch (...) {
        if (before) {
            mAccounts.at(name) = *before;
        } else {
            mAccounts.erase(name);
        }
        throw;
    }
}

// A store that could not be opened keeps what is written meanwhile for the file, which takes it once it opens: the
// accounts that it holds are not known yet, so nothing may be written as if it had none.
void Realm::RequireOpenStore() const {
    if (!mDatabase.IsOpen()) throw std::runtime_error("the store is not open");
}

// Inside the transaction of a change or a turn, whose commit says whether it went through.
void Realm::Save(const std::string& name) {
    (void)mDatabase.Set(std::string(ACCOUNT_PREFIX) + name, ToJsonText(mAccounts.at(name)));
}

void Realm::SaveMarks() {
    if (!mIsDayStored) (void)mDatabase.Set(DAY_KEY, std::to_string(mDay));
    EraseGone();
    if (!mIsDeletionsMarked) (void)mDatabase.Set(DELETIONS_MARK_KEY, "1");
    if (mIsRunsMarked) return;
    for (const auto& [name, account] : mAccounts) Save(name);
    (void)mDatabase.Set(RUNS_MARK_KEY, "1");
}

void Realm::MarksSaved() {
    mIsDayStored = true;
    mIsRunsMarked = true;
    mIsDeletionsMarked = true;
    mGone.clear();
}

bool Realm::ClaimOrder(const std::string& orderId) {
    if (VerifiedOrders::IsClaimed(mDatabase, orderId)) return false;
    VerifiedOrders::Claim(mDatabase, orderId, Now());  // inside a change, as a save
    return true;
}

std::optional<VerifiedOrders::Paid> Realm::PaidOrderOf(const std::string& orderId) const {
    return VerifiedOrders::Find(mDatabase, orderId);
}

// Inside the back end's transaction, whose commit says. The orders that the account claimed stay claimed.
void Realm::Erase(const std::string& name) {
    const auto found = mAccounts.find(name);
    if (found != mAccounts.end()) EraseRecord(name, found->second.Profile->uid());
}

void Realm::EraseRecord(const std::string& name, std::uint32_t userId) {
    const std::uint32_t last = ParseNumber<std::uint32_t>(mDatabase.Get(LAST_USER_ID_KEY).value_or("")).value_or(0);
    (void)mDatabase.Set(LAST_USER_ID_KEY, std::to_string(std::max(last, userId)));
    (void)mDatabase.Erase(std::string(ACCOUNT_PREFIX) + name);
}

// Inside the transaction of a change or a turn, as the marks.
void Realm::EraseGone() {
    for (const auto& [name, userId] : mGone) {
        EraseRecord(name, userId);
        SdkBackEnd::RecordDeletion(mDatabase, name);
    }
}

std::uint32_t Realm::NewUserId() const {
    std::uint32_t last = ParseNumber<std::uint32_t>(mDatabase.Get(LAST_USER_ID_KEY).value_or("")).value_or(0);
    for (const auto& [name, account] : mAccounts) last = std::max(last, account.Profile->uid());
    for (const auto& [name, userId] : mGone) last = std::max(last, userId);
    return std::max(FIRST_USER_ID, last + 1);
}

std::vector<const Account*> Realm::Ranking(const Score& score) const {
    std::vector<const Account*> ranking;
    for (const auto& [name, account] : mAccounts) {
        if (score(account) > 0) ranking.push_back(&account);
    }
    std::ranges::sort(ranking, {},
                      [&](const Account* account) { return std::pair(-score(*account), account->Profile->uid()); });
    return ranking;
}

void Realm::TurnDay() {
    const int today = Calendar::DayOf(Now());
    if (today <= mDay) return;
    RequireOpenStore();
    const bool isNewWeek = Calendar::WeekOf(today) != Calendar::WeekOf(mDay);
    // A turn that the store refuses is not made, so that the next request makes it again.
    auto before = mAccounts;
    // Each day that passed is paid by the ranking at its end, which stood still while no request came. The week's turn
    // clears the ranking, so no day after it has a rank to pay: however far the clock went, a turn pays at most the
    // days left in the week of the last one.
    const int unpaidEnd = std::min(today, Calendar::WeekOf(mDay) + Calendar::DAYS_PER_WEEK);
    for (int day = mDay; day < unpaidEnd; ++day) PayEndlessPrizes(DAILY_PRIZES, mContent.Rules.Endless.DailyMail);
    if (isNewWeek) PayEndlessPrizes(WEEKLY_PRIZES, mContent.Rules.Endless.WeeklyMail);

    Database::Transaction transaction(mDatabase);
    for (auto& [name, account] : mAccounts) {
        account.BeginDay(today - mDay, mContent);
        if (isNewWeek) account.BeginWeek();
        Save(name);
    }
    (void)mDatabase.Set(DAY_KEY, std::to_string(today));  // the commit says
    EraseGone();
    if (!mIsDeletionsMarked) (void)mDatabase.Set(DELETIONS_MARK_KEY, "1");
    if (!mIsRunsMarked) (void)mDatabase.Set(RUNS_MARK_KEY, "1");
    if (!transaction.Commit()) {
        mAccounts = std::move(before);
        throw std::runtime_error("the store refused the turn of the day");
    }
    mDay = today;
    MarksSaved();
}

void Realm::PayEndlessPrizes(int tableGroup, const Letter& letter) {
    const auto ranking = Ranking(&Account::EndlessScore);
    for (auto& [name, account] : mAccounts) {
        const auto place = std::ranges::find(ranking, &account);
        if (place == ranking.end()) continue;
        const int rank = static_cast<int>(place - ranking.begin()) + 1;
        const auto band = std::ranges::find_if(mContent.EndlessRewards, [&](const DataEndlessReward& row) {
            return row.ID / PRIZE_GROUP_SIZE == tableGroup && row.MinRanking <= rank && rank <= row.MaxRanking;
        });
        if (band == mContent.EndlessRewards.end()) continue;
        account.Receive({letter.Title, Format(letter.Body, rank), band->Reward}, Now());
    }
}

}  // namespace threefold::standin
