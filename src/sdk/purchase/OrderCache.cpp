#include "sdk/purchase/OrderCache.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/storage/SaveFile.h"

namespace threefold {
namespace {

constexpr auto KEY = "FailOrderCacheData";

using Orders = std::vector<DataConfig>;

void Change(const auto& edit) {
    Orders orders = OrderCache::Load();
    edit(orders);
    SaveFile::Instance().Save(KEY, orders);
}

}  // namespace

Orders OrderCache::Load() {
    Orders orders;
    SaveFile::Instance().Load(KEY, orders);
    return orders;
}

std::optional<DataConfig> OrderCache::Find(const std::string& orderId) {
    const Orders orders = Load();
    const auto found = std::ranges::find(orders, orderId, &DataConfig::OrderId);
    return found == orders.end() ? std::nullopt : std::optional(*found);
}

void OrderCache::SaveOrder(const DataConfig& order) {
    if (!Find(order.OrderId())) Change([&](Orders& orders) { orders.push_back(order); });
}

void OrderCache::SetState(const std::string& orderId, DataState state) {
    Change([&](Orders& orders) {
        const auto found = std::ranges::find(orders, orderId, &DataConfig::OrderId);
        if (found != orders.end()) found->state = state;
    });
}

void OrderCache::ResetStates() {
    if (Load().empty()) return;
    Change([](Orders& orders) {
        for (DataConfig& order : orders) order.state = DataState::def;
    });
}

void OrderCache::Remove(const std::string& orderId) {
    Change([&](Orders& orders) {
        std::erase_if(orders, [&](const DataConfig& order) { return order.OrderId() == orderId; });
    });
}

}  // namespace threefold
