#pragma once

#include <boost/describe/enum.hpp>

namespace threefold {

// What the one button of an equipment cell or popup does. The value is the index of its caption.
enum class EquipmentOpType { None = -1, Equip, Unload, Buy, Sell, Choose };
BOOST_DESCRIBE_ENUM(EquipmentOpType, None, Equip, Unload, Buy, Sell, Choose)

}  // namespace threefold
