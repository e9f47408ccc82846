#pragma once

#include <vector>

#include "net/wire/ItemPairs.h"
#include "net/wire/RequestCodes.h"

namespace threefold {

// The draws that stand in for the server's in local-test mode.
class LocalDraws {
public:
    static ItemPairs GetHero(HeroFragmentBuyType type);
    static std::vector<int> GetTreasure(TreasureBuyType type);
};

}  // namespace threefold
