#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"

namespace threefold {

// Idle, or being verified.
BOOST_DEFINE_ENUM_CLASS(DataState, def, deal)

// A paid order: the texts that the back end verifies.
struct DataConfig {
    OrderedMap<std::string, std::string> msg;
    DataState state = DataState::def;
    // The purchase token is sealed among the credentials. An entry of an earlier version lacks the mark, and then a
    // sealed token is told by the credentials having one for the order.
    bool isTokenSealed = false;
    // Not saved: this start cannot open the purchase token, or has lost it, so the order has to wait.
    bool isTokenOutOfReach = false;
    // The user signed in when it was paid, whose goods they are and whom its report names. Empty in an entry of an
    // earlier version and in one whose buyer has been deleted: its report then names the user signed in.
    std::string buyerId;

    std::string OrderId() const { return msg.ValueOr("order_id"); }
};
BOOST_DESCRIBE_STRUCT(DataConfig, (), (msg, state, isTokenSealed, buyerId))

// The paid orders that the back end has not settled, oldest first. Every change is in the save file at once, but the
// purchase tokens are sealed among the credentials: `Load` gives them back, where this start can open them. While the
// credentials can seal nothing, a token stays in the save file as an earlier version kept it. An order that is added or
// removed is synced, so that a power cut takes back neither it nor the token that it needs.
class OrderCache {
public:
    static std::vector<DataConfig> Load();
    static std::optional<DataConfig> Find(const std::string& orderId);
    // Whether an order of the product waits for the back end: paid, and neither verified nor refused yet.
    static bool HoldsProduct(const std::string& productId);

    // An order that is there already stays as it is. True once the order is on disk.
    static bool SaveOrder(const DataConfig& order);
    static void SetState(const std::string& orderId, DataState state);
    static void ResetStates();
    static void Remove(const std::string& orderId);
    // For a user that has been deleted: its orders go to the user signed in, so that a paid order is never lost.
    static void ForgetBuyer(const std::string& userId);
};

}  // namespace threefold
