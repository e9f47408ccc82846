#pragma once

#include <string>
#include <string_view>

#include "net/wire/CmdData.h"

namespace threefold {

// Messages as they appear in logs, tips and analytics.
class MessageText {
public:
    // The ids and the fields as JSON, with passwords and verification codes masked.
    static std::string Describe(const CmdData& packet);

    // NotEnoughMoney for NOT_ENOUGH_MONEY; the number for a value that the schema does not name.
    static std::string ResultName(std::string_view schemaName, int value);
};

}  // namespace threefold
