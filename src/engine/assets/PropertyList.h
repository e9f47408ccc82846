#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/JsonFwd.h"

namespace threefold {

// Property lists, held as JSON values. Data reads as a binary value and a date as Unix seconds.
class PropertyList {
public:
    // Reads the XML or the binary form; nothing when it is malformed.
    static std::optional<Json> Parse(std::string_view bytes);
    static std::string ToXml(const Json& value);
    static std::string ToBinary(const Json& value);
};

}  // namespace threefold
