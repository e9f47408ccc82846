#pragma once

#include <string>

#include "engine/core/Delegate.h"

namespace threefold {

// How a purchase, or one try at verifying it, ended. The order id is empty when nothing was paid.
struct PurchaseResult {
    std::string orderId;
    std::string productName;
    std::string productId;
    bool success = false;
    std::string gameExtra;
    bool orderAlreadyExists = false;
};

using PurchaseDone = Delegate<void(const PurchaseResult&)>;

}  // namespace threefold
