#pragma once

namespace threefold {

// Tells analytics that the buy button of this mall row is on show.
void LogGoodsShown(int goodsId);

}  // namespace threefold
