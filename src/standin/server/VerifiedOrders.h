#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/storage/Database.h"

namespace threefold::standin {

// The back end's record of the orders whose receipts it has verified. It lives in the store that the game server
// reads, so that the game server delivers paid goods only for an order on record, only the goods that it paid for,
// and only to the account whose report the back end verified.
class VerifiedOrders {
public:
    enum class Outcome { Added, OnRecordBefore, Unsaved };

    struct Paid {
        // Empty for an order recorded before products were.
        std::string ProductId;
        // The user whose report was verified. Empty for an order whose report named none, as every order that the
        // back end recorded before it kept the reporter.
        std::string UserId;
    };

    // Synced, and so outside a transaction. A record that is there already is written again as it is, so that after
    // a write that did not reach the disk the order is not said to be on record while a restart would lose it; a
    // second report, whoever makes it, changes neither its product nor its reporter.
    static Outcome Add(Database& database, const std::string& orderId, const std::string& productId,
                       const std::string& userId, std::int64_t time);
    // Nothing for an order that is not on record.
    static std::optional<Paid> Find(const Database& database, const std::string& orderId);

    // The device that holds the order went on from the user `from` as `to`, by a choice that the holder of `from`'s
    // token made: a record of the order for `from` is `to`'s from now on, and so is a report naming `from` that comes
    // later, since the report may have been on its way. Inside the caller's transaction.
    static void Move(Database& database, const std::string& orderId, const std::string& from, const std::string& to);
    // The order on record is `to`'s from now on, whoever it was verified for, and is answered as added. Synced, as a
    // report's write: one that did not reach the disk leaves the order whose it was.
    static Outcome GiveTo(Database& database, const std::string& orderId, const std::string& to);

    // Whether an account has been given the order's goods. A claim's record outlives the account that made it, so that
    // a deletion never frees an order to be paid again. The record is written inside the claim's change.
    static bool IsClaimed(const Database& database, const std::string& orderId);
    static void Claim(Database& database, const std::string& orderId, std::int64_t time);
};

}  // namespace threefold::standin
