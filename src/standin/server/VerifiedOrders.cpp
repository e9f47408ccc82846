#include "standin/server/VerifiedOrders.h"

#include <boost/describe/class.hpp>

#include "engine/core/Json.h"

namespace threefold::standin {
namespace {

constexpr std::string_view ORDER_PREFIX = "sdk/order/";

// The first version kept only the time, as a bare number, and the next one no user.
struct Record {
    std::int64_t Time = 0;
    std::string ProductId, UserId;
};
BOOST_DESCRIBE_STRUCT(Record, (), (Time, ProductId, UserId))

std::string KeyOf(const std::string& orderId) {
    return std::string(ORDER_PREFIX) + orderId;
}

}  // namespace

VerifiedOrders::Outcome VerifiedOrders::Add(Database& database, const std::string& orderId,
                                            const std::string& productId, const std::string& userId,
                                            std::int64_t time) {
    const auto before = database.Get(KeyOf(orderId));
    const std::string record = before.value_or(ToJsonText(Record{time, productId, userId}));
    if (!database.Set(KeyOf(orderId), record, Database::Sync::AtOnce)) return Outcome::Unsaved;
    return before ? Outcome::OnRecordBefore : Outcome::Added;
}

std::optional<VerifiedOrders::Paid> VerifiedOrders::Find(const Database& database, const std::string& orderId) {
    const auto text = database.Get(KeyOf(orderId));
    if (!text) return std::nullopt;
    const auto record = ParseJson<Record>(*text);
    return record ? Paid{record->ProductId, record->UserId} : Paid{};
}

}  // namespace threefold::standin
