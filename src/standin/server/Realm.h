#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/storage/Database.h"
#include "standin/server/Account.h"
#include "standin/server/Calendar.h"
#include "standin/server/VerifiedOrders.h"

namespace threefold::standin {

// All accounts, and the days and weeks that they share.
class Realm {
public:
    using Score = std::function<int(const Account&)>;

    // Throws when a stored account cannot be read, rather than start its player afresh. An account that an older
    // deletion left behind is read as deleted.
    Realm(const ServerContent& content, Database& database, Clock clock, std::uint64_t seed);
    // Reads the store anew, as at the start, for one that could be opened only since.
    void Load();

    std::int64_t Now() const { return mClock(); }
    std::int64_t WeekBegin() const { return Calendar::StartOf(Calendar::WeekOf(mDay)); }
    std::int64_t WeekEnd() const { return Calendar::StartOf(Calendar::WeekOf(mDay) + Calendar::DAYS_PER_WEEK); }
    RandomSource& Dice() { return mDice; }

    const Account* Find(const std::string& name) const;
    // Whether the account's user was deleted, now or by an older version: it has no account and is made none.
    bool IsDeleted(const std::string& name) const;
    // Changes an account, which is made if it is new, and saves it in one step with the orders claimed meanwhile. When
    // the change throws, or the store refuses it or is not open, nothing of it is kept, here or in the store, and it
    // throws. No account is made for a deleted user.
    void Change(const std::string& name, const std::function<void(Account&)>& change);

    // False when the order was delivered before, to any account.
    bool ClaimOrder(const std::string& orderId);
    // What the back end has verified the order's receipt for, and for whom, in the same store, as `VerifiedOrders`
    // tells it.
    std::optional<VerifiedOrders::Paid> PaidOrderOf(const std::string& orderId) const;

    // The deletion of a user by the back end takes its account with it, in the back end's transaction: Erase writes
    // it, and only once that has gone through does Forget drop the account here.
    void Erase(const std::string& name);
    void Forget(const std::string& name) { mAccounts.erase(name); }

    // The accounts that have a score, best first.
    std::vector<const Account*> Ranking(const Score& score) const;

    // Pays the endless prizes and renews the accounts when the clock has passed midnight. Throws, and changes nothing,
    // when the store refuses it.
    void TurnDay();

private:
    void RequireOpenStore() const;
    void PayEndlessPrizes(int tableGroup, const Letter& letter);
    void Save(const std::string& name);
    // Inside a transaction: what a store writes with its first change. Once that has gone through, MarksSaved.
    void SaveMarks();
    void MarksSaved();
    // Its record goes, and its game user id is never given again.
    void EraseRecord(const std::string& name, std::uint32_t userId);
    void EraseGone();
    // Never one that an account has had, also when that account has been deleted since.
    std::uint32_t NewUserId() const;

    const ServerContent& mContent;
    Database& mDatabase;
    Clock mClock;
    RandomSource mDice;
    int mDay;
    bool mIsDayStored = false;  // whether the store holds the day, which a new one writes with its first change
    // Whether the store holds the mark that its accounts have their runs recorded, which a store that lacks it writes
    // with its first change, together with every account whose runs it has opened from their copies.
    bool mIsRunsMarked = false;
    // Whether the store records each deletion, which its first change marks.
    bool mIsDeletionsMarked = false;
    std::map<std::string, Account> mAccounts;
    // The stored accounts that an older deletion left behind, by their game user id: they are read as deleted, and
    // their records go with the store's next change.
    std::map<std::string, std::uint32_t> mGone;
};

}  // namespace threefold::standin
