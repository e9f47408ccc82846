#include "sdk/purchase/OrderMoves.h"

#include <algorithm>
#include <boost/describe/class.hpp>

#include "engine/core/Json.h"
#include "engine/storage/SaveFile.h"

namespace threefold {
namespace {

constexpr auto KEY = "OrderMoves";

struct Move {
    std::string OrderId, From, To;
    // Until the next sign-in tells whether the bind went through.
    bool IsDecided = false;
};
BOOST_DESCRIBE_STRUCT(Move, (), (OrderId, From, To, IsDecided))

std::vector<Move> Load() {
    SaveFile::Instance().Recover(KEY);
    std::vector<Move> moves;
    SaveFile::Instance().Load(KEY, moves);
    return moves;
}

// Synced: a power cut that took the note back would leave the order with a user that can never claim it.
void Save(const std::vector<Move>& moves) {
    (void)SaveFile::Instance().Save(KEY, moves, Database::Sync::AtOnce);
}

}  // namespace

void OrderMoves::Expect(const std::vector<std::string>& orderIds, const std::string& from, const std::string& to) {
    if (orderIds.empty() || from.empty() || from == to) return;
    std::vector<Move> moves = Load();
    std::erase_if(moves, [](const Move& move) { return !move.IsDecided; });
    for (const std::string& orderId : orderIds) moves.push_back({orderId, from, to});
    Save(moves);
}

void OrderMoves::SignedInAs(const std::string& userId) {
    std::vector<Move> moves = Load();
    bool isChanged = false;
    for (Move& move : moves) {
        if (!move.IsDecided && move.To == userId) isChanged = move.IsDecided = true;
    }
    isChanged = std::erase_if(moves, [](const Move& move) { return !move.IsDecided; }) > 0 || isChanged;
    if (isChanged) Save(moves);
}

std::optional<std::string> OrderMoves::OwnerOf(const std::string& orderId, const std::string& userId) {
    const std::vector<Move> moves = Load();
    std::string owner = userId;
    // Each move leaves its user for a later one, so the moves of an order are followed in the order made.
    for (const Move& move : moves) {
        if (move.OrderId != orderId || move.From != owner) continue;
        if (!move.IsDecided) return std::nullopt;
        owner = move.To;
    }
    return owner;
}

}  // namespace threefold
