#pragma once

#include <string>

#include "engine/core/Delegate.h"

namespace threefold {

// How a purchase, or one try at verifying it, ended. The order id is empty when nothing was paid.
struct PurchaseResult {
    std::string OrderId;
    std::string ProductName;
    std::string ProductId;
    bool Success = false;
    std::string GameExtra;
    bool OrderAlreadyExists = false;
    // The store took the payment and the back end has not verified it yet: it is reported again later, and then
    // granted. Such a purchase is on its way, not failed.
    bool IsPending = false;
    // The user that the order's report named, whom the back end verified it for and whose goods they are. Empty when
    // the report named none.
    std::string UserId;
    // Of a verified order that the game holds, whose receipt was reported again for the user signed in since the
    // account that it is held for may be gone: no purchase of this run, and it tells only whose the order is now.
    bool IsReportedAgain = false;
};

// False when the game was handed a paid order that it could not save, so that the SDK keeps the order for it.
using PurchaseDone = Delegate<bool(const PurchaseResult&)>;

}  // namespace threefold
