#include "sdk/purchase/OrderMoves.h"

#include <algorithm>
#include <boost/describe/class.hpp>

#include "engine/core/Json.h"
#include "engine/storage/SaveFile.h"

namespace threefold {
namespace {

constexpr auto MOVES_KEY = "OrderMoves";

struct OrderMove {
    std::string OrderId, From, To;
    // Until the bind's answer, or when that never comes the next sign-in, tells whether the bind went through.
    bool IsDecided = false;
};
BOOST_DESCRIBE_STRUCT(OrderMove, (), (OrderId, From, To, IsDecided))

std::vector<OrderMove> LoadMoves() {
    SaveFile::Instance().Recover(MOVES_KEY);
    std::vector<OrderMove> moves;
    SaveFile::Instance().Load(MOVES_KEY, moves);
    return moves;
}

// Synced: a power cut that took the note back would leave the order with a user that can never claim it.
void SaveMoves(const std::vector<OrderMove>& moves) {
    (void)SaveFile::Instance().Save(MOVES_KEY, moves, Database::Sync::AtOnce);
}

}  // namespace

void OrderMoves::Expect(const std::vector<std::string>& orderIds, const std::string& from, const std::string& to) {
    if (orderIds.empty() || from.empty() || from == to) return;
    std::vector<OrderMove> moves = LoadMoves();
    std::erase_if(moves, [](const OrderMove& move) { return !move.IsDecided; });
    for (const std::string& orderId : orderIds) moves.push_back({orderId, from, to});
    SaveMoves(moves);
}

void OrderMoves::SignedInAs(const std::string& userId) {
    std::vector<OrderMove> moves = LoadMoves();
    bool isChanged = false;
    for (OrderMove& move : moves) {
        if (!move.IsDecided && move.To == userId) isChanged = move.IsDecided = true;
    }
    isChanged = std::erase_if(moves, [](const OrderMove& move) { return !move.IsDecided; }) > 0 || isChanged;
    if (isChanged) SaveMoves(moves);
}

void OrderMoves::BindRefused() {
    std::vector<OrderMove> moves = LoadMoves();
    if (std::erase_if(moves, [](const OrderMove& move) { return !move.IsDecided; }) > 0) SaveMoves(moves);
}

std::optional<std::string> OrderMoves::OwnerOf(const std::string& orderId, const std::string& userId) {
    const std::vector<OrderMove> moves = LoadMoves();
    std::string owner = userId;
    // Each move leaves its user for a later one, so the moves of an order are followed in the order made.
    for (const OrderMove& move : moves) {
        if (move.OrderId != orderId || move.From != owner) continue;
        if (!move.IsDecided) return std::nullopt;
        owner = move.To;
    }
    return owner;
}

}  // namespace threefold
