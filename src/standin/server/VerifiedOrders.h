#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/storage/Database.h"

namespace threefold::standin {

// The back end's record of the orders whose receipts it has verified. It lives in the store that the game server
// reads, so that the game server delivers paid goods only for an order on record, and only the goods that it paid for.
class VerifiedOrders {
public:
    enum class Outcome { Added, OnRecordBefore, Unsaved };

    // Synced, and so outside a transaction. A record that is there already is written again as it is, so that after
    // a write that did not reach the disk the order is not said to be on record while a restart would lose it.
    static Outcome Add(Database& database, const std::string& orderId, const std::string& productId, std::int64_t time);
    // Nothing for an order that is not on record, and an empty text for one recorded before products were.
    static std::optional<std::string> ProductOf(const Database& database, const std::string& orderId);
};

}  // namespace threefold::standin
