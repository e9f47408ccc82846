#include "sdk/purchase/OrderCache.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/SaveFile.h"
#include "sdk/purchase/OrderMoves.h"

namespace threefold {
namespace {

constexpr auto KEY = "FailOrderCacheData";
constexpr auto TOKEN = "purchase_token";

using Orders = std::vector<DataConfig>;

// A token proves a payment, so the save file keeps its place in the order empty and the token is sealed beside it.
std::string TokenName(const DataConfig& order) {
    return Format("{0}/{1}", KEY, order.OrderId());
}

bool HasOrder(const Orders& orders, const std::string& orderId) {
    return std::ranges::find(orders, orderId, &DataConfig::OrderId) != orders.end();
}

// Seals before the orders are saved and forgets only after they are, so that a saved order always finds its token.
// True once the orders are in the save file.
bool Write(const Orders& orders, const Orders& before, Database::Sync sync) {
    Credentials& credentials = Credentials::Instance();
    Orders stored = orders;
    for (DataConfig& order : stored) {
        if (!order.msg.contains(TOKEN)) continue;
        std::string& token = order.msg[TOKEN];
        // A token that this start cannot open stays sealed as it is, for a start that can, and an order without one has
        // nothing to seal.
        if (token.empty()) continue;
        const std::string name = TokenName(order);
        if (!order.isTokenSealed || credentials.Get(name) != token) order.isTokenSealed = credentials.Set(name, token);
        if (order.isTokenSealed) {
            token = "";
        } else {
            Log::Warning("The purchase token of the order {0} stays in the save file until the credentials can seal it",
                         order.OrderId());
        }
    }
    if (!SaveFile::Instance().Save(KEY, stored, sync)) return false;
    for (const DataConfig& order : before) {
        if (!HasOrder(orders, order.OrderId())) credentials.Set(TokenName(order), "");
    }
    return true;
}

// A cache of an earlier version holds its tokens in the clear; the first reading seals them.
Orders LoadAll() {
    SaveFile::Instance().Recover(KEY);
    Orders orders;
    SaveFile::Instance().Load(KEY, orders);
    bool isPlain = false;
    for (DataConfig& order : orders) {
        if (!order.msg.contains(TOKEN)) continue;
        std::string& token = order.msg[TOKEN];
        if (token.empty()) {
            // An order is saved after its token is sealed, so a sealed token that is missing among the credentials was
            // lost with them, and the order waits for them as for a key that is out of reach. An order that never had
            // a token is sent as it is.
            const auto sealed = Credentials::Instance().Get(TokenName(order));
            token = sealed.value_or("");
            order.isTokenSealed = order.isTokenSealed || sealed != "";
            order.isTokenOutOfReach = order.isTokenSealed && token.empty();
        } else {
            isPlain = true;
        }
    }
    if (isPlain && Credentials::Instance().CanSeal()) Write(orders, orders, Database::Sync::Later);
    return orders;
}

Orders Only(Orders orders, bool isVerified) {
    std::erase_if(orders, [isVerified](const DataConfig& order) { return order.isVerified != isVerified; });
    return orders;
}

// A change of an order's state alone may be taken back by a power cut.
bool Change(const auto& edit, Database::Sync sync = Database::Sync::AtOnce) {
    const Orders before = LoadAll();
    Orders orders = before;
    edit(orders);
    return Write(orders, before, sync);
}

}  // namespace

Orders OrderCache::Load() {
    return Only(LoadAll(), false);
}

Orders OrderCache::Verified() {
    return Only(LoadAll(), true);
}

bool OrderCache::HoldsProduct(const std::string& productId) {
    return std::ranges::any_of(Load(),
                               [&](const DataConfig& order) { return order.msg.ValueOr("product_id") == productId; });
}

std::optional<DataConfig> OrderCache::Find(const std::string& orderId) {
    const Orders orders = LoadAll();
    const auto found = std::ranges::find(orders, orderId, &DataConfig::OrderId);
    return found == orders.end() ? std::nullopt : std::optional(*found);
}

// One that is there already is written again, since an earlier write of it may have failed.
bool OrderCache::SaveOrder(const DataConfig& order) {
    return Change([&](Orders& orders) {
        if (!HasOrder(orders, order.OrderId())) orders.push_back(order);
    });
}

void OrderCache::SetState(const std::string& orderId, DataState state) {
    Change(
        [&](Orders& orders) {
            const auto found = std::ranges::find(orders, orderId, &DataConfig::OrderId);
            if (found != orders.end()) found->state = state;
        },
        Database::Sync::Later);
}

void OrderCache::ResetStates() {
    if (LoadAll().empty()) return;
    Change(
        [](Orders& orders) {
            for (DataConfig& order : orders) order.state = DataState::def;
        },
        Database::Sync::Later);
}

void OrderCache::Remove(const std::string& orderId) {
    Change([&](Orders& orders) {
        std::erase_if(orders, [&](const DataConfig& order) { return order.OrderId() == orderId; });
    });
}

// Written again when it is marked already, since an earlier write of the mark may have failed.
bool OrderCache::KeepVerified(const std::string& orderId) {
    if (!Find(orderId)) return false;
    return Change([&](Orders& orders) {
        const auto found = std::ranges::find(orders, orderId, &DataConfig::OrderId);
        if (found != orders.end()) found->isVerified = true;
    });
}

void OrderCache::LetGo(const std::string& orderId) {
    if (const auto order = Find(orderId); order && order->isVerified) Remove(orderId);
}

// A verified order's report names the user signed in when it is reported again, whatever its buyer.
void OrderCache::ForgetBuyer(const std::string& userId) {
    const auto isTheBuyers = [&](const DataConfig& order) {
        return !order.isVerified && !order.buyerId.empty() &&
               OrderMoves::OwnerOf(order.OrderId(), order.buyerId) == userId;
    };
    if (userId.empty() || std::ranges::none_of(LoadAll(), isTheBuyers)) return;
    Change([&](Orders& orders) {
        for (DataConfig& order : orders) {
            if (isTheBuyers(order)) order.buyerId.clear();
        }
    });
}

}  // namespace threefold
