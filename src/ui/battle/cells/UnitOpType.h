#pragma once

namespace threefold {

// What the one button of a unit's card does. The value is the index of its caption.
enum class UnitOpType { None = -1, Choose, Upgrade, Buy, Sell };

}  // namespace threefold
