#include "standin/server/VerifiedOrders.h"

#include <boost/describe/class.hpp>

#include "engine/core/Json.h"

namespace threefold::standin {
namespace {

constexpr std::string_view ORDER_PREFIX = "sdk/order/";
// The game server's record of an order whose goods it delivered.
constexpr std::string_view CLAIM_PREFIX = "order/";
// Under an order and a user, the user that the order went to from it.
constexpr std::string_view MOVE_PREFIX = "sdk/order-moved/";
// More moves of one order than any device makes, so that two choices back and forth end.
constexpr int MOST_MOVES = 16;

// The first version kept only the time, as a bare number, and the next one no user.
struct Record {
    std::int64_t Time = 0;
    std::string ProductId, UserId;
};
BOOST_DESCRIBE_STRUCT(Record, (), (Time, ProductId, UserId))

std::string KeyOf(const std::string& orderId) {
    return std::string(ORDER_PREFIX) + orderId;
}

std::string MoveKey(const std::string& orderId, const std::string& userId) {
    return std::string(MOVE_PREFIX) + orderId + '/' + userId;
}

// The user that the order goes to now, when a report names `userId`.
std::string OwnerFrom(const Database& database, const std::string& orderId, std::string userId) {
    for (int move = 0; move < MOST_MOVES && !userId.empty(); ++move) {
        auto next = database.Get(MoveKey(orderId, userId));
        if (!next) break;
        userId = std::move(*next);
    }
    return userId;
}

}  // namespace

VerifiedOrders::Outcome VerifiedOrders::Add(Database& database, const std::string& orderId,
                                            const std::string& productId, const std::string& userId,
                                            std::int64_t time) {
    const auto before = database.Get(KeyOf(orderId));
    const std::string record =
        before.value_or(ToJsonText(Record{time, productId, OwnerFrom(database, orderId, userId)}));
    if (!database.Set(KeyOf(orderId), record, Database::Sync::AtOnce)) return Outcome::Unsaved;
    return before ? Outcome::OnRecordBefore : Outcome::Added;
}

std::optional<VerifiedOrders::Paid> VerifiedOrders::Find(const Database& database, const std::string& orderId) {
    const auto text = database.Get(KeyOf(orderId));
    if (!text) return std::nullopt;
    const auto record = ParseJson<Record>(*text);
    return record ? Paid{record->ProductId, record->UserId} : Paid{};
}

void VerifiedOrders::Move(Database& database, const std::string& orderId, const std::string& from,
                          const std::string& to) {
    if (orderId.empty() || from.empty() || from == to) return;
    (void)database.Set(MoveKey(orderId, from), to);
    const auto text = database.Get(KeyOf(orderId));
    auto record = text ? ParseJson<Record>(*text) : std::nullopt;
    if (!record || record->UserId != from) return;
    record->UserId = to;
    (void)database.Set(KeyOf(orderId), ToJsonText(*record));
}

VerifiedOrders::Outcome VerifiedOrders::GiveTo(Database& database, const std::string& orderId, const std::string& to) {
    const auto text = database.Get(KeyOf(orderId));
    auto record = text ? ParseJson<Record>(*text) : std::nullopt;
    if (!record) return Outcome::Unsaved;
    record->UserId = to;
    if (database.Set(KeyOf(orderId), ToJsonText(*record), Database::Sync::AtOnce)) return Outcome::Added;
    // The store keeps a failed write for this run, which would tell a record that a restart loses.
    (void)database.Set(KeyOf(orderId), *text);
    return Outcome::Unsaved;
}

bool VerifiedOrders::IsClaimed(const Database& database, const std::string& orderId) {
    return database.Has(std::string(CLAIM_PREFIX) + orderId);
}

void VerifiedOrders::Claim(Database& database, const std::string& orderId, std::int64_t time) {
    (void)database.Set(std::string(CLAIM_PREFIX) + orderId, std::to_string(time));
}

}  // namespace threefold::standin
