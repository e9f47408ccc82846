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
    // The back end verified it, and the game holds it until the game server has answered its claim: the cache keeps
    // only its receipt meanwhile, which proves the payment should the account that it is held for be gone. False in an
    // entry of an earlier version, which let go of every verified order.
    bool isVerified = false;

    std::string OrderId() const { return msg.ValueOr("order_id"); }
};
BOOST_DESCRIBE_STRUCT(DataConfig, (), (msg, state, isTokenSealed, buyerId, isVerified))

// The paid orders that the back end has not settled, oldest first, and the receipts of the verified ones that the game
// holds until their claims are answered. Every change is in the save file at once, but the purchase tokens are sealed
// among the credentials: `Load` and `Verified` give them back, where this start can open them. While the credentials
// can seal nothing, a token stays in the save file as an earlier version kept it. An order that is added, kept as
// verified or removed is synced, so that a power cut takes back neither it nor the token that it needs.
class OrderCache {
public:
    // The orders that the back end has not settled.
    static std::vector<DataConfig> Load();
    // The verified orders whose receipts are kept for the game.
    static std::vector<DataConfig> Verified();
    static std::optional<DataConfig> Find(const std::string& orderId);
    // Whether an order of the product waits for the back end: paid, and neither verified nor refused yet.
    static bool HoldsProduct(const std::string& productId);

    // An order that is there already stays as it is. True once the order is on disk.
    static bool SaveOrder(const DataConfig& order);
    static void SetState(const std::string& orderId, DataState state);
    static void ResetStates();
    static void Remove(const std::string& orderId);
    // The back end verified the order and the game has saved it: its receipt stays until the game lets go of it. True
    // once that is on disk; until then the disk holds the order unsettled, and a later start reports it again.
    static bool KeepVerified(const std::string& orderId);
    // The game server has answered the order's claim, or the game holds the order no more.
    static void LetGo(const std::string& orderId);
    // For a user that has been deleted: its orders go to the user signed in, so that a paid order is never lost.
    static void ForgetBuyer(const std::string& userId);
};

}  // namespace threefold
