#pragma once

#include <vector>

#include "framework/dialogs/RewardItemData.h"

namespace threefold {

// The next first-purchase offer.
struct UIDataFirstInvest {
    int ID = 0;
    std::vector<RewardItemData> RewardList{};
    float Price = 0;
};

}  // namespace threefold
